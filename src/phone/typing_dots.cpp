// TypingDots: the animation.
#include "phone/typing_dots.h"

#include <cmath>

#include "phone/phone_theme.h"
#include "platform/ui/screen.h"

namespace pl {

TypingDots::TypingDots(Screen& screen) : Panel(screen, theme::kBubbleLeft) {
  SetCornerRadius(theme::kBubbleRadius);
  SetSize({72, 40});
  SetLayoutAlign(LayoutAlign::Start);
}

void TypingDots::OnShow() { StartRoutine(Animate()); }

Routine TypingDots::Animate() {
  // A routine rather than a per-frame update, so an idle window may sleep between steps.
  while (IsVisible()) {
    step_ = std::lround(Time() * kStepsPerSecond);
    LookChanged();
    co_await Wait(1.0 / kStepsPerSecond);
  }
}

void TypingDots::Draw(const Painter& painter) const {
  Panel::Draw(painter);
  constexpr float kDot = 9, kGap = 7;
  const float left = (Width() - (3 * kDot + 2 * kGap)) / 2;
  // One cycle takes 12 steps; each dot peaks a third of a cycle after the one before.
  for (int i = 0; i < 3; ++i) {
    const double phase = static_cast<double>((step_ + 12 - 4 * i) % 12) / 12.0;
    // With reduced motion the dots hold still, half lit.
    const float lift = GetScreen().ReducedMotion() ? 0.5f
                                                   : static_cast<float>(std::max(0.0, std::sin(phase * 2 * 3.14159265)));
    const Color color = theme::kTypingDot.WithAlpha(0.45f + 0.55f * lift);
    const float x = left + static_cast<float>(i) * (kDot + kGap);
    const float y = (Height() - kDot) / 2 - 4 * lift;
    painter.FillRect({x, y, kDot, kDot}, color, kDot / 2);
  }
}

}  // namespace pl
