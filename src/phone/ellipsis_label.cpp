// EllipsisLabel: cutting a line to its width.
#include "phone/ellipsis_label.h"

#include <algorithm>
#include <vector>

#include "platform/ui/screen.h"

namespace pl {

EllipsisLabel::EllipsisLabel(Screen& screen, std::string text, float size)
    : Label(screen, std::move(text), size) {
  SetWrap(false);
}

const TextLayout& EllipsisLine::Get(TextEngine& engine, const std::string& text, const TextStyle& style,
                                    float width) const {
  // An empty layout_ forces the first fit. A later miss replaces the stored layout, so callers
  // must not keep the returned reference.
  if (!layout_ || text != text_ || style != style_ || width != width_) {
    TextLayout layout;
    layout.lineHeight = engine.LineHeight(style);
    std::string line = FitWithEllipsis(engine, text, style, width);
    const float lineWidth = engine.MeasureWidth(line, style);
    // Marks only an ellipsis added by the fitting: "Hello there" shown as "Hello…" is cut, while
    // "Wait…" shown whole is not. It has to be read before the line is moved away below.
    layout.cut = line.ends_with("…") && !text.ends_with("…");
    layout.lines.push_back({std::move(line), lineWidth});
    layout_ = std::move(layout);
    text_ = text;
    style_ = style;
    width_ = width;
  }
  return *layout_;
}

void EllipsisLabel::Draw(const Painter& painter) const {
  // Empty or fully transparent text returns before any fitting or measuring.
  if (Text().empty() || GetColor().a <= 0) return;
  const TextLayout& layout = line_.Get(GetScreen().Text(), Text(), Style(), Width());
  painter.DrawText(layout, Style(), {0, 0, Width(), Height()}, Align(), VerticalAlign::Middle, GetColor());
}

}  // namespace pl
