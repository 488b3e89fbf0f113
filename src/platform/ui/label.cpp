// Label: text layout cached per width, drawn line by line.
#include "platform/ui/label.h"

#include "platform/ui/screen.h"

namespace pl {

float AlignFactor(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return 0.5f;
    case TextAlign::Right: return 1;
  }
  return 0;
}

const TextLayout& TextCache::Get(TextEngine& engine, const std::string& text,
                                 const TextStyle& style, std::optional<float> wrapWidth) const {
  if (!layout_ || text != text_ || style != style_ || wrapWidth != wrap_) {
    layout_ = engine.Layout(text, style, wrapWidth);
    text_ = text;
    style_ = style;
    wrap_ = wrapWidth;
  }
  return *layout_;
}

Label::Label(Screen& screen, std::string text, float size) : View(screen), text_(std::move(text)) {
  style_.size = size;
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Label::SetFontSize(float size) {
  if (size == style_.size) return;
  style_.size = size;
  Changed();
}

void Label::SetBold(bool bold) {
  if (bold == style_.bold) return;
  style_.bold = bold;
  Changed();
}

void Label::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void Label::SetAlign(TextAlign align) {
  if (align == align_) return;
  align_ = align;
  Changed();
}

void Label::SetVerticalAlign(VerticalAlign align) {
  if (align == verticalAlign_) return;
  verticalAlign_ = align;
  Changed();
}

void Label::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  Changed();
}

void Label::SetAutoHeight(bool autoHeight) {
  if (autoHeight == autoHeight_) return;
  autoHeight_ = autoHeight;
  Changed();
}

const TextLayout& Label::Layout(float width) const {
  return cache_.Get(GetScreen().Text(), text_, style_,
                    wrap_ ? std::optional<float>(width) : std::nullopt);
}

Vec2 Label::Measure(float width) const {
  const TextLayout& layout = Layout(width);
  return {layout.Width(), layout.Height()};
}

float Label::PreferredWidth() const {
  return unwrapped_.Get(GetScreen().Text(), text_, style_, std::nullopt).Width();
}

float Label::PreferredHeight(float width) const {
  return autoHeight_ ? Layout(width).Height() : Height();
}

void Label::LayoutChildren() {
  if (autoHeight_) SetHeight(Layout(Width()).Height());
  View::LayoutChildren();
}

void Label::Draw(const Painter& painter) const {
  if (text_.empty() || color_.a <= 0) return;
  const TextLayout& layout = Layout(Width());
  float top = 0;
  if (verticalAlign_ == VerticalAlign::Middle) top = (Height() - layout.Height()) / 2;
  if (verticalAlign_ == VerticalAlign::Bottom) top = Height() - layout.Height();
  painter.DrawText(layout, style_, {0, top, Width(), layout.Height()}, AlignFactor(align_),
                   color_);
}

}  // namespace pl
