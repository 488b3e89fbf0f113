// TimeWeatherWidget: the once-a-second update and the weather rules.
#include "phone/time_weather_widget.h"

#include <algorithm>
#include <cmath>

#include "phone/phone_theme.h"
#include "phone/top_bar_widget.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// Shows the in-game time with a temperature and a sun or moon. The constructor starts Tick, which
// reads the game state about once a second and calls SetTime. SetTime writes the clock text and
// derives both the day or night picture and the temperature from the hour alone, then SetWeather
// displays them.
constexpr Color kSunColor = Color::Rgb(255, 204, 64);
constexpr Color kMoonColor = Color::Rgb(220, 226, 255);

}  // namespace

TimeWeatherWidget::TimeWeatherWidget(Screen& screen, const PhoneLook& look, const GameState& progress,
                                     const PlayerSettings& settings)
    : Panel(screen, theme::kWidgetPlate), progress_(progress), settings_(settings) {
  SetCornerRadius(24);
  SetBlocksTaps(false);
  fadeGroup = &AddComponent<FadeGroup>();
  fadeGroup->SetBlocksTaps(false);

  Time = &Add<Label>("", 64);
  Time->SetColor(theme::kWidgetText);
  Time->SetWrap(false);
  // The widget's clock and temperature are already large: like the status bar's they keep
  // their size at every text size.
  Time->SetFixedSize(true);
  Time->SetVerticalAlign(VerticalAlign::Middle);
  Temperature = &Add<Label>("", 30);
  Temperature->SetColor(theme::kWidgetText);
  Temperature->SetWrap(false);
  Temperature->SetFixedSize(true);
  Temperature->SetAlign(TextAlign::Right);
  Temperature->SetVerticalAlign(VerticalAlign::Middle);
  // White pictures (a story may draw its own), tinted warm and cold; without them a glyph.
  auto sky = [this](const std::string& icon, const char* glyph, Color color) -> Image* {
    auto& image = Add<Image>(icon);
    image.SetColor(color);
    image.SetFit(ImageFit::Contain);
    image.SetBlocksTaps(false);
    if (icon.empty()) {
      image.SetColor(Color{0, 0, 0, 0});
      auto& mark = image.Add<Label>(glyph, 44);
      mark.SetColor(color);
      mark.SetFixedSize(true);
      mark.SetAlign(TextAlign::Center);
      mark.SetVerticalAlign(VerticalAlign::Middle);
      mark.FillParent();
    }
    return &image;
  };
  Sun = sky(look.icons.sun, "☀", kSunColor);
  Moon = sky(look.icons.moon, "☾", kMoonColor);
  Moon->Hide();
  StartRoutine(Tick());
}

void TimeWeatherWidget::LayoutChildren() {
  View::LayoutChildren();
  const float h = Height();
  Time->SetRect({26, 0, Width() * 0.55f, h});
  Sun->SetRect({Width() - 196, (h - 64) / 2, 64, 64});
  // Sun and moon share one place because SetWeather shows exactly one of them.
  Moon->SetRect(Sun->GetRect());
  Temperature->SetRect({Width() - 126, 0, 100, h});
}

void TimeWeatherWidget::SetTime(int hours, int minutes) {
  Time->SetText(TopBarWidget::ClockText(hours, minutes));
  // Minutes play no part in the weather: 21:59 still counts as day, and 22:00 brings the moon.
  SetWeather(IsDayHour(hours), TemperatureAt(hours));
}

void TimeWeatherWidget::SetWeather(bool isDay, int temperature) {
  Sun->SetShown(isDay);
  Moon->SetShown(!isDay);
  Temperature->SetText(std::to_string(temperature) + "°C");
}

int TimeWeatherWidget::TemperatureAt(int hours) const {
  return RoundHalfToEven(TemperatureCurve.Evaluate(static_cast<float>(hours)));
}

int TimeWeatherWidget::RoundHalfToEven(float value) {
  // A curve between keys may swing a little past them; what is shown stays a whole number
  // of two digits whatever it holds (and an int conversion of a huge float is undefined).
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -TemperatureKey::kMostCelsius, TemperatureKey::kMostCelsius);
  const float floor = std::floor(value);
  const float rest = value - floor;
  int rounded = static_cast<int>(floor);
  if (rest > 0.5f || (rest == 0.5f && rounded % 2 != 0)) ++rounded;
  return rounded;
}

Curve TimeWeatherWidget::DefaultTemperatureCurve() {
  // Hours 0 and 24 hold the same value, so the temperature does not jump at midnight.
  return Curve({{0, 13}, {5, 11}, {9, 14}, {15, 21}, {19, 18}, {24, 13}});
}

Curve TimeWeatherWidget::CurveOf(const std::vector<TemperatureKey>& keys) {
  if (keys.empty()) return DefaultTemperatureCurve();
  Curve curve;
  for (const TemperatureKey& key : keys) curve.AddKey({key.hour, key.celsius});
  return curve;
}

Routine TimeWeatherWidget::Tick() {
  // The progress service reads its saved record before the first frame.
  co_await NextFrame();
  while (IsShown()) {
    fadeGroup->SetOpacity(settings_.ShowClock() ? 1 : 0);
    SetTime(progress_.GameHours(), progress_.GameMinutes());
    co_await Wait(1.0);
  }
}

}  // namespace pl
