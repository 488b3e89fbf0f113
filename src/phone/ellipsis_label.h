// EllipsisLabel: one line of text that ends in "…" where it does not fit (previews, names).
#pragma once

#include "platform/ui/label.h"

namespace pl {

// The line as drawn at `width`: the text itself when it fits, else its longest start that
// fits with "…" after it. Line breaks count as spaces.
std::string FitWithEllipsis(TextEngine& engine, std::string_view text, const TextStyle& style,
                            float width);

// Text() keeps the whole text; only the drawing is cut. Drawn centred vertically.
class EllipsisLabel : public Label {
 public:
  explicit EllipsisLabel(Screen& screen, std::string text = {}, float size = 24);

  std::string Fitted(float width) const;

 protected:
  void Draw(const Painter& painter) const override;
};

}  // namespace pl
