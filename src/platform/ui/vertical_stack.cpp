// VerticalStack: measuring and placing children top to bottom.
#include "platform/ui/vertical_stack.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace pl {

// Measures and places the shown children from top to bottom. ChildWidth settles each child's width
// first, because its height may depend on that width. PreferredHeight and LayoutChildren then add
// up heights, spacing and padding by the same rules, and must stay in step, or the height a parent
// reserves differs from the one laid out.
VerticalStack::VerticalStack(Screen& screen, float spacing, Insets padding)
    : Panel(screen), spacing_(spacing), padding_(padding) {
  SetBlocksTaps(false);
}

void VerticalStack::SetSpacing(float spacing) { SetField(spacing_, spacing); }

void VerticalStack::SetPadding(Insets padding) { SetField(padding_, padding); }

void VerticalStack::SetAutoHeight(bool autoHeight) { SetField(autoHeight_, autoHeight); }

void VerticalStack::SetFitWidth(bool fit, float maxWidth) {
  fitWidth_ = fit;
  maxWidth_ = maxWidth;
  Changed();
}

void VerticalStack::SetMaxWidthFollowsText(bool follows) { SetField(maxWidthFollowsText_, follows); }

float VerticalStack::ChildWidth(const View& child, float width) const {
  // Padding wider than the stack leaves children a width of 0, not a negative one.
  const float inner = std::max(0.f, width - padding_.left - padding_.right);
  if (child.GetLayoutAlign() == LayoutAlign::Stretch) return inner;
  return std::min(child.PreferredWidth(), inner);
}

float VerticalStack::PreferredWidth() const {
  if (!fitWidth_) return Width();
  float widest = 0;
  for (const auto& child : Children())
    if (child->IsShown()) widest = std::max(widest, child->PreferredWidth());
  const float width = widest + padding_.left + padding_.right;
  if (maxWidth_ <= 0) return width;
  // The limit includes the padding: 300 at text scale 1.5 allows 450.
  return std::min(width, maxWidth_ * (maxWidthFollowsText_ ? GetScreen().Text().Scale() : 1));
}

float VerticalStack::PreferredHeight(float width) const {
  if (!autoHeight_) return Height();
  float height = padding_.top + padding_.bottom;
  bool first = true;
  for (const auto& child : Children()) {
    if (!child->IsShown()) continue;
    // Spacing goes only between shown children: three of height 20 with spacing 5 and no padding
    // make 70.
    if (!first) height += spacing_;
    first = false;
    height += child->PreferredHeight(ChildWidth(*child, width));
  }
  return height;
}

void VerticalStack::LayoutChildren() {
  const float inner = std::max(0.f, Width() - padding_.left - padding_.right);
  float y = padding_.top;
  bool first = true;
  for (const auto& child : Children()) {
    if (!child->IsShown()) continue;
    if (!first) y += spacing_;
    first = false;
    const float w = ChildWidth(*child, Width());
    const float h = child->PreferredHeight(w);
    float x = padding_.left;
    // In an inner width of 200, a child 80 wide moves right by 60 for Center and 120 for End.
    if (child->GetLayoutAlign() == LayoutAlign::Center) x += (inner - w) / 2;
    if (child->GetLayoutAlign() == LayoutAlign::End) x += inner - w;
    child->SetRect({x, y, w, h});
    y += h;
  }
  // Here y is the bottom of the last shown child, or the top padding when none is shown.
  if (autoHeight_) SetHeight(y + padding_.bottom);
}

}  // namespace pl
