// Painter: a view's own coordinates mapped onto the renderer, with the subtree's opacity.
#include "platform/ui/renderer.h"

#include <algorithm>

namespace pl {

namespace {
// Turns a view's local rectangles, radii and colours into logical screen values and passes them to
// the Renderer. Positions go through ToScreen, and a colour's alpha is multiplied by the subtree's
// opacity: 0.8 under 0.5 is drawn at 0.4.
Color Faded(Color color, float opacity) { return color.WithAlpha(color.a * opacity); }
}  // namespace

Rect Painter::ToScreen(const Rect& local) const {
  return {origin_.x + local.x * scale_.x, origin_.y + local.y * scale_.y, local.w * scale_.x,
          local.h * scale_.y};
}

void Painter::DrawBlurred(const Rect& local, float radius, Color additive, Color multiply) const {
  // Only multiply is faded, since its opacity governs the whole blurred result; fading additive
  // too would count the opacity twice.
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

void Painter::DrawText(const TextLayout& layout, const TextStyle& style, const Rect& box,
                       float align, Color color) const {
  const Color faded = Faded(color, opacity_);
  float y = box.y;
  for (const TextLine& line : layout.lines) {
    if (!line.text.empty()) {
      const float x = box.x + (box.w - line.width) * align;
      const Rect r = ToScreen({x, y, line.width, layout.lineHeight});
      renderer_.DrawText(line.text, style, r.Origin(), faded, scale_.y);
    }
    // Empty lines draw nothing but still take their height, which keeps blank rows in the text.
    y += layout.lineHeight;
  }
}

}  // namespace pl
