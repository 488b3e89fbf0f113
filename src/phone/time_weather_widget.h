// TimeWeatherWidget: the home screen's clock with the weather: the in-game time, the
// temperature of that hour from an authored curve, and a sun by day or a moon by night. The
// ShowClock setting fades it out without stopping it.
#pragma once

#include <string>
#include <vector>

#include "content/story.h"
#include "phone/phone_look.h"
#include "platform/ui/curve.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace pl {

class GameState;
class PlayerSettings;

class TimeWeatherWidget : public Panel {
 public:
  TimeWeatherWidget(Screen& screen, const PhoneLook& look, const GameState& progress, const PlayerSettings& settings);

  // Hours without a leading zero and minutes in two digits, as the status bar: 9:05.
  void SetTime(int hours, int minutes);
  // The sun from 9 to 21 inclusive, the moon otherwise; "{0}°C".
  void SetWeather(bool isDay, int temperature);

  // The curve's value at the whole hour, to the nearest integer, halves to the even one.
  int TemperatureAt(int hours) const;
  static int RoundHalfToEven(float value);
  static bool IsDayHour(int hours) { return hours >= 9 && hours <= 21; }
  // A mild spring day: 11 °C before dawn, 21 °C in the afternoon.
  static Curve DefaultTemperatureCurve();
  // The story's curve (ui.json's temperatureCurve), or the default one when it has none.
  static Curve CurveOf(const std::vector<TemperatureKey>& keys);

  Label* Time;
  Label* Temperature;
  Image* Sun;
  Image* Moon;
  Curve TemperatureCurve = DefaultTemperatureCurve();
  FadeGroup* fadeGroup;

 protected:
  void LayoutChildren() override;

 private:
  Routine Tick();
  const GameState& progress_;
  const PlayerSettings& settings_;
};

}  // namespace pl
