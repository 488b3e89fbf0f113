// FlowRow: children side by side at their preferred widths, wrapping onto further lines
// (photo tiles of a bubble, reply buttons).
#pragma once

#include "platform/ui/panel.h"

namespace pl {

// Hidden children take no room. A child wider than the row is narrowed to it. Each line is
// as high as its tallest child, children are centred in it, and the row's own height follows
// its lines.
class FlowRow : public Panel {
 public:
  explicit FlowRow(Screen& screen, Vec2 spacing = {8, 8}, LayoutAlign lineAlign = LayoutAlign::Start);

  void SetPadding(Insets padding);
  void SetLineAlign(LayoutAlign align);

  // The width of all children on one line, with spacing and padding.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

 protected:
  void LayoutChildren() override;

 private:
  struct Placed {
    View* child;
    Rect rect;
  };
  // Places the shown children in a row of `width`; returns the height used.
  float Place(float width, std::vector<Placed>* out) const;

  Vec2 spacing_;
  LayoutAlign lineAlign_;
  Insets padding_;
};

}  // namespace pl
