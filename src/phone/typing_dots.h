// TypingDots: the contact's typing bubble, three dots that rise and fade in turn.
#pragma once

#include "platform/ui/panel.h"

namespace pl {

class TypingDots : public Panel {
 public:
  // Steps of the animation per second; the view redraws only when the step changes.
  static constexpr double kStepsPerSecond = 12;

  explicit TypingDots(Screen& screen);

 protected:
  void OnShow() override;
  void Draw(const Painter& painter) const override;

 private:
  Routine Animate();
  long step_ = 0;
};

}  // namespace pl
