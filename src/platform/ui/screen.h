// The logical phone screen: the root of the view tree, layout, drawing, hit-testing and input.
//
// A Screen lives inside one FrameLoop (which must outlive it) and is the only path by which
// views reach text metrics, picture sizes and the pointer. Input arrives between frames in
// logical coordinates (540 × 960); the SDL backend converts window pixels, letterbox included.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"
#include "platform/ui/geometry.h"
#include "platform/ui/renderer.h"
#include "platform/ui/text_engine.h"
#include "platform/ui/view.h"

namespace pl {

// The keys of a desktop keyboard that play the game, besides the back key (Escape).
enum class Key { Left, Right, Up, Down, Tab, ShiftTab, Enter, Space, Digit1, Digit2, Digit3, F1, Repeat };

// A key as its listeners see it: the first that acts on it marks it handled, and the screen
// then leaves it alone.
struct KeyPress {
  Key key;
  bool handled = false;
};

// 0, 1 or 2 for the keys 1 to 3; none for any other key.
std::optional<std::size_t> DigitIndex(Key key);

// What the player chose for reading and moving: applied to the whole screen at once.
struct Accessibility {
  TextLook text;
  // Views that move by themselves (drift, shake, slides, blinking) hold still; fades cut.
  bool reducedMotion = false;
  friend bool operator==(const Accessibility&, const Accessibility&) = default;
};

class Screen {
 public:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  // How far a press may move before it becomes a drag, in layout units.
  static constexpr float kDragThreshold = 10;
  // How far one notch of the mouse wheel scrolls.
  static constexpr float kWheelStep = 60;

  // Without a text engine, text is measured approximately (ApproximateTextEngine); without a
  // renderer, pictures have no natural size.
  explicit Screen(FrameLoop& loop, TextEngine* text = nullptr, Renderer* renderer = nullptr);
  // Hides the whole tree first, so every visible view and component gets its OnHide.
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  View& Root() const { return *root_; }
  // The logical screen: kWidth wide and kHeight high unless the window's shape asks for a
  // taller phone (AspectRatioController).
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  FrameLoop& Loop() const { return loop_; }
  // Measures at the player's text size (Accessibility::text.scale).
  TextEngine& Text() const { return *scaledText_; }
  // How much taller `lines` lines of `style` come out at the player's text size than at
  // 100 %: what a row or box sized for its text at 100 % adds so that its text still fits.
  // 0 at 100 %, so the phone keeps its look to the pixel there.
  float TextGrowth(const TextStyle& style, float lines = 1) const;
  Renderer* GetRenderer() const { return renderer_; }
  std::optional<Vec2> ImageSize(const std::string& path) const;

  // The one view of a kind in the whole tree, hidden ones included.
  template <typename T>
  T* FindView() const {
    return root_->FindView<T>();
  }
  template <typename T>
  std::vector<T*> FindViews() const {
    return root_->FindViews<T>();
  }

  // ---- Frame state ------------------------------------------------------------------------
  // Set by every change that shows on screen; the app redraws only while it is set.
  bool IsDirty() const { return dirty_; }
  void MarkDirty() {
    dirty_ = true;
    // Moves made by the layout itself need a redraw, not another layout.
    if (!inLayout_) layoutDirty_ = true;
  }
  // A change that only shows (an offset, scale or opacity, a frame of an animation): layouts
  // never read these, so the next frame is drawn without laying out again.
  void MarkRedraw() { dirty_ = true; }
  void ClearDirty() { dirty_ = false; }
  // A change of the tree itself (a view shown, hidden, added or removed): also during a
  // layout it asks for one more layout pass, since sizes measured before it may be stale.
  void MarkTreeChanged() {
    dirty_ = layoutDirty_ = true;
  }
  // Places every visible view, when something changed since the last layout.
  void Layout();
  // Lays out and paints the whole tree; does not present.
  void Draw(Renderer& renderer);
  Color background = Color::Black();

  // ---- Accessibility ----------------------------------------------------------------------
  const Accessibility& GetAccessibility() const { return accessibility_; }
  // A new text size lays every view out again; high contrast redraws.
  void SetAccessibility(const Accessibility& accessibility);
  bool ReducedMotion() const { return accessibility_.reducedMotion; }

