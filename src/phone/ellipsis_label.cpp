// EllipsisLabel: cutting a line to its width.
#include "phone/ellipsis_label.h"

#include <algorithm>
#include <vector>

#include "platform/ui/screen.h"

namespace pl {

// Draws one line of text cut to the label's width. FitWithEllipsis finds the cut by measuring,
// EllipsisLine keeps the result as a layout, and Draw asks for it at the current width, so new
// text or a new size shows at the next drawing.
EllipsisLabel::EllipsisLabel(Screen& screen, std::string text, float size)
    : Label(screen, std::move(text), size) {
  SetWrap(false);
}

std::string FitWithEllipsis(TextEngine& engine, std::string_view text, const TextStyle& style,
                            float width) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  if (engine.MeasureWidth(line, style) <= width) return line;
  static constexpr const char* kEllipsis = "…";
  // Character starts, so the cut never splits a UTF-8 sequence.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line.size(); i += Utf8SequenceLength(static_cast<unsigned char>(line[i])))
    starts.push_back(i);
  // The most characters that fit: doubling first, so a long text costs measurements of the
  // line's own length, not of the whole text; then bisection.
  const auto fits = [&](std::size_t count) {
    // Counts characters, not bytes; the ellipsis is measured along with them.
    const std::size_t end = count < starts.size() ? starts[count] : line.size();
    return engine.MeasureWidth(line.substr(0, end) + kEllipsis, style) <= width;
  };
  // If 11 of 100 characters fit, doubling stops with low 8 and high 16; bisection then tries 12,
  // 10 and 11 and ends at 11.
  std::size_t low = 0, high = 1;
  while (high < starts.size() && fits(high)) {
    low = high;
    high = std::min(starts.size(), high * 2);
  }
  while (low < high) {
    // Rounds up so that low = mid always advances; rounding down would loop forever at low 3, high
    // 4.
    const std::size_t mid = (low + high + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  // When not even one character fits, low is 0 and the ellipsis stands alone, even if it is wider
  // than the width.
  std::string cut = line.substr(0, low < starts.size() ? starts[low] : line.size());
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + kEllipsis;
}

const TextLayout& EllipsisLine::Get(TextEngine& engine, const std::string& text, const TextStyle& style,
                                    float width) const {
  // The returned reference points into the cache, so a later call with other values overwrites it.
  if (!layout_ || text != text_ || style != style_ || width != width_) {
    TextLayout layout;
    layout.lineHeight = engine.LineHeight(style);
    std::string line = FitWithEllipsis(engine, text, style, width);
    const float lineWidth = engine.MeasureWidth(line, style);
    layout.lines.push_back({std::move(line), lineWidth});
    layout_ = std::move(layout);
    text_ = text;
    style_ = style;
    width_ = width;
  }
  return *layout_;
}

void EllipsisLabel::Draw(const Painter& painter) const {
  if (Text().empty() || GetColor().a <= 0) return;
  const TextLayout& layout = line_.Get(GetScreen().Text(), Text(), Style(), Width());
  const float top = (Height() - layout.lineHeight) / 2;
  painter.DrawText(layout, Style(), {0, top, Width(), layout.lineHeight}, AlignFactor(Align()), GetColor());
}

}  // namespace pl
