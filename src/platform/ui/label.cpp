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
  if (!layout_ || text != text_ || style != style_ || wrapWidth != wrap_ || engine.Scale() != scale_) {
    layout_ = engine.Layout(text, style, wrapWidth);
    scale_ = engine.Scale();
    text_ = text;
    style_ = style;
    wrap_ = wrapWidth;
  }
  return *layout_;
}

Label::Label(Screen& screen, std::string text, float size) : View(screen), text_(std::move(text)) {
  style_.size = size;
}

void Label::SetText(std::string text) { SetField(text_, std::move(text)); }

void Label::SetFontSize(float size) { SetField(style_.size, size); }

void Label::SetBold(bool bold) { SetField(style_.bold, bold); }

void Label::SetColor(Color color) { SetField(color_, color); }

void Label::SetAlign(TextAlign align) { SetField(align_, align); }

void Label::SetVerticalAlign(VerticalAlign align) { SetField(verticalAlign_, align); }

void Label::SetWrap(bool wrap) { SetField(wrap_, wrap); }

void Label::SetAutoHeight(bool autoHeight) { SetField(autoHeight_, autoHeight); }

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
