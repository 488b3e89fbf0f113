// The player's settings as "SETTING_<name>" entries of the preferences store.
#include "progress/game_settings.h"

#include "localization/localization_controller.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "progress/unbound_call.h"

namespace pl {
namespace {

// Keeps each setting as one entry in the bound preferences store, with no copy held in memory. The
// named accessors go through GetSetting and SetSetting, or through GetLocale and SetLocale for the
// language, and each of these asks Bound for the store and builds its entry name here. Reads and
// writes share this prefix, so changing it would orphan the values already stored.
std::string KeyOf(const std::string& key) { return "SETTING_" + key; }

}  // namespace

GameSettings::Binding::Binding(PreferencesStore& store) : store_(store) {}

GameSettings::Binding* GameSettings::Bound(std::string_view call, std::string_view key) {
  return Binding::Current(call, key);
}

bool GameSettings::GetSetting(const std::string& key, bool defaultValue) {
  Binding* bound = Bound("GameSettings::GetSetting", key);
  if (!bound) return defaultValue;
  // Only a stored 1 reads as true: a stored 2 gives false whatever the default, and the default
  // counts only when there is no entry.
  return bound->store_.GetInt(KeyOf(key)).value_or(defaultValue ? 1 : 0) == 1;
}

void GameSettings::SetSetting(const std::string& key, bool value) {
  Binding* bound = Bound("GameSettings::SetSetting", key);
  if (!bound) return;
  bound->store_.SetInt(KeyOf(key), value ? 1 : 0);
  // Flushed at each change, so a setting does not wait for some later save.
  bound->store_.Flush();
  Log::Info("saved " + KeyOf(key));
}

Language GameSettings::GetLocale(const std::string& key, Language defaultValue) {
  Binding* bound = Bound("GameSettings::GetLocale", key);
  if (!bound) return defaultValue;
  const auto stored = bound->store_.GetString(KeyOf(key));
  if (!stored) return defaultValue;
  // The text must be a name that LanguageFromName knows; SetLocale writes it with LanguageName, so
  // the two have to agree.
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
  // Emitted after the write, so a listener that calls Locale() already reads the new language.
  LocalizationController::OnChange().Emit();
  Log::Info("saved " + KeyOf(key));
}

Language GameSettings::Locale() {
  // The default is asked for at each call, and an absent entry is not filled in.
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
