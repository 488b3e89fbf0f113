// Panel: a filled rectangle with rounded corners or a circle (bubbles, badges, backdrops).
#pragma once

#include "platform/ui/view.h"

namespace pl {

class Panel : public View {
 public:
  explicit Panel(Screen& screen, Color color = Color::Clear());

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius);
  // Drawn with fully round ends: a circle on a square, a pill on any other rectangle.
  bool IsCircle() const { return circle_; }
  void SetCircle(bool circle);

 protected:
  void Draw(const Painter& painter) const override;
  // The radius to draw with: a circle's is half the shorter side.
  float EffectiveRadius(const Rect& rect) const;

 private:
  Color color_;
  float cornerRadius_ = 0;
  bool circle_ = false;
};

}  // namespace pl
