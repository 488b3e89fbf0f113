// Painter: a view's own coordinates mapped onto the renderer, with the subtree's opacity.
#include "platform/ui/renderer.h"

#include <algorithm>

namespace pl {

namespace {
// Scales only the alpha: a half-transparent colour (0.5) under a subtree opacity of 0.5 comes out
// at 0.25.
Color Faded(Color color, float opacity) { return color.WithAlpha(color.a * opacity); }
// Lighter than the middle grey in perceived lightness: drawn white under high contrast.
bool IsLight(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f; }
}  // namespace

Color HighContrastText(Color color) {
  return (IsLight(color) ? Color::White() : Color::Black()).WithAlpha(color.a);
}

Color HighContrastPlate(Color color) { return IsLight(color) ? Color::Black() : Color::White(); }

// Scales first, then shifts: with origin (100, 200) and scale 2, the local rectangle {10, 5, 30,
// 40} lands at {120, 210, 60, 80}.
Rect Painter::ToScreen(const Rect& local) const {
  return {origin_.x + local.x * scale_.x, origin_.y + local.y * scale_.y, local.w * scale_.x,
          local.h * scale_.y};
}

void Painter::DrawBlurred(const Rect& local, float radius, Color additive, Color multiply) const {
  // A radius is a single number, so the smaller scale is taken: at scale (2, 1) a radius of 8
  // stays 8.
  renderer_.DrawBlurred(ToScreen(local), radius * std::min(scale_.x, scale_.y), additive,
                        Faded(multiply, opacity_));
}

void Painter::FillRect(const Rect& local, Color color, float cornerRadius) const {
  renderer_.FillRect(ToScreen(local), Faded(color, opacity_),
                     cornerRadius * std::min(scale_.x, scale_.y));
}

void Painter::DrawImage(const std::string& path, const Rect& local, Color tint,
                        float cornerRadius, const Rect& source) const {
  renderer_.DrawImage(path, ToScreen(local), Faded(tint, opacity_),
                      cornerRadius * std::min(scale_.x, scale_.y), source);
}

void Painter::DrawText(const TextLayout& layout, const TextStyle& style, const Rect& room,
                       TextAlign align, VerticalAlign verticalAlign, Color color) const {
  TextStyle scaled = style;
  // The layout was measured at the player's text size but the style was not, so the glyphs are
  // enlarged here to match; fixed-size styles keep theirs.
  if (!style.fixedSize) scaled.size *= text_.scale;
  const Color faded = Faded(text_.highContrast ? HighContrastText(color) : color, opacity_);
  const float factor = AlignFactor(align);
  const float top = room.y + (room.h - layout.Height()) * AlignFactor(verticalAlign);
  float y = top;
  for (const TextLine& line : layout.lines) {
    // An empty line draws neither plate nor glyphs but still moves y down by a line.
    if (!line.text.empty()) {
      const float x = room.x + (room.w - line.width) * factor;
      // Takes the unfaded colour, because FillRect applies the opacity itself.
      if (text_.highContrast) {
        const float pad = kHighContrastPad;
        FillRect({x - pad, y - pad / 2, line.width + 2 * pad, layout.lineHeight + pad}, HighContrastPlate(color), 1);
      }
      const Rect r = ToScreen({x, y, line.width, layout.lineHeight});
      if (faded.a > 0) renderer_.DrawText(line.text, scaled, r.Origin(), faded, scale_.y);
    }
    y += layout.lineHeight;
  }
  // Told after its plates, which lie beneath it.
  const float inkWidth = layout.Width();
  // PlacedText refers to the caller's layout and style, so a backend that keeps the note must copy
  // them; the style is the one passed in, before text scaling.
  renderer_.NoteText({view_, layout, style, ToScreen(room),
                      ToScreen({room.x + (room.w - inkWidth) * factor, top, inkWidth, layout.Height()}), faded});
}

}  // namespace pl
