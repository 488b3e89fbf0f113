// The retained view tree: View, the components attached to views, and templates.
//
// Sections: ViewComponent · View (tree, visibility, geometry, input, components, finding) ·
// Template and Clone.
//
// A View is a node with a rectangle (relative to its parent's top-left corner, in layout units
// of the 540 × 960 logical screen), a shown flag, owned children and attached components. It
// is also a frame-loop component of its own: a view subclass may override Update() and start
// routines, and both run only while the view is visible; its routines die with it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"
#include "platform/ui/geometry.h"
#include "platform/ui/renderer.h"

namespace pl {

class Screen;
class View;

// A behaviour attached to a view (FadeGroup, Animator, a back-key handler...). It is active,
// and its Update() runs, only while it is enabled and its view is visible; OnShow and OnHide
// are called exactly when that changes, also when it is added to a visible view or removed
// from one. Its routines keep running while it is inactive and end when it is destroyed.
class ViewComponent : public Component {
 public:
  explicit ViewComponent(View& view);
  ~ViewComponent() override;

  View& GetView() const { return view_; }
  bool IsActive() const override;
  // Hides Component::SetEnabled so that switching a behaviour off or on notifies it.
  void SetEnabled(bool enabled);

 protected:
  virtual void OnShow() {}
  virtual void OnHide() {}

 private:
  friend class View;
  void Sync();
  View& view_;
  bool notifiedActive_ = false;
  bool attached_ = false;
};

// How a vertical stack places a child across its width.
enum class LayoutAlign { Stretch, Start, Center, End };

// How a view follows a drag of the pointer that started on it.
enum class DragMode {
  None,
  AfterThreshold,  // a press becomes a drag once it has moved a few units (scroll views)
  Immediate,       // a press is a drag from the start (sliders)
};

// Whether a setter tells its listeners. Controls set from stored settings pass Notify::No.
enum class Notify { Yes, No };

class View : private Component {
 public:
  explicit View(Screen& screen);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Screen& GetScreen() const { return screen_; }
  using Component::Loop;
  using Component::StartRoutine;
  using Component::StopAllRoutines;
  using Component::StopRoutine;
  using Component::Time;

  // ---- Tree -------------------------------------------------------------------------------
  // Makes a T(screen, args...) and appends it as the last child. When this view is visible
  // and the child is shown, the child's subtree gets OnShow before Add returns.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<View, T>);
    auto child = std::make_unique<T>(screen_, std::forward<Args>(args)...);
    T& ref = *child;
    Attach(std::move(child));
    return ref;
  }

  View* Parent() const { return parent_; }
  std::span<const std::unique_ptr<View>> Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  View& Child(std::size_t index) const { return *children_.at(index); }
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // Makes this view the last child of its parent: drawn on top of its siblings, and last in
  // a stack or grid.
  void MoveToEnd();
  void MoveToStart() { SetSiblingIndex(0); }
  bool IsAncestorOf(const View& other) const;

  // Marks the view and removes it, with its subtree, at the end of the frame; until then it
  // stays in place but takes no taps. Safe from the view's own tap handler or routine.
  void Destroy();
  // Destroy, with the view hidden at once, so that it takes no room in a layout before it is
  // gone at the end of the frame (the rows and bubbles a window rebuilds).
  void HideAndDestroy();
  void DestroyChildren();
  bool IsDestroyed() const { return destroyed_; }

  // ---- Visibility -------------------------------------------------------------------------
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  void SetShown(bool shown);
  // The view's own flag ("switched visible"), whatever its ancestors are.
  bool IsShown() const { return shown_; }
  // Effectively visible: shown, with every ancestor shown, in the screen's tree.
  bool IsVisible() const { return visible_; }

