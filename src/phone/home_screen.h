// HomeScreen: the wallpaper and the app icons; Messages opens the contacts list, the badge on
// it lights up while any conversation has unread messages.
#pragma once

#include <array>
#include <string>

#include "phone/background.h"
#include "phone/phone_look.h"
#include "phone/time_weather_widget.h"
#include "platform/core/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"
#include "progress/game_services.h"

namespace pl {

enum class PhoneApp { Messages, Gallery, Chapters, Statistics, Storage, Settings };
inline constexpr std::array<PhoneApp, 6> kPhoneApps = {PhoneApp::Messages,   PhoneApp::Gallery,
                                                       PhoneApp::Chapters,   PhoneApp::Statistics,
                                                       PhoneApp::Storage,    PhoneApp::Settings};
// "app.messages", ...: the label key of an app.
std::string AppLabelKey(PhoneApp app);
// The story's icon for an app, or empty: the app then shows its glyph on its tile.
const std::string& IconOf(const PhoneIcons& icons, PhoneApp app);

// UnreadMessagesPoint: a red dot drawn while any conversation has unread messages, checked
// ten times a second while it is visible (again each time it becomes visible: the home screen
// goes off under the chat window).
class UnreadMessagesPoint : public View {
 public:
  // `progress` outlives the dot.
  UnreadMessagesPoint(Screen& screen, const GameState& progress);
  Panel* Point;

 protected:
  void OnShow() override;

 private:
  Routine Poll();
  const GameState& progress_;
  RoutineId poll_ = 0;
};

class HomeScreen : public View {
 public:
  HomeScreen(Screen& screen, const PhoneLook& look, const GameServices& services);

  Background& Wallpaper() const { return *background_; }
  Button& AppButton(PhoneApp app) const { return *buttons_[static_cast<std::size_t>(app)]; }
  Label& AppLabel(PhoneApp app) const { return *labels_[static_cast<std::size_t>(app)]; }
  UnreadMessagesPoint& Unread() const { return *unread_; }
  TimeWeatherWidget& Weather() const { return *weather_; }

  Signal<PhoneApp> OnAppOpened;

 protected:
  void LayoutChildren() override;

 private:
  Background* background_;
  TimeWeatherWidget* weather_;
  Grid* grid_;
  std::array<Button*, 6> buttons_{};
  std::array<Label*, 6> labels_{};
  UnreadMessagesPoint* unread_;
  std::vector<Connection> taps_;
};

}  // namespace pl
