// EllipsisLabel: one line of text that ends in "…" where it does not fit (previews, names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/label.h"

namespace pl {

// The fitted line as a one-line layout, fitted again only when the text, the style or the
// width changes: drawing a row must not measure its text over and over.
class EllipsisLine {
 public:
  const TextLayout& Get(TextEngine& engine, const std::string& text, const TextStyle& style,
                        float width) const;

 private:
  mutable std::optional<TextLayout> layout_;
  mutable std::string text_;
  mutable TextStyle style_;
  mutable float width_ = 0;
};

// Text() keeps the whole text; only the drawing is cut. Drawn centred vertically.
class EllipsisLabel : public Label {
 public:
  explicit EllipsisLabel(Screen& screen, std::string text = {}, float size = 24);

 protected:
  void Draw(const Painter& painter) const override;

 private:
  EllipsisLine line_;
};

}  // namespace pl
