// The view tree: ownership, exact show/hide notifications, deferred destroy and geometry.
#include "platform/ui/view.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/screen.h"

namespace pl {

// ---- ViewComponent ------------------------------------------------------------------------

ViewComponent::ViewComponent(View& view) : Component(view.Loop()), view_(view) {}

ViewComponent::~ViewComponent() = default;

// The attached_ test keeps a component inactive until AttachComponent has stored it, and again
// once RemoveComponent has let it go.
bool ViewComponent::IsActive() const { return attached_ && Enabled() && view_.IsVisible(); }

// While the view is hidden the flag still changes, but the component is inactive before and after,
// so Sync calls nothing.
void ViewComponent::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  Component::SetEnabled(enabled);
  Sync();
}

void ViewComponent::Sync() {
  const bool active = IsActive();
  if (active == notifiedActive_) return;
  // Recorded before the callback, so a handler that switches the component again enters Sync with
  // the right last state and gets the opposite call.
  notifiedActive_ = active;
  if (active)
    OnShow();
  else
    OnHide();
}

// ---- View ---------------------------------------------------------------------------------

View::View(Screen& screen) : Component(screen.Loop()), screen_(screen) {}

View::~View() {
  // Components may refer to children, so they go first.
  components_.clear();
  children_.clear();
}

// The parent link and the list entry must exist before the refresh, which reads the parent's
// visibility. A new view starts with visible_ false, so a shown child of a visible parent is
// announced here.
void View::Attach(std::unique_ptr<View> child) {
  View& ref = *child;
  ref.parent_ = this;
  children_.push_back(std::move(child));
  screen_.MarkTreeChanged();
  ref.RefreshVisibility();
}

void View::AttachComponent(std::unique_ptr<ViewComponent> component) {
  ViewComponent& ref = *component;
  components_.push_back(std::move(component));
  ref.attached_ = true;
  Changed();
  ref.Sync();
}

void View::RemoveComponent(ViewComponent& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  // Shared ownership keeps the closure below copyable while it holds the component alive until the
  // end of the frame.
  std::shared_ptr<ViewComponent> detached(std::move(*it));
  components_.erase(it);
  // Cleared before Sync, which then sees the component as inactive and calls OnHide if it had been
  // shown.
  detached->attached_ = false;
  detached->Sync();
  detached->StopAllRoutines();
  Changed();
  // Freed at the end of the frame: the component may be running right now.
  Loop().AtEndOfFrame([detached] {});
}

std::size_t View::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void View::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const std::size_t from = SiblingIndex();
  // The index is the final position, counted after the view is taken out: moving A to 2 in A, B, C
  // leaves B, C, then inserts at 2 for B, C, A. Larger values mean the last place.
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  Changed();
}

void View::MoveToEnd() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

bool View::IsAncestorOf(const View& other) const {
  for (const View* v = other.parent_; v; v = v->parent_)
    if (v == this) return true;
  return false;
}

void View::Destroy() {
  // The mark lets a view be queued only once, however often this is called.
  if (destroyed_) return;
  if (isRoot_) {
    Log::Error("the root view cannot be destroyed");
    return;
  }
  destroyed_ = true;
  screen_.QueueDestroy(*this);
}

void View::HideAndDestroy() {
  Hide();
  Destroy();
}

void View::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

