// TopBarWidget: the clock routine and the decoration.
#include "phone/top_bar_widget.h"

#include "phone/phone_theme.h"
#include "platform/core/system.h"
#include "progress/game_state.h"

namespace pl {

TopBarWidget::TopBarWidget(Screen& screen, const GameState& progress, PlatformKind platform)
    : Panel(screen, theme::kStatusBar), progress_(progress) {
  SetBlocksTaps(false);
  Time = &Add<Label>("", theme::kClockStyle.size);
  Time->SetBold(true);
  Time->SetFixedSize(true);
  Time->SetColor(theme::kStatusText);
  Time->SetWrap(false);
  Time->SetVerticalAlign(VerticalAlign::Middle);
  // Pure decoration: a signal, a wifi mark and a battery, never changed.
  auto decoration = [this](const char* glyph, float size) -> View* {
    auto& label = Add<Label>(glyph, size);
    label.SetColor(theme::kStatusText);
    label.SetVerticalAlign(VerticalAlign::Middle);
    label.SetWrap(false);
    label.SetFixedSize(true);
    return &label;
  };
  Message = decoration("▂▄▆", 12);
  Wifi = decoration("●", 10);
  auto& battery = Add<Panel>(Color{1, 1, 1, 0.9f});
  battery.SetCornerRadius(3);
  battery.SetBlocksTaps(false);
  Battery = &battery;
  if (platform == PlatformKind::Android || platform == PlatformKind::Mobile) Hide();
  StartRoutine(Tick());
}

void TopBarWidget::LayoutChildren() {
  View::LayoutChildren();
  Time->SetRect({16, 0, 120, Height()});
  Message->SetRect({Width() - 108, 0, 40, Height()});
  Wifi->SetRect({Width() - 66, 0, 14, Height()});
  Battery->SetRect({Width() - 44, (Height() - 12) / 2, 26, 12});
}

std::string TopBarWidget::ClockText(int hours, int minutes) {
  // Minutes take two digits, as on any phone: 9:05, never 9:5.
  const std::string tens = minutes >= 0 && minutes < 10 ? "0" : "";
  return std::to_string(hours) + ":" + tens + std::to_string(minutes);
}

void TopBarWidget::SetTime(int hours, int minutes) { Time->SetText(ClockText(hours, minutes)); }

Routine TopBarWidget::Tick() {
  // The progress service reads its saved record before the first frame.
  co_await NextFrame();
  while (IsShown()) {
    SetTime(progress_.GameHours(), progress_.GameMinutes());
    co_await Wait(1.0);
  }
}

}  // namespace pl
