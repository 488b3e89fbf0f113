// The player's settings as "SETTING_<name>" entries of the preferences store.
#include "progress/game_settings.h"

#include "localization/localization_controller.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"

namespace pl {
namespace {

PreferencesStore* configuredStore = nullptr;

PreferencesStore& Store() {
  static MemoryPreferencesStore memoryStore;
  return configuredStore ? *configuredStore : memoryStore;
}

std::string KeyOf(const std::string& key) { return "SETTING_" + key; }

}  // namespace

void GameSettings::Configure(PreferencesStore* store) { configuredStore = store; }

bool GameSettings::GetSetting(const std::string& key, bool defaultValue) {
  return Store().GetInt(KeyOf(key)).value_or(defaultValue ? 1 : 0) == 1;
}

void GameSettings::SetSetting(const std::string& key, bool value) {
  Store().SetInt(KeyOf(key), value ? 1 : 0);
  Store().Flush();
  Log::Info("saved " + KeyOf(key));
}

Language GameSettings::GetLocale(const std::string& key, Language defaultValue) {
  const auto stored = Store().GetString(KeyOf(key));
  if (!stored) return defaultValue;
  if (const auto language = LanguageFromName(*stored)) return *language;
  // Only an edited or foreign store holds another text; the default language keeps every
  // text readable. Said once per text, as the language is read for every message.
  static std::string lastReported;
  if (lastReported != *stored) {
    lastReported = *stored;
    Log::Warning(KeyOf(key) + " holds \"" + *stored + "\", which is no language; using " +
                 std::string(LanguageName(defaultValue)));
  }
  return defaultValue;
}

void GameSettings::SetLocale(const std::string& key, Language value) {
  Store().SetString(KeyOf(key), std::string(LanguageName(value)));
  Store().Flush();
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

}  // namespace pl
