// Panel: filled, rounded rectangles.
#include "platform/ui/panel.h"

#include <algorithm>

namespace pl {

// Fills the view's rectangle with one colour, its corners rounded by the set radius (never below
// 0) or, in circle mode, by half the shorter side: 100 by 40 gives 20. A fully transparent panel
// skips drawing only; tap blocking does not depend on colour.
Panel::Panel(Screen& screen, Color color) : View(screen), color_(color) { SetBlocksTaps(true); }

void Panel::SetColor(Color color) { SetField(color_, color); }

void Panel::SetCornerRadius(float radius) { SetField(cornerRadius_, std::max(0.f, radius)); }

void Panel::SetCircle(bool circle) { SetField(circle_, circle); }

float Panel::EffectiveRadius(const Rect& rect) const {
  return circle_ ? std::min(rect.w, rect.h) / 2 : cornerRadius_;
}

void Panel::Draw(const Painter& painter) const {
  if (color_.a <= 0) return;
  const Rect rect{0, 0, Width(), Height()};
  painter.FillRect(rect, color_, EffectiveRadius(rect));
}

}  // namespace pl
