// Label: text layout cached per width, drawn line by line.
#include "platform/ui/label.h"

#include "platform/ui/screen.h"

namespace pl {

// Holds a single layout, so asking in turn for two widths lays the text out each time. The
// engine's scale is part of the comparison too, so a change of scale makes a new layout. The
// returned reference shows the new content after a later call with other arguments.
const TextLayout& TextCache::Get(TextEngine& engine, const std::string& text,
                                 const TextStyle& style, std::optional<float> width, TextFit fit) const {
  if (!layout_ || text != text_ || style != style_ || width != width_ || fit != fit_ || engine.Scale() != scale_) {
    layout_ = engine.Layout(text, style, width, fit);
    scale_ = engine.Scale();
    text_ = text;
    style_ = style;
    width_ = width;
    fit_ = fit;
  }
  return *layout_;
}

Label::Label(Screen& screen, std::string text, float size) : View(screen), text_(std::move(text)) {
  style_.size = size;
}

// The setters need not clear the caches: TextCache::Get compares the text and style itself.
void Label::SetText(std::string text) { SetField(text_, std::move(text)); }

void Label::SetFontSize(float size) { SetField(style_.size, size); }

void Label::SetBold(bool bold) { SetField(style_.bold, bold); }

void Label::SetFixedSize(bool fixed) { SetField(style_.fixedSize, fixed); }

void Label::SetColor(Color color) { SetField(color_, color); }

void Label::SetAlign(TextAlign align) { SetField(align_, align); }

void Label::SetVerticalAlign(VerticalAlign align) { SetField(verticalAlign_, align); }

void Label::SetWrap(bool wrap) { SetField(wrap_, wrap); }

void Label::SetBreakLongWords(bool breakLongWords) { SetField(breakLongWords_, breakLongWords); }

void Label::SetAutoHeight(bool autoHeight) { SetField(autoHeight_, autoHeight); }

const TextLayout& Label::Layout(float width) const {
  // Breaking long words counts only while wrapping is on.
  const TextFit fit = !wrap_ ? TextFit::Lines : breakLongWords_ ? TextFit::WrapBreakingLongWords : TextFit::Wrap;
  return cache_.Get(GetScreen().Text(), text_, style_, width, fit);
}

// Measuring at a width other than the label's own replaces the cached layout, so the next Draw
// makes it again.
Vec2 Label::Measure(float width) const {
  const TextLayout& layout = Layout(width);
  return {layout.Width(), layout.Height()};
}

float Label::PreferredWidth() const {
  // A cache of its own keeps this unwrapped layout from pushing out the wrapped one that Draw
  // uses.
  return unwrapped_.Get(GetScreen().Text(), text_, style_, std::nullopt).Width();
}

float Label::PreferredHeight(float width) const {
  // Without auto height the current height is the answer, whatever the width.
  return autoHeight_ ? Layout(width).Height() : Height();
}

void Label::LayoutChildren() {
  // The height follows from the width already set, and is fixed before the base class lays out the
  // children.
  if (autoHeight_) SetHeight(Layout(Width()).Height());
  View::LayoutChildren();
}

void Label::Draw(const Painter& painter) const {
  if (text_.empty() || color_.a <= 0) return;
  painter.DrawText(Layout(Width()), style_, {0, 0, Width(), Height()}, align_, verticalAlign_, color_);
}

}  // namespace pl
