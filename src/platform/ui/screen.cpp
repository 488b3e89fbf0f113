// The screen: deferred destroys, layout, painting in tree order, hit-testing and pointer input.
#include "platform/ui/screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/fade_group.h"

namespace pl {

namespace {

struct Transform {
  Vec2 origin;
  Vec2 scale{1, 1};
};

// Scales about the view's centre: a view 100 wide at x 20 with scale 0.5 starts at 20 + 50 - 25 =
// 45. The result is on the screen, since the parent's origin and scale are applied last.
Transform Local(const View& view, const Transform& parent) {
  const Vec2 size = view.Size();
  const Vec2 local = view.Position() + view.Offset() + size * 0.5f - size * view.Scale() * 0.5f;
  return {parent.origin + local * parent.scale, parent.scale * view.Scale()};
}

Rect RectOf(const View& view, const Transform& t) {
  return {t.origin.x, t.origin.y, view.Width() * t.scale.x, view.Height() * t.scale.y};
}

float GroupOpacity(const View& view) {
  const FadeGroup* group = view.GetComponent<FadeGroup>();
  return group ? group->Opacity() : 1.f;
}

// One fade group that is not interactable, on the view or anywhere above it, is enough to refuse
// input.
bool Interactable(const View& view) {
  for (const View* v = &view; v; v = v->Parent()) {
    const FadeGroup* group = v->GetComponent<FadeGroup>();
    if (group && !group->Interactable()) return false;
  }
  return true;
}

}  // namespace

Screen::Screen(FrameLoop& loop, TextEngine* text, Renderer* renderer)
    : loop_(loop), text_(text), renderer_(renderer) {
  // scaledText_ wraps whichever engine text_ points at, so the fallback has to be in place before
  // it is made.
  if (!text_) {
    ownText_ = std::make_unique<ApproximateTextEngine>();
    text_ = ownText_.get();
  }
  scaledText_ = std::make_unique<ScaledTextEngine>(*text_);
  root_ = std::make_unique<View>(*this);
  root_->isRoot_ = true;
  root_->SetRect({0, 0, size_.x, size_.y});
  root_->RefreshVisibility();
}

// If a line grows from 20 to 30 units at the player's size, two lines need 20 more.
float Screen::TextGrowth(const TextStyle& style, float lines) const {
  return (scaledText_->LineHeight(style) - text_->LineHeight(style)) * lines;
}

void Screen::SetSize(Vec2 size) {
  if (!AssignIfChanged(size_, size)) return;
  root_->SetRect({0, 0, size_.x, size_.y});
  MarkTreeChanged();
}

// Hiding comes first, while the tree and the screen are whole, so OnHide handlers can still use
// both. The root is reset by hand because members declared after it would otherwise be destroyed
// before it.
Screen::~Screen() {
  root_->SetShown(false);
  pendingDestroy_.clear();
  pressed_ = dragCandidate_ = dragging_ = nullptr;
  root_.reset();
}

void Screen::SetAccessibility(const Accessibility& accessibility) {
  if (accessibility == accessibility_) return;
  // Compared before the new value is stored. Only the text size changes measurements; the other
  // settings need just a redraw.
  const bool relayout = accessibility.text.scale != accessibility_.text.scale;
  accessibility_ = accessibility;
  scaledText_->SetScale(accessibility.text.scale);
  if (relayout)
    MarkTreeChanged();
  else
    MarkRedraw();
}

std::optional<Vec2> Screen::ImageSize(const std::string& path) const {
  if (!renderer_ || path.empty()) return std::nullopt;
  return renderer_->ImageSize(path);
}

// ---- Destroy ------------------------------------------------------------------------------

void Screen::QueueDestroy(View& view) {
  pendingDestroy_.push_back(&view);
  // One callback serves every view queued in a frame. It holds a weak pointer to alive_, so it
  // does nothing if the screen is gone by the end of the frame.
  if (destroyScheduled_) return;
  destroyScheduled_ = true;
  loop_.AtEndOfFrame([alive = std::weak_ptr<bool>(alive_), this] {
    if (!alive.expired()) RunDestroys();
  });
}

void Screen::RunDestroys() {
  while (!pendingDestroy_.empty()) {
    // Views destroyed while these go (from OnHide handlers) form the next batch.
    std::vector<View*> batch = std::move(pendingDestroy_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers
    // add to it again.
    pendingDestroy_.clear();
    std::vector<View*> tops;
    for (View* v : batch) {
      // A view under a destroyed ancestor goes with that ancestor: when a card and its button are
      // both queued, only the card is removed. All tops are found before the first removal,
      // because climbing parents afterwards could touch freed views.
      bool underDoomed = false;
      for (const View* p = v->Parent(); p && !underDoomed; p = p->Parent())
        underDoomed = p->IsDestroyed();
      if (!underDoomed) tops.push_back(v);
    }
    for (View* v : tops)
      if (View* parent = v->Parent()) parent->RemoveChildNow(*v);
  }
  // Reset only after the loop, so that views queued by handlers join the running loop and do not
  // schedule a second callback.
  destroyScheduled_ = false;
}

// Drops the input and focus pointers to the view or to anything inside it, so none of them
// outlives its target.
void Screen::Forget(const View& view) {
  auto gone = [&](const View* v) { return v && (v == &view || view.IsAncestorOf(*v)); };
  if (gone(pressed_)) pressed_ = nullptr;
  if (gone(dragCandidate_)) dragCandidate_ = nullptr;
  if (gone(dragging_)) dragging_ = nullptr;
  if (gone(focused_)) focused_ = nullptr;
}

// ---- Layout and drawing -------------------------------------------------------------------

void Screen::Layout() {
  // A layout that shows or hides views (a bar that appears with its buttons) runs again;
  // a few passes settle any sane tree.
  for (int pass = 0; pass < 4 && layoutDirty_; ++pass) {
    // Cleared before the pass, so that a MarkTreeChanged during it asks for another one. MarkDirty
    // does not while inLayout_ is set.
    layoutDirty_ = false;
    inLayout_ = true;
    root_->SetRect({0, 0, size_.x, size_.y});
    root_->LayoutTree();
    inLayout_ = false;
  }
  // After four passes the flag is dropped even if the tree is still changing; the next change sets
  // it again.
  layoutDirty_ = false;
}

// Gathers on-top views in tree order and does not look inside one it has found, since its subtree
// is walked from that view.
void Screen::CollectOnTop(View& view, std::vector<View*>& out) const {
  if (!view.IsVisible()) return;
  if (view.IsOnTop()) {
    out.push_back(&view);
    return;
  }
  for (const auto& child : view.Children()) CollectOnTop(*child, out);
}

namespace {

// Rebuilds what a walk down from the root would have passed on: a parent 100 wide that covers 200
// on the screen gives a scale of 2. A parent without width or height falls back to its own scale,
// which avoids dividing by zero.
Transform ParentTransform(const View& view) {
  const View* parent = view.Parent();
  if (!parent) return {};
  const Rect r = parent->ScreenRect();
  const Vec2 scale{parent->Width() != 0 ? r.w / parent->Width() : parent->Scale().x,
                   parent->Height() != 0 ? r.h / parent->Height() : parent->Scale().y};
  return {r.Origin() + parent->ChildrenOffset() * scale, scale};
}

// Leaves out the view's own alpha and group, which Walk multiplies in itself.
float InheritedOpacity(const View& view) {
  float opacity = 1;
  for (const View* v = view.Parent(); v; v = v->Parent()) opacity *= v->Alpha() * GroupOpacity(*v);
  return opacity;
}

}  // namespace

// Paints the tree without its on-top views, then those in tree order, then the focus ring, so
// later layers cover earlier ones.
void Screen::Draw(Renderer& renderer) {
  Layout();
  renderer.BeginFrame(background);
  struct Walker {
    const Screen& screen;
    Renderer& renderer;
    TextLook text;
    std::vector<Rect> clips;
    void Walk(View& view, const Transform& parent, float opacity, bool onTopPass) {
      if (!view.IsVisible() || view.IsDestroyed()) return;
      if (view.IsOnTop() && !onTopPass) return;
      opacity *= view.Alpha() * GroupOpacity(view);
      // Opacity multiplies down the tree, so the whole subtree is skipped with a view that has
      // faded out.
      if (opacity <= 0.001f) return;
      const Transform t = Local(view, parent);
      const Rect rect = RectOf(view, t);
      // Inside a scroll view, rows wholly outside the viewport are skipped with their subtree.
      if (!clips.empty() && clips.back().Intersect(rect).Empty()) return;
      view.Draw(Painter(renderer, t.origin, t.scale, opacity, text, &view));
      const bool clip = view.ClipsChildren();
      if (clip) {
        // The backend intersects pushed rectangles itself, so it gets the plain one; clips keeps
        // the intersection for the culling test above.
        renderer.PushClip(rect);
        clips.push_back(clips.empty() ? rect : clips.back().Intersect(rect));
      }
      Transform inner = t;
      inner.origin = inner.origin + view.ChildrenOffset() * t.scale;
      for (const auto& child : view.Children()) Walk(*child, inner, opacity, false);
      if (clip) {
        renderer.PopClip();
        clips.pop_back();
      }
    }
  };
  Walker walker{*this, renderer, accessibility_.text, {}};
  walker.Walk(*root_, {}, 1, false);
  std::vector<View*> onTop;
  CollectOnTop(*root_, onTop);
  // Every push in the first walk has been popped, so clips is empty here and an on-top view is not
  // cut by a scroll view that contains it.
  for (View* view : onTop) walker.Walk(*view, ParentTransform(*view), InheritedOpacity(*view), true);
  DrawFocusRing(renderer);
}

void Screen::DrawFocusRing(Renderer& renderer) {
  if (!focused_ || !IsReachable(*focused_)) return;
  // Black outside white: the ring shows on any colour beneath it.
  const Rect r = focused_->ScreenRect();
  for (const auto& [grow, color] : {std::pair{5.f, Color::Black()}, std::pair{2.5f, Color::White()}}) {
    // The black bars cover 5 to 2.5 units outside the control and the white ones 2.5 to 0, so the
    // two rings touch without overlapping. The side bars are shortened by t at both ends to leave
    // the corners to the top and bottom bars.
    const float t = 2.5f;
    const Rect outer{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    renderer.FillRect({outer.x, outer.y, outer.w, t}, color);
    renderer.FillRect({outer.x, outer.Bottom() - t, outer.w, t}, color);
    renderer.FillRect({outer.x, outer.y + t, t, outer.h - 2 * t}, color);
    renderer.FillRect({outer.Right() - t, outer.y + t, t, outer.h - 2 * t}, color);
  }
}

// ---- Hit-testing --------------------------------------------------------------------------

View* Screen::Hit(View& view, Vec2 at, bool onTopPass) {
  struct Walker {
    Vec2 at;
    View* Walk(View& view, const Transform& parent, bool onTopPass) {
      if (!view.IsVisible() || view.IsDestroyed()) return nullptr;
      if (view.IsOnTop() && !onTopPass) return nullptr;
      // A group that does not block taps lets them through to what lies behind, with its whole
      // subtree.
      if (const FadeGroup* group = view.GetComponent<FadeGroup>(); group && !group->BlocksTaps())
        return nullptr;
      const Transform t = Local(view, parent);
      const Rect rect = RectOf(view, t);
      if (view.ClipsChildren() && !rect.Contains(at)) return nullptr;
      Transform inner = t;
      inner.origin = inner.origin + view.ChildrenOffset() * t.scale;
      const auto children = view.Children();
      // Children are tried last to first and before their parent, the reverse of drawing, so the
      // one painted on top wins. A child reaching outside a parent that does not clip can still be
      // hit.
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (View* hit = Walk(**it, inner, false)) return hit;
      if (view.BlocksTaps() && rect.Contains(at)) return &view;
      return nullptr;
    }
  };
  return Walker{at}.Walk(view, onTopPass ? ParentTransform(view) : Transform{}, onTopPass);
}

// Lays out first so the test uses current positions, then asks on-top views, the last drawn first,
// before the rest of the tree.
View* Screen::HitTest(Vec2 at) {
  Layout();
  std::vector<View*> onTop;
  CollectOnTop(*root_, onTop);
  for (auto it = onTop.rbegin(); it != onTop.rend(); ++it)
    if (View* hit = Hit(**it, at, true)) return hit;
  return Hit(*root_, at, false);
}

View* Screen::TapTargetAt(Vec2 at) { return TapTargetFrom(HitTest(at)); }

// A press on an icon inside a button climbs to the button. When a fade group refuses input the
// answer is none, and nothing behind the hit view is tried.
View* Screen::TapTargetFrom(View* hit) {
  if (!hit || !Interactable(*hit)) return nullptr;
  for (View* v = hit; v; v = v->Parent())
    if (v->AcceptsTap()) return v;
  return nullptr;
}

View* Screen::DragTargetFrom(View* view) {
  if (!view || !Interactable(*view)) return nullptr;
  for (View* v = view; v; v = v->Parent())
    if (v->Dragging() != DragMode::None) return v;
  return nullptr;
}

// Unlike taps and drags, the wheel does not ask whether a fade group is interactable.
View* Screen::WheelTargetFrom(View* view) {
  for (View* v = view; v; v = v->Parent())
    if (v->AcceptsWheel()) return v;
  return nullptr;
}

// ---- Pointer ------------------------------------------------------------------------------

void Screen::PointerDown(Vec2 at) {
  // A second press without a release ends the first one, so its drag still gets OnDragEnd.
  if (pointerDown_) PointerCancel();
  focused_ = nullptr;
  pointerDown_ = true;
  pressAt_ = lastPointer_ = at;
  View* hit = HitTest(at);
  pressed_ = TapTargetFrom(hit);
  dragCandidate_ = DragTargetFrom(hit);
  dragging_ = nullptr;
  // An immediate drag starts on the press itself, except when it contains the pressed control:
  // then it waits for the threshold, so that the control can still be tapped.
  if (dragCandidate_ && dragCandidate_->Dragging() == DragMode::Immediate &&
      (!pressed_ || dragCandidate_->IsAncestorOf(*pressed_) == false)) {
    dragging_ = dragCandidate_;
    pressed_ = nullptr;
    dragging_->OnDragBegin(dragging_->ToLocal(at));
  }
  MarkDirty();
}

void Screen::PointerMove(Vec2 at) {
  if (!pointerDown_) return;
  const Vec2 delta = at - lastPointer_;
  lastPointer_ = at;
  if (dragging_) {
    dragging_->OnDrag(dragging_->ToLocal(at), delta);
    MarkDirty();
    return;
  }
  const Vec2 moved = at - pressAt_;
  // The distance must exceed the threshold: a move of (6, 8) is exactly 10 and may still be a tap,
  // while (7, 8) is about 10.6 and starts a drag.
  if (dragCandidate_ && std::hypot(moved.x, moved.y) > kDragThreshold) {
    dragging_ = dragCandidate_;
    pressed_ = nullptr;
    // Begins where the press was and then hands over the whole movement so far, so the units spent
    // reaching the threshold are not lost.
    dragging_->OnDragBegin(dragging_->ToLocal(pressAt_));
    dragging_->OnDrag(dragging_->ToLocal(at), moved);
    MarkDirty();
  }
}

void Screen::PointerUp(Vec2 at) {
  if (!pointerDown_) return;
  // The release point counts as a move, so letting go far from the press ends as a drag even if no
  // move came between.
  PointerMove(at);
  pointerDown_ = false;
  // The press is cleared before any handler runs, so a handler that starts new pointer input finds
  // no press in progress.
  View* pressed = std::exchange(pressed_, nullptr);
  View* dragging = std::exchange(dragging_, nullptr);
  dragCandidate_ = nullptr;
  MarkDirty();
  if (dragging) {
    dragging->OnDragEnd();
    return;
  }
  // A tap needs the release to reach the same view as the press; sliding off the control within
  // the threshold cancels it.
  if (pressed && !pressed->IsDestroyed() && TapTargetAt(at) == pressed)
    pressed->OnTap(pressed->ToLocal(at));
}

void Screen::PointerCancel() {
  if (dragging_) dragging_->OnDragEnd();
  pointerDown_ = false;
  pressed_ = dragCandidate_ = dragging_ = nullptr;
  MarkDirty();
}

void Screen::Wheel(Vec2 at, float notches) {
  if (View* target = WheelTargetFrom(HitTest(at))) {
    target->OnWheel(notches);
    MarkDirty();
  }
}

// Input arrives between frames, so a press after frame 41 is stamped 42 and matches during that
// frame only.
void Screen::PressBack() { backFrame_ = loop_.FrameCount() + 1; }

// ---- Keyboard and focus -------------------------------------------------------------------

std::optional<std::size_t> DigitIndex(Key key) {
  switch (key) {
    case Key::Digit1: return 0;
    case Key::Digit2: return 1;
    case Key::Digit3: return 2;
    default: return std::nullopt;
  }
}

bool Screen::ActivateNth(std::vector<View*> controls, std::size_t index) {
  // Filtering comes before counting: if the first of three replies is covered, index 0 presses the
  // second.
  std::erase_if(controls, [this](View* view) { return !IsReachable(*view); });
  std::stable_sort(controls.begin(), controls.end(), [](View* a, View* b) {
    const Rect ra = a->ScreenRect(), rb = b->ScreenRect();
    // One row while they overlap in height (a wrapped row of replies).
    if (ra.Bottom() <= rb.y || rb.Bottom() <= ra.y) return ra.y < rb.y;
    return ra.x < rb.x;
  });
  if (index >= controls.size()) return false;
  Activate(*controls[index]);
  return true;
}

bool Screen::IsReachable(const View& view) {
  // The cheap checks come first, since the rest may run a layout and a hit test.
  if (!view.IsVisible() || view.IsDestroyed() || !view.AcceptsTap() || !view.IsFocusable() ||
      !Interactable(view))
    return false;
  Layout();
  const Rect rect = view.ScreenRect();
  Rect shown = rect;
  const View* scrolledOutOf = nullptr;
  // Narrows the rectangle to what each clipping ancestor leaves of it. A row from 900 to 1000 in a
  // viewport that ends at 940 is tested at 920, not at its hidden centre of 950.
  for (const View* p = view.Parent(); p; p = p->Parent()) {
    if (!p->ClipsChildren()) continue;
    const Rect clipped = shown.Intersect(p->ScreenRect());
    if (clipped.Empty() && !scrolledOutOf) scrolledOutOf = p;
    if (!clipped.Empty()) shown = clipped;
  }
  if (!scrolledOutOf) return TapTargetAt(shown.Center()) == &view;
  // Out of its viewport: reachable when the viewport itself is not covered.
  const View* hit = HitTest(scrolledOutOf->ScreenRect().Intersect(Root().GetRect()).Center());
  return hit && (hit == scrolledOutOf || scrolledOutOf->IsAncestorOf(*hit));
}

// Collects the controls in the order Draw paints them, then keeps those that pass IsReachable.
std::vector<View*> Screen::FocusOrder() {
  Layout();
  std::vector<View*> candidates;
  struct Walker {
    std::vector<View*>& out;
    void Walk(View& view, bool onTopPass) {
      if (!view.IsVisible() || view.IsDestroyed()) return;
      if (view.IsOnTop() && !onTopPass) return;
      if (view.AcceptsTap()) out.push_back(&view);
      for (const auto& child : view.Children()) Walk(*child, false);
    }
  };
  Walker walker{candidates};
  walker.Walk(*root_, false);
  std::vector<View*> onTop;
  CollectOnTop(*root_, onTop);
  for (View* view : onTop) walker.Walk(*view, true);
  std::vector<View*> reachable;
  for (View* view : candidates)
    if (IsReachable(*view)) reachable.push_back(view);
  return reachable;
}

void Screen::SetFocus(View* view) {
  if (view) {
    // The rectangle is read again for each ancestor, because an inner one may just have scrolled
    // the view. This runs even when the view already has the focus, so a control that was scrolled
    // away comes back.
    for (View* p = view->Parent(); p; p = p->Parent()) p->Reveal(view->ScreenRect());
    Layout();
  }
  MarkRedraw();
  if (view == focused_) return;
  focused_ = view;
  if (view) OnFocusChanged.Emit(*view);
}

// Does not check reachability itself; PressKey and ActivateNth do so before calling it.
void Screen::Activate(View& view) {
  MarkDirty();
  view.OnTap(view.Size() * 0.5f);
}

void Screen::PressKey(Key key) {
  const bool press = key == Key::Enter || key == Key::Space;
  // If the focused control has become covered or hidden, the key goes to the listeners instead.
  if (press && focused_ && IsReachable(*focused_)) return Activate(*focused_);
  KeyPress event{key};
  OnKey.Emit(event);
  if (!event.handled) MoveFocus(key);
}

void Screen::MoveFocus(Key key) {
  const std::vector<View*> order = FocusOrder();
  const bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
  if (key != Key::Tab && key != Key::ShiftTab && !arrow) return;
  // A focused control that can no longer be reached is not in the order, so it is treated like
  // having no focus.
  const auto at = std::find(order.begin(), order.end(), focused_);
  if (order.empty() || at == order.end()) {
    // Nothing to move from: the first control, or the last going backwards; with no control
    // at all the arrows scroll what lies under the middle of the screen.
    if (order.empty()) {
      if (key == Key::Up || key == Key::Down) Wheel(Size() * 0.5f, key == Key::Up ? 1.f : -1.f);
      return;
    }
    const bool back = key == Key::ShiftTab || key == Key::Up || key == Key::Left;
    return SetFocus(back ? order.back() : order.front());
  }
  if (!arrow) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(order.size());
    // Going back is n - 1 steps forward, which keeps the sum from turning negative: with four
    // controls, Shift+Tab on index 0 gives 3.
    const std::ptrdiff_t i = (at - order.begin() + (key == Key::Tab ? 1 : n - 1)) % n;
    return SetFocus(order[static_cast<std::size_t>(i)]);
  }
  // The nearest control whose centre lies that way, the distance across the way counting
  // double, so a list moves row by row and a grid cell by cell.
  const Vec2 from = focused_->ScreenRect().Center();
  const Vec2 way = key == Key::Left ? Vec2{-1, 0} : key == Key::Right ? Vec2{1, 0}
                 : key == Key::Up   ? Vec2{0, -1} : Vec2{0, 1};
  View* best = nullptr;
  float bestScore = 0;
  for (View* view : order) {
    if (view == focused_) continue;
    const Vec2 d = view->ScreenRect().Center() - from;
    const float along = d.x * way.x + d.y * way.y;
    // Skips controls that lie behind, or level with the current one to within a unit.
    if (along <= 1) continue;
    const float across = std::abs(d.x * way.y) + std::abs(d.y * way.x);
    // Going right, a control 100 ahead in the same row scores 100 and beats one 60 ahead but 30
    // lower, which scores 120. On a tie the earlier in focus order stays.
    const float score = along + 2 * across;
    if (!best || score < bestScore) best = view, bestScore = score;
  }
  if (best) return SetFocus(best);
  if (key == Key::Up || key == Key::Down) Wheel(from, key == Key::Up ? 1.f : -1.f);
}

}  // namespace pl