  // ---- Geometry ---------------------------------------------------------------------------
  const Rect& GetRect() const { return rect_; }
  void SetRect(const Rect& rect);
  Vec2 Position() const { return rect_.Origin(); }
  void SetPosition(Vec2 position) { SetRect({position.x, position.y, rect_.w, rect_.h}); }
  Vec2 Size() const { return rect_.Size(); }
  void SetSize(Vec2 size) { SetRect({rect_.x, rect_.y, size.x, size.y}); }
  float Width() const { return rect_.w; }
  float Height() const { return rect_.h; }
  void SetWidth(float w) { SetRect({rect_.x, rect_.y, w, rect_.h}); }
  void SetHeight(float h) { SetRect({rect_.x, rect_.y, rect_.w, h}); }

  // A displacement drawn on top of the laid-out position (slides, drift); layouts ignore it.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // Scale of the view and its subtree about the view's centre.
  Vec2 Scale() const { return scale_; }
  void SetScale(Vec2 scale);
  // The view's own opacity, multiplying its subtree (the animators' fades use it).
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);

  // Keeps the rectangle equal to the parent's, less `margins`, at every layout.
  void FillParent(Insets margins = {});
  void StopFillingParent() { fill_.reset(); }
  LayoutAlign GetLayoutAlign() const { return layoutAlign_; }
  void SetLayoutAlign(LayoutAlign align);

  // The rectangle on the logical screen as of the last layout, with offsets and scales.
  Rect ScreenRect() const;
  Vec2 ToLocal(Vec2 screenPoint) const;

  // Sizes a layout asks of a child: the current ones unless the view knows better (labels
  // measure their text, stacks their children).
  virtual float PreferredWidth() const { return rect_.w; }
  virtual float PreferredHeight(float width) const;

  // ---- Input ------------------------------------------------------------------------------
  // Whether a press on the view stops here instead of reaching the views beneath it.
  // Panels, images and controls block; plain views and labels let presses through.
  bool BlocksTaps() const { return blocksTaps_; }
  void SetBlocksTaps(bool blocks) { blocksTaps_ = blocks; }
  // Whether the keyboard focus may rest on the view when it takes taps (not on a backdrop
  // that closes a window).
  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  // Brings `screenRect` (a descendant's) into sight, for the keyboard focus: a scroll view
  // scrolls to it; other views do nothing.
  virtual void Reveal(const Rect& /*screenRect*/) {}
  // Drawn after, and hit before, everything else (modal windows, open dropdown lists).
  bool IsOnTop() const { return onTop_; }
  void SetOnTop(bool onTop);
  // Children are drawn, and take presses, only inside this view's rectangle (a mask frame).
  // Scroll views always clip.
  void SetClipsChildren(bool clips);
  virtual bool ClipsChildren() const { return clips_; }
  // The extra displacement of the children (the scroll of a scroll view).
  virtual Vec2 ChildrenOffset() const { return {}; }

  // ---- Components -------------------------------------------------------------------------
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<ViewComponent, T>);
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  // The first component of kind T on this view or a descendant, hidden ones included.
  template <typename T>
  T* FindComponent() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->FindComponent<T>()) return found;
    return nullptr;
  }
  // Detaches the component at once (it is hidden and no longer found) and destroys it at the
  // end of the frame, so a component may remove itself.
  void RemoveComponent(ViewComponent& component);
  template <typename T>
  bool RemoveComponent() {
    T* found = GetComponent<T>();
    if (found) RemoveComponent(*found);
    return found != nullptr;
  }

  // ---- Finding ----------------------------------------------------------------------------
  // This view or the first descendant of kind T, depth first in child order, hidden included.
  template <typename T>
  T* FindView() {
    if (auto* self = dynamic_cast<T*>(this)) return self;
    for (const auto& child : children_)
      if (T* found = child->FindView<T>()) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindViews() {
    std::vector<T*> found;
    Collect(found);
    return found;
  }

 protected:
  // Called exactly when the effective visibility changes; also when the view enters or leaves
  // a visible part of the tree, or is destroyed while visible.
  virtual void OnShow() {}
  virtual void OnHide() {}
  // Per frame while visible, like Component::Update.
  using Component::LateUpdate;
  using Component::Update;

  // Paints the view itself; children are painted after it, on top.
  virtual void Draw(const Painter&) const {}
  // Places the children; the default only applies FillParent.
  virtual void LayoutChildren();

  virtual bool AcceptsTap() const { return false; }
  virtual void OnTap(Vec2 /*local*/) {}
  virtual DragMode Dragging() const { return DragMode::None; }
  virtual void OnDragBegin(Vec2 /*local*/) {}
  virtual void OnDrag(Vec2 /*local*/, Vec2 /*delta*/) {}
  virtual void OnDragEnd() {}
  virtual bool AcceptsWheel() const { return false; }
  virtual void OnWheel(float /*notches*/) {}

  // Tells the screen that something of this view changed: relayout and redraw.
  void Changed() const;
  // Tells the screen that only the view's look changed, not anything a layout reads: redraw.
  void LookChanged() const;
  // Sets a field that layout or drawing reads and tells the screen, only when the value
  // differs: a setter that changes nothing notifies nothing.
  template <typename Field, typename Value>
  void SetField(Field& field, Value&& value) {
    if (AssignIfChanged(field, std::forward<Value>(value))) Changed();
  }
  // Lays out one child the way the default layout does (FillParent), for subclasses.
  static void ApplyFill(View& child, const Rect& bounds);

 private:
  friend class Screen;
  friend class ViewComponent;

  bool IsActive() const override { return visible_; }
  void Attach(std::unique_ptr<View> child);
  void AttachComponent(std::unique_ptr<ViewComponent> component);
  // Removes the child now: hides it if visible, then frees it. Only the screen calls this.
  void RemoveChildNow(View& child);
  void RefreshVisibility();
  void SyncNotifications();
  void LayoutTree();
  template <typename T>
  void Collect(std::vector<T*>& found) {
    if (auto* self = dynamic_cast<T*>(this)) found.push_back(self);
    for (const auto& child : children_) child->Collect(found);
  }

  Screen& screen_;
  View* parent_ = nullptr;
  std::vector<std::unique_ptr<View>> children_;
  std::vector<std::unique_ptr<ViewComponent>> components_;
  Rect rect_;
  Vec2 offset_;
  Vec2 scale_{1, 1};
  float alpha_ = 1;
  std::optional<Insets> fill_;
  LayoutAlign layoutAlign_ = LayoutAlign::Stretch;
  bool shown_ = true;
  bool visible_ = false;
  bool notifiedVisible_ = false;
  bool isRoot_ = false;
  bool removing_ = false;
  bool destroyed_ = false;
  bool blocksTaps_ = false;
  bool focusable_ = true;
  bool onTop_ = false;
  bool clips_ = false;
};

