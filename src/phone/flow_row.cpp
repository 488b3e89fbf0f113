// FlowRow: breaking children into lines.
#include "phone/flow_row.h"

#include <algorithm>

namespace pl {

// Breaks the shown children into lines. Place does this for two callers: PreferredHeight passes no
// list and keeps only the height, while LayoutChildren passes one and applies the rectangles, so
// measuring and placing agree for the same width.
FlowRow::FlowRow(Screen& screen, Vec2 spacing, LayoutAlign lineAlign)
    : Panel(screen), spacing_(spacing), lineAlign_(lineAlign) {
  SetBlocksTaps(false);
}

void FlowRow::SetPadding(Insets padding) { SetField(padding_, padding); }

void FlowRow::SetLineAlign(LayoutAlign align) { SetField(lineAlign_, align); }

float FlowRow::PreferredWidth() const {
  float width = 0;
  bool first = true;
  for (const auto& child : Children()) {
    if (!child->IsShown()) continue;
    width += child->PreferredWidth() + (first ? 0 : spacing_.x);
    first = false;
  }
  return width + padding_.left + padding_.right;
}

float FlowRow::PreferredHeight(float width) const { return Place(width, nullptr); }

float FlowRow::Place(float width, std::vector<Placed>* out) const {
  const float inner = std::max(0.f, width - padding_.left - padding_.right);
  float y = padding_.top;
  bool any = false;
  std::vector<Placed> line;
  float lineWidth = 0, lineHeight = 0;

  // Runs once a line is complete, because alignment needs its full width and vertical centring its
  // tallest child.
  auto finishLine = [&] {
    if (line.empty()) return;
    float shift = 0;
    if (lineAlign_ == LayoutAlign::Center) shift = (inner - lineWidth) / 2;
    if (lineAlign_ == LayoutAlign::End) shift = inner - lineWidth;
    for (auto& placed : line) {
      placed.rect.x += padding_.left + shift;
      placed.rect.y = y + (lineHeight - placed.rect.h) / 2;
      if (out) out->push_back(placed);
    }
    y += lineHeight + spacing_.y;
    any = true;
    line.clear();
    lineWidth = lineHeight = 0;
  };

  for (const auto& child : Children()) {
    if (!child->IsShown()) continue;
    const float w = std::min(child->PreferredWidth(), inner);
    // With 200 inside, spacing 8 and children of 90, 90 and 60, the first two take 188 and the
    // third would reach 256, so it starts a new line. An empty line is never broken.
    if (!line.empty() && lineWidth + spacing_.x + w > inner) finishLine();
    const float x = line.empty() ? 0 : lineWidth + spacing_.x;
    const float h = child->PreferredHeight(w);
    line.push_back({child.get(), {x, 0, w, h}});
    lineWidth = x + w;
    lineHeight = std::max(lineHeight, h);
  }
  finishLine();
  // Takes back the gap added below the last line.
  if (any) y -= spacing_.y;
  return y + padding_.bottom;
}

void FlowRow::LayoutChildren() {
  std::vector<Placed> placed;
  Place(Width(), &placed);
  for (const auto& p : placed) p.child->SetRect(p.rect);
}

}  // namespace pl