void View::RemoveChildNow(View& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  // Forces the subtree invisible whatever its shown flag says, so OnHide runs while the child is
  // still linked to its parent and intact.
  child.removing_ = true;
  child.RefreshVisibility();
  screen_.Forget(child);
  // OnHide handlers may have reordered the children: look the child up again.
  it = std::find_if(children_.begin(), children_.end(),
                    [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  // Holding the child in a local delays its destructor to the end of this function, when it has
  // already left the list and the tree is marked changed.
  std::unique_ptr<View> doomed = std::move(*it);
  children_.erase(it);
  screen_.MarkTreeChanged();
}

void View::SetShown(bool shown) {
  if (!AssignIfChanged(shown_, shown)) return;
  screen_.MarkTreeChanged();
  RefreshVisibility();
}

void View::RefreshVisibility() {
  // The parent's visible_ already accounts for its own ancestors, so one level is enough. A view
  // with no parent that is not the root stays invisible.
  const bool visible =
      shown_ && !removing_ && (isRoot_ || (parent_ != nullptr && parent_->visible_));
  if (AssignIfChanged(visible_, visible)) SyncNotifications();
}

void View::SyncNotifications() {
  // Every callback may change visibility again; each step checks that the state it
  // announces still holds, and the flags make sure nothing is announced twice.
  const bool target = visible_;
  if (notifiedVisible_ != target) {
    notifiedVisible_ = target;
    if (target)
      OnShow();
    else
      OnHide();
  }
  // Iterates over a copy, since a callback may add or remove components and invalidate iterators
  // into the real list. Removed ones stay allocated until the end of the frame and are skipped by
  // their attached_ flag.
  std::vector<ViewComponent*> components;
  for (const auto& c : components_) components.push_back(c.get());
  for (ViewComponent* c : components) {
    // If a callback flipped the visibility, the nested call has made its own pass for the new
    // state, and going on would announce the old one.
    if (visible_ != target) return;
    if (c->attached_) c->Sync();
  }
  std::vector<View*> children;
  for (const auto& child : children_) children.push_back(child.get());
  for (View* child : children) {
    if (visible_ != target) return;
    // Recurses down the tree: a child whose visibility does not change stops there, so a hidden
    // branch is not walked.
    if (child->parent_ == this) child->RefreshVisibility();
  }
}

void View::SetRect(const Rect& rect) { SetField(rect_, rect); }

void View::SetOffset(Vec2 offset) {
  if (AssignIfChanged(offset_, offset)) LookChanged();
}

void View::SetScale(Vec2 scale) {
  if (AssignIfChanged(scale_, scale)) LookChanged();
}

void View::SetAlpha(float alpha) {
  if (AssignIfChanged(alpha_, std::clamp(alpha, 0.f, 1.f))) LookChanged();
}

void View::FillParent(Insets margins) {
  fill_ = margins;
  Changed();
}

void View::SetLayoutAlign(LayoutAlign align) { SetField(layoutAlign_, align); }

void View::SetOnTop(bool onTop) { SetField(onTop_, onTop); }

void View::SetClipsChildren(bool clips) { SetField(clips_, clips); }

float View::PreferredHeight(float /*width*/) const { return rect_.h; }

namespace {

// Maps a local point to the screen as origin + point * scale, separately on each axis.
struct Transform {
  Vec2 origin;
  Vec2 scale{1, 1};
};

// Where the view's own (0, 0) lands on the screen and how much it is enlarged. The children
// of a view are displaced by its ChildrenOffset (a scroll view's scroll).
Transform ScreenTransform(const View& view, Vec2 (*childrenOffset)(const View&)) {
  Transform parent;
  if (const View* p = view.Parent()) {
    parent = ScreenTransform(*p, childrenOffset);
    // The scroll is in the parent's own units, so it is scaled like any child position: 30 in a
    // view enlarged twice moves the children by 60 on the screen.
    parent.origin = parent.origin + childrenOffset(*p) * parent.scale;
  }
  const Vec2 size = view.Size();
  // Scaling keeps the centre in place: a view at x 20, 100 wide, at scale 0.5 starts at 20 + 50 -
  // 25 = 45 and ends at 95, still centred on 70.
  const Vec2 local = view.Position() + view.Offset() + size * 0.5f - size * view.Scale() * 0.5f;
  return {parent.origin + local * parent.scale, parent.scale * view.Scale()};
}

}  // namespace

Rect View::ScreenRect() const {
  const Transform t =
      ScreenTransform(*this, [](const View& v) { return v.ChildrenOffset(); });
  return {t.origin.x, t.origin.y, rect_.w * t.scale.x, rect_.h * t.scale.y};
}

Vec2 View::ToLocal(Vec2 screenPoint) const {
  const Transform t =
      ScreenTransform(*this, [](const View& v) { return v.ChildrenOffset(); });
  // Inverts the mapping: with origin 40 and scale 2, screen x 100 is local 30. An axis scaled to
  // zero has no inverse and yields 0.
  return {t.scale.x != 0 ? (screenPoint.x - t.origin.x) / t.scale.x : 0,
          t.scale.y != 0 ? (screenPoint.y - t.origin.y) / t.scale.y : 0};
}

void View::Changed() const { screen_.MarkDirty(); }

void View::LookChanged() const { screen_.MarkRedraw(); }

void View::ApplyFill(View& child, const Rect& bounds) {
  if (!child.fill_) return;
  const Insets& m = *child.fill_;
  // Margins wider than the bounds give a size of 0, not a negative one. Going through SetRect
  // means an unchanged rectangle asks for no further layout.
  child.SetRect({bounds.x + m.left, bounds.y + m.top, std::max(0.f, bounds.w - m.left - m.right),
                 std::max(0.f, bounds.h - m.top - m.bottom)});
}

void View::LayoutChildren() {
  const Rect bounds{0, 0, rect_.w, rect_.h};
  for (const auto& child : children_) ApplyFill(*child, bounds);
}

void View::LayoutTree() {
  // Runs before the descent because each child's own layout reads the size it is given here.
  // Invisible children are not descended into, so the rectangles below them keep their old values
  // until a layout finds them visible.
  LayoutChildren();
  for (const auto& child : children_)
    if (child->visible_) child->LayoutTree();
}

}  // namespace pl