// A factory of a fresh subtree: called with the parent, it builds the view inside it and
// returns it. Templates of a derived kind convert to templates of their base kind.
//
//   Template<ContactRow> row = [](View& parent) -> ContactRow& { return parent.Add<ContactRow>(); };
//   ContactRow& clone = Clone(row, list);
template <typename T>
class Template {
 public:
  using Build = std::function<T&(View& parent)>;
  Template() = default;
  template <typename F>
    requires std::is_invocable_r_v<T&, F&, View&>
  Template(F build) : build_(std::move(build)) {}
  template <typename U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Template(Template<U> other) : build_(std::move(other).Release()) {}

  explicit operator bool() const { return static_cast<bool>(build_); }
  T& Instantiate(View& parent) const { return build_(parent); }
  Build Release() && { return std::move(build_); }

 private:
  Build build_;
};

// Appends a fresh copy of the template to `parent` and returns it. The template must be set.
template <typename T>
T& Clone(const Template<T>& tmpl, View& parent) {
  return tmpl.Instantiate(parent);
}

// A template that adds a T(args...) and lets `setup` dress it.
template <typename T, typename Setup>
Template<T> MakeTemplate(Setup setup) {
  return Template<T>([setup = std::move(setup)](View& parent) -> T& {
    T& view = parent.Add<T>();
    setup(view);
    return view;
  });
}

// Hides and destroys every view of `views` (see View::HideAndDestroy) and empties the list.
template <typename T>
void HideAndDestroyAll(std::vector<T*>& views) {
  for (T* view : views) view->HideAndDestroy();
  views.clear();
}

}  // namespace pl
