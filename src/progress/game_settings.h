// The player's settings, read from and written to the preferences store at every access:
// `PlayerSettings` over one store, which the session hands to what reads or changes them, and
// the static `GameSettings`, which forwards to the settings bound to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/language.h"
#include "progress/unbound_call.h"

namespace pl {

class PreferencesStore;

class PlayerSettings {
 public:
  explicit PlayerSettings(PreferencesStore& store);
  PlayerSettings(const PlayerSettings&) = delete;
  PlayerSettings& operator=(const PlayerSettings&) = delete;

  bool GetSetting(const std::string& key, bool defaultValue) const;
  void SetSetting(const std::string& key, bool value);
  Language GetLocale(const std::string& key, Language defaultValue) const;
  void SetLocale(const std::string& key, Language value);

  Language Locale() const;
  void SetLocale(Language value);
  bool Sounds() const;
  void SetSounds(bool value);
  bool Vibration() const;
  void SetVibration(bool value);
  bool LimitFPS() const;
  void SetLimitFPS(bool value);
  bool FastMode() const;
  void SetFastMode(bool value);
  bool ShowClock() const;
  void SetShowClock(bool value);

  // Accessibility. The text size is a percentage, one of kTextSizes (stored as the number;
  // any other number reads as 100).
  static constexpr int kTextSizes[] = {100, 125, 150, 200};
  int TextSize() const;
  void SetTextSize(int percent);
  bool ReducedMotion() const;
  void SetReducedMotion(bool value);
  bool HighContrast() const;
  void SetHighContrast(bool value);
  bool SelfVoicing() const;
  void SetSelfVoicing(bool value);

 private:
  friend class GameSettings;
  // Settings over no store, which the static form forwards to with nothing bound: every call
  // logs an error naming the static call, reads the default and writes nothing.
  PlayerSettings() = default;

  // A number setting; `call` names the static caller in the error an unbound call logs.
  std::optional<int> ReadInt(std::string_view call, const std::string& key) const;
  void WriteInt(std::string_view call, const std::string& key, int value);
  // The store, or none, logged as an unbound call of `call`.
  PreferencesStore* Store(std::string_view call, std::string_view key) const;

  PreferencesStore* store_ = nullptr;
  // The last stored language text that was no language, said once while it stays.
  mutable std::string lastReported_;
};

class GameSettings {
 public:
  // Binds the static form to `settings` for as long as it lives; the session holds one. A
  // binding made while another lives stands in for it until it dies. With nothing bound
  // every call logs an error, reads the default and writes nothing.
  class Binding : public ScopedBinding<Binding> {
   public:
    explicit Binding(PlayerSettings& settings);

   private:
    friend class GameSettings;
    PlayerSettings& settings_;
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

  static int TextSize();
  static void SetTextSize(int percent);
  static bool ReducedMotion();
  static void SetReducedMotion(bool value);
  static bool HighContrast();
  static void SetHighContrast(bool value);
  static bool SelfVoicing();
  static void SetSelfVoicing(bool value);

 private:
  // The bound settings, or the stand-in over no store.
  static PlayerSettings& Bound();
};

}  // namespace pl
