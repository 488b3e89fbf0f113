// The player's settings, read from and written to the preferences store at every access.
#pragma once

#include <string>

#include "content/language.h"

namespace pl {

class PreferencesStore;

class GameSettings {
 public:
  static void Configure(PreferencesStore* store);

  static bool GetSetting(const std::string& key, bool defaultValue);
  static void SetSetting(const std::string& key, bool value);
  static Language GetLocale(const std::string& key, Language defaultValue);
  static void SetLocale(const std::string& key, Language value);

  static Language Locale();
  static void SetLocale(Language value);
  static bool Sounds();
  static void SetSounds(bool value);
  static bool Vibration();
  static void SetVibration(bool value);
  static bool LimitFPS();
  static void SetLimitFPS(bool value);
  static bool FastMode();
  static void SetFastMode(bool value);
  static bool ShowClock();
  static void SetShowClock(bool value);
};

}  // namespace pl
