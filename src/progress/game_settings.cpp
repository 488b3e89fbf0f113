// The player's settings as "SETTING_<name>" entries of the preferences store.
#include "progress/game_settings.h"

#include <algorithm>
#include <iterator>

#include "localization/localization_controller.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "progress/unbound_call.h"

namespace pl {
namespace {

std::string KeyOf(const std::string& key) { return "SETTING_" + key; }

}  // namespace

GameSettings::Binding::Binding(PreferencesStore& store) : store_(store) {}

GameSettings::Binding* GameSettings::Bound(std::string_view call, std::string_view key) {
  return Binding::Current(call, key);
}

std::optional<int> GameSettings::ReadInt(std::string_view call, const std::string& key) {
  Binding* bound = Bound(call, key);
  if (!bound) return std::nullopt;
  return bound->store_.GetInt(KeyOf(key));
}

void GameSettings::WriteInt(std::string_view call, const std::string& key, int value) {
  Binding* bound = Bound(call, key);
  if (!bound) return;
  bound->store_.SetInt(KeyOf(key), value);
  bound->store_.Flush();
  Log::Info("saved " + KeyOf(key));
}

bool GameSettings::GetSetting(const std::string& key, bool defaultValue) {
  return ReadInt("GameSettings::GetSetting", key).value_or(defaultValue ? 1 : 0) == 1;
}

void GameSettings::SetSetting(const std::string& key, bool value) {
  WriteInt("GameSettings::SetSetting", key, value ? 1 : 0);
}

Language GameSettings::GetLocale(const std::string& key, Language defaultValue) {
  Binding* bound = Bound("GameSettings::GetLocale", key);
  if (!bound) return defaultValue;
  const auto stored = bound->store_.GetString(KeyOf(key));
  if (!stored) return defaultValue;
  if (const auto language = LanguageFromName(*stored)) return *language;
  // Only an edited or foreign store holds another text; the default language keeps every
  // text readable. Said once per text, as the language is read for every message.
  if (bound->lastReported_ != *stored) {
    bound->lastReported_ = *stored;
    Log::Warning(KeyOf(key) + " holds \"" + *stored + "\", which is no language; using " +
                 std::string(LanguageName(defaultValue)));
  }
  return defaultValue;
}

void GameSettings::SetLocale(const std::string& key, Language value) {
  Binding* bound = Bound("GameSettings::SetLocale", key);
  if (!bound) return;
  bound->store_.SetString(KeyOf(key), std::string(LanguageName(value)));
  bound->store_.Flush();
  LocalizationController::OnChange().Emit();
  Log::Info("saved " + KeyOf(key));
}

Language GameSettings::Locale() {
  return GetLocale("Locale", LocalizationController::GetDefaultLocale());
}
void GameSettings::SetLocale(Language value) { SetLocale("Locale", value); }
bool GameSettings::Sounds() { return GetSetting("Sounds", true); }
void GameSettings::SetSounds(bool value) { SetSetting("Sounds", value); }
bool GameSettings::Vibration() { return GetSetting("Vibration", true); }
void GameSettings::SetVibration(bool value) { SetSetting("Vibration", value); }
bool GameSettings::LimitFPS() { return GetSetting("LimitFPS", false); }
void GameSettings::SetLimitFPS(bool value) { SetSetting("LimitFPS", value); }
bool GameSettings::FastMode() { return GetSetting("FastMode", false); }
void GameSettings::SetFastMode(bool value) { SetSetting("FastMode", value); }
bool GameSettings::ShowClock() { return GetSetting("ShowClock", true); }
void GameSettings::SetShowClock(bool value) { SetSetting("ShowClock", value); }

int GameSettings::TextSize() {
  const int stored = ReadInt("GameSettings::TextSize", "TextSize").value_or(100);
  return std::find(std::begin(kTextSizes), std::end(kTextSizes), stored) != std::end(kTextSizes) ? stored : 100;
}

void GameSettings::SetTextSize(int percent) { WriteInt("GameSettings::SetTextSize", "TextSize", percent); }

bool GameSettings::ReducedMotion() { return GetSetting("ReducedMotion", false); }
void GameSettings::SetReducedMotion(bool value) { SetSetting("ReducedMotion", value); }
bool GameSettings::HighContrast() { return GetSetting("HighContrast", false); }
void GameSettings::SetHighContrast(bool value) { SetSetting("HighContrast", value); }
bool GameSettings::SelfVoicing() { return GetSetting("SelfVoicing", false); }
void GameSettings::SetSelfVoicing(bool value) { SetSetting("SelfVoicing", value); }

}  // namespace pl
