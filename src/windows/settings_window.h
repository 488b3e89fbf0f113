// SettingsWindow: the player's settings: the language and five switches (sounds, vibration,
// frame-rate limit, fast mode, the home-screen clock), each stored the moment it changes;
// the accessibility section (text size, reduced motion, high contrast, reading aloud, and
// the keyboard's keys), whose changes the screen takes at once;
// the makers' two pages when the story names them, the version line, a reset of the
// progress, asked first, and a way to quit where the platform has one. It reads the settings each time
// it shows and listens to its controls only while shown, after setting them, so opening it
// stores nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dropdown.h"
#include "platform/ui/switch.h"
#include "windows/app_window.h"
#include "progress/game_services.h"

namespace pl {
class LocalizedUI;
}

namespace pl {

class AppController;
class ConfirmWindow;

class SettingsWindow : public AppWindow {
 public:
  // `version` is the app's version text; `app` opens the makers' pages (none: no link rows).
  SettingsWindow(Screen& screen, const PhoneLook& look, const GameServices& services, ConfirmWindow& confirm, std::string version,
                 AppController* app = nullptr);

  Dropdown* Locale;
  Switch* Sounds;
  Switch* Vibration;
  Switch* LimitFPS;
  Switch* FastMode;
  Switch* ShowClock;
  Button* ResetProgress;
  Button* QuitGame;  // calls ExitGame; shown where that quits (not in a browser)
  Label* GameVersion;
  Button* PatreonButton;  // shown when the story names the page
  Button* ItchButton;
  // Accessibility.
  Dropdown* TextSize;
  Switch* ReducedMotion;
  Switch* HighContrast;
  Switch* SelfVoicing;
  Label* NoSpeechNote;  // under SelfVoicing while there is no speech engine
  Button* ShowKeys;
  // Without a speech engine reading aloud cannot be switched on, and the note says why.
  // Asked each time the window shows: starting an engine takes a moment, which the phone
  // need not spend before anyone looks. Unset: there is none.
  void SetSpeechCheck(std::function<bool()> available) { speechAvailable_ = std::move(available); }
  // The Keys row was pressed.
  Signal<> OnShowKeys;

  void LocaleChanged(int newLocaleIndex);
  void OnResetProgress();

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void ShowSpeechAvailable(bool available);
  std::function<bool()> speechAvailable_;
  ConfirmWindow& confirm_;
  std::string version_;
  LocalizedUI* versionText_ = nullptr;  // "Game Version {0}", the version filled in
  std::vector<Connection> handlers_;  // attached while shown
  Connection resetTap_;
  Connection quitTap_;
  Connection keysTap_;
  std::vector<Connection> linkTaps_;
  const GameServices services_;
};

}  // namespace pl
