// The player's settings, read from and written to the preferences store at every access.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/language.h"
#include "progress/unbound_call.h"

namespace pl {

class PreferencesStore;

class GameSettings {
 public:
  // Binds the settings to `store` for as long as it lives; the session holds one. A binding
  // made while another lives stands in for it until it dies. With nothing bound every call
  // logs an error, reads the default and writes nothing.
  class Binding : public ScopedBinding<Binding> {
   public:
    explicit Binding(PreferencesStore& store);

   private:
    friend class GameSettings;
    PreferencesStore& store_;
    // The last stored language text that was no language, said once while it stays.
    std::string lastReported_;
  };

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

  // Accessibility. The text size is a percentage, one of kTextSizes (stored as the number;
  // any other number reads as 100).
  static constexpr int kTextSizes[] = {100, 125, 150, 200};
  static int TextSize();
  static void SetTextSize(int percent);
  static bool ReducedMotion();
  static void SetReducedMotion(bool value);
  static bool HighContrast();
  static void SetHighContrast(bool value);
  static bool SelfVoicing();
  static void SetSelfVoicing(bool value);

 private:
  static Binding* Bound(std::string_view call, std::string_view key);
  // A number setting; `call` names the caller in the error an unbound call logs.
  static std::optional<int> ReadInt(std::string_view call, const std::string& key);
  static void WriteInt(std::string_view call, const std::string& key, int value);
};

}  // namespace pl
