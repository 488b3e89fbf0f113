// Button: drawing the icon and text, and the tap.
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace pl {

// Lays out and paints a panel with an optional icon and text, and emits OnClick when tapped.
// TextBox works out the room beside the icon for both measuring and drawing, so the two agree.
// FittedLayout then lays the text out in that box, shrinking the font if a minimum size is set.
// With automatic height on, LayoutChildren first takes the height from the text.
Button::Button(Screen& screen, std::string text)
    : Panel(screen, Color::Rgb(58, 120, 230)), text_(std::move(text)) {
  SetCornerRadius(14);
}

void Button::SetText(std::string text) { SetField(text_, std::move(text)); }

void Button::SetIcon(std::string picture) { SetField(icon_, std::move(picture)); }

void Button::SetUsable(bool usable) { SetField(usable_, usable); }

void Button::SetTextColor(Color color) { SetField(textColor_, color); }

void Button::SetFontSize(float size) { SetField(style_.size, size); }

void Button::SetMinFontSize(float minimum) { SetField(minFontSize_, minimum); }

void Button::SetBold(bool bold) { SetField(style_.bold, bold); }

void Button::SetTextAlign(TextAlign align) { SetField(textAlign_, align); }

void Button::SetPadding(float padding) { SetField(padding_, std::max(0.f, padding)); }

void Button::SetIconSize(float size) { SetField(iconSize_, std::max(0.f, size)); }

void Button::SetIconCircle(bool circle) { SetField(iconCircle_, circle); }

void Button::SetPressedColor(Color color) { SetField(pressedColor_, color); }

void Button::SetUnusableColors(Color background, Color text) {
  SetField(unusableColors_, std::pair{background, text});
}

void Button::SetAutoHeight(bool autoHeight, float minimum) {
  autoHeight_ = autoHeight;
  minHeight_ = minimum;
  Changed();
}

// Without a set size the icon fills the height inside the padding: height 60 and padding 10 give
// 40. It is centred when alone and sits at the left padding beside text.
Rect Button::IconRect() const {
  if (icon_.empty()) return {};
  const float size = iconSize_ > 0 ? iconSize_ : std::max(0.f, Height() - 2 * padding_);
  const float y = (Height() - size) / 2;
  if (text_.empty()) return {(Width() - size) / 2, y, size, size};
  return {padding_, y, size, size};
}

// Takes the size as parameters because PreferredWidth and PreferredHeight ask about sizes the
// button may not have yet.
Rect Button::TextBox(float width, float height) const {
  float left = padding_;
  if (!icon_.empty()) {
    // Keep this size rule the same as in IconRect, or text and icon would overlap. Width 200,
    // padding 10 and icon 40 put the text at 60 with 130 left for it.
    const float size = iconSize_ > 0 ? iconSize_ : std::max(0.f, height - 2 * padding_);
    left += size + padding_;
  }
  // Less room above and below where the padding would leave less than a line.
  const float line = GetScreen().Text().LineHeight(style_);
  // Height 30 with a line of 20 and padding 10 leaves 5 above and below, so the box still holds
  // the whole line.
  const float vertical = std::min(padding_, std::max(0.f, (height - line) / 2));
  return {left, vertical, std::max(0.f, width - left - padding_), std::max(0.f, height - 2 * vertical)};
}

// Passing width 0 is fine: only the box's left edge is used, and that does not depend on the
// width. The text is measured at its full font size, not a shrunk one.
float Button::PreferredWidth() const {
  const float text = text_.empty() ? 0 : GetScreen().Text().Layout(text_, style_).Width();
  const Rect box = TextBox(0, Height());
  return box.x + text + padding_;
}

// Tries the set size, then one unit less each time. From 20 with a minimum of 17 it tries 20, 19,
// 18 and 17, and returns the last even if it does not fit; a minimum of 0 turns shrinking off. The
// size used comes back in `style`, and the caller must draw with it.
const TextLayout& Button::FittedLayout(const Rect& box, TextStyle& style) const {
  style = style_;
  for (;;) {
    const TextLayout& layout = cache_.Get(GetScreen().Text(), text_, style, box.w);
    // Half a unit of slack absorbs rounding. With automatic height the box's height is ignored,
    // since the button grows to the text instead.
    const bool fits = !layout.cut && (autoHeight_ || layout.Height() <= box.h + 0.5f);
    if (fits || style.size - 1 < minFontSize_ || minFontSize_ <= 0) return layout;
    style.size -= 1;
  }
}

float Button::PreferredHeight(float width) const {
  if (!autoHeight_) return Height();
  // The height matters here only because an icon without a set size takes its width from it, which
  // narrows the text.
  const Rect box = TextBox(width, std::max(minHeight_, Height()));
  const float text = cache_.Get(GetScreen().Text(), text_, style_, box.w).Height();
  return std::max(minHeight_, text + 2 * padding_);
}

void Button::LayoutChildren() {
  // Set before the base class runs, so that it lays out against the new height.
  if (autoHeight_) SetHeight(PreferredHeight(Width()));
  View::LayoutChildren();
}

void Button::Draw(const Painter& painter) const {
  // Colours set for the unusable state replace the dimming; without them everything is drawn at
  // half opacity.
  const bool ownUnusableLook = !usable_ && unusableColors_;
  const float dim = usable_ || ownUnusableLook ? 1.f : 0.5f;
  Color background = ownUnusableLook ? unusableColors_->first : GetColor();
  const Color textColor = ownUnusableLook ? unusableColors_->second : textColor_;
  if (GetScreen().PressedView() == this) {
    // Being pressed overrides the background chosen above. The default darkens each channel by a
    // fifth and keeps the alpha: 0.5 becomes 0.4.
    background = pressedColor_ ? *pressedColor_
                               : Color{background.r * 0.8f, background.g * 0.8f,
                                       background.b * 0.8f, background.a};
  }
  const Rect rect{0, 0, Width(), Height()};
  if (background.a > 0)
    painter.FillRect(rect, background.WithAlpha(background.a * dim), EffectiveRadius(rect));
  if (!icon_.empty()) {
    const Rect icon = IconRect();
    // The icon is square, so a radius of half its width makes a circle.
    painter.DrawImage(icon_, icon, Color::White().WithAlpha(dim),
                      iconCircle_ ? icon.w / 2 : 0);
  }
  if (!text_.empty()) {
    const Rect box = TextBox(Width(), Height());
    TextStyle style;
    const TextLayout& layout = FittedLayout(box, style);
    // Beside an icon the text always starts at the left of its box, whatever alignment was set.
    const TextAlign align = icon_.empty() ? textAlign_ : TextAlign::Left;
    painter.DrawText(layout, style, box, align, VerticalAlign::Middle, textColor.WithAlpha(textColor.a * dim));
  }
}

void Button::OnTap(Vec2 /*local*/) { OnClick.Emit(); }

}  // namespace pl
