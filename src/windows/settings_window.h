// SettingsWindow: the player's settings: the language and five switches (sounds, vibration,
// frame-rate limit, fast mode, the home-screen clock), each stored the moment it changes;
// the version line and a reset of the progress, asked first. It reads the settings each time
// it shows and listens to its controls only while shown, after setting them, so opening it
// stores nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dropdown.h"
#include "platform/ui/switch.h"
#include "windows/app_window.h"

namespace pl {

class ConfirmWindow;

class SettingsWindow : public AppWindow {
 public:
  // `version` is the app's version text.
  SettingsWindow(Screen& screen, const PhoneLook& look, ConfirmWindow& confirm, std::string version);

  Dropdown* Locale;
  Switch* Sounds;
  Switch* Vibration;
  Switch* LimitFPS;
  Switch* FastMode;
  Switch* ShowClock;
  Button* ResetProgress;
  Label* GameVersion;

  void LocaleChanged(int newLocaleIndex);
  void OnResetProgress();

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  ConfirmWindow& confirm_;
  std::string version_;
  std::vector<Connection> handlers_;  // attached while shown
  Connection resetTap_;
};

}  // namespace pl
