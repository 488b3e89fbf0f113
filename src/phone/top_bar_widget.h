// TopBarWidget: the status bar: the in-game clock at the left, the usual marks at the right.
#pragma once

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace pl {

class GameState;
enum class PlatformKind;

class TopBarWidget : public Panel {
 public:
  // On a mobile platform the bar hides itself: the device shows its own. It shows the clock of
  // `progress`, which outlives it.
  TopBarWidget(Screen& screen, const GameState& progress, PlatformKind platform);

  // Hours without a leading zero and minutes in two digits: 9 hours 5 minutes reads 9:05.
  void SetTime(int hours, int minutes);
  static std::string ClockText(int hours, int minutes);

  Label* Time;
  View* Message;
  View* Battery;
  View* Wifi;

 protected:
  void LayoutChildren() override;

 private:
  Routine Tick();
  const GameState& progress_;
};

}  // namespace pl