  // ---- Input ------------------------------------------------------------------------------
  void PointerDown(Vec2 at);
  void PointerMove(Vec2 at);
  void PointerUp(Vec2 at);
  void PointerCancel();
  void Wheel(Vec2 at, float notches);  // positive: towards the top of the content
  // A press and release at one point.
  void Tap(Vec2 at) {
    PointerDown(at);
    PointerUp(at);
  }
  // The back key (Escape on a desktop). Components read it during the next frame.
  void PressBack();
  bool BackPressedThisFrame() const { return backFrame_ == loop_.FrameCount(); }
  // The shown components that take the back key, oldest first: the newest takes a press.
  // They enter and leave it themselves; the order goes with the screen.
  std::vector<ViewComponent*>& BackKeyOrder() { return backKeyOrder_; }
  const std::vector<ViewComponent*>& BackKeyOrder() const { return backKeyOrder_; }
  // A key, told at once to whoever listens (OnKey); what none of them handles moves the
  // focus: Tab and Shift+Tab to the next and previous control a tap could reach now, the
  // arrows to the nearest one that way (or scroll when there is none), Enter and Space
  // press the focused control. Enter and Space reach the listeners only while no control
  // has the focus.
  void PressKey(Key key);
  Signal<KeyPress&> OnKey;

  // ---- Focus ------------------------------------------------------------------------------
  // The control the keyboard acts on, drawn with a ring; none until a key moves it there,
  // and none again after a press of the pointer.
  View* Focused() const { return focused_; }
  // Focuses a control (none: no focus) and scrolls it into view; says so through
  // OnFocusChanged when it changes.
  void SetFocus(View* view);
  Signal<View&> OnFocusChanged;
  // The controls a tap could reach now, in drawing order (that of the tree, windows on top
  // last): those that accept a tap, are not covered by another view, and show at least in
  // part or lie scrolled out of a viewport that is not covered.
  std::vector<View*> FocusOrder();
  bool IsReachable(const View& view);
  // Presses a control as a tap at its centre would.
  void Activate(View& view);
  // The `index`th of `controls` that a tap could reach now, in their on-screen order (top to
  // bottom, then left to right), pressed; false when there are fewer.
  bool ActivateNth(std::vector<View*> controls, std::size_t index);

  // The topmost visible view under the point that blocks taps, or none.
  View* HitTest(Vec2 at);
  // The view a tap at the point would reach: the nearest view accepting taps at or above
  // the hit view, none when a fade group above it is not interactable.
  View* TapTargetAt(Vec2 at);
  // The view under a press that is still held, for pressed looks.
  const View* PressedView() const { return pressed_; }
  bool IsDragging() const { return dragging_ != nullptr; }

 private:
  friend class View;
  void QueueDestroy(View& view);
  void RunDestroys();
  void Forget(const View& view);
  View* Hit(View& view, Vec2 at, bool onTopPass);
  void CollectOnTop(View& view, std::vector<View*>& out) const;
  void DrawView(View& view, Renderer& renderer, float opacity, bool onTopPass) const;
  static View* TapTargetFrom(View* view);
  static View* DragTargetFrom(View* view);
  static View* WheelTargetFrom(View* view);
  void MoveFocus(Key key);
  void DrawFocusRing(Renderer& renderer);

  FrameLoop& loop_;
  std::unique_ptr<TextEngine> ownText_;
  TextEngine* text_;
  std::unique_ptr<ScaledTextEngine> scaledText_;
  Renderer* renderer_;
  Accessibility accessibility_;
  View* focused_ = nullptr;
  // Before the root: the views' components leave it as the tree is destroyed.
  std::vector<ViewComponent*> backKeyOrder_;
  std::unique_ptr<View> root_;
  std::vector<View*> pendingDestroy_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Vec2 size_{kWidth, kHeight};
  bool dirty_ = true;
  bool layoutDirty_ = true;
  bool inLayout_ = false;
  bool destroyScheduled_ = false;
  std::int64_t backFrame_ = -1;

  View* pressed_ = nullptr;   // the tap target of the press being held
  View* dragCandidate_ = nullptr;
  View* dragging_ = nullptr;
  Vec2 pressAt_;
  Vec2 lastPointer_;
  bool pointerDown_ = false;
};

}  // namespace pl
