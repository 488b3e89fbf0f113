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

// Keeps the player's choices as integers and language names in a preferences store, under prefixed
// keys, with no copy held in memory. Named accessors pair a fixed key with a default and pass
// through the general getters and setters, which get the store from one place that logs when there
// is none. Without a store, reads give the default and writes do nothing. The static calls pass
// through the same path: each looks up the settings bound at that moment, or falls back to an
// instance without a store.
std::string KeyOf(const std::string& key) { return "SETTING_" + key; }

}  // namespace

PlayerSettings::PlayerSettings(PreferencesStore& store) : store_(&store) {}

// Takes the key without its prefix, since it serves only the log. Callers must test the result for
// null before using it.
PreferencesStore* PlayerSettings::Store(std::string_view call, std::string_view key) const {
  if (!store_) LogUnboundCall(call, key);
  return store_;
}

// Empty when there is no store or no number under the key, so each caller adds its own default
// with value_or.
std::optional<int> PlayerSettings::ReadInt(std::string_view call, const std::string& key) const {
  PreferencesStore* store = Store(call, key);
  if (!store) return std::nullopt;
  return store->GetInt(KeyOf(key));
}

void PlayerSettings::WriteInt(std::string_view call, const std::string& key, int value) {
  PreferencesStore* store = Store(call, key);
  if (!store) return;
  store->SetInt(KeyOf(key), value);
  // Flushed after every single change, so that a setting does not wait for a later write to be
  // pushed out.
  store->Flush();
  Log::Info("saved " + KeyOf(key));
}

bool PlayerSettings::GetSetting(const std::string& key, bool defaultValue) const {
  // Only a stored 1 reads as true. A missing entry takes the default, but a stored 2 reads as
  // false even where the default is true.
  return ReadInt("GameSettings::GetSetting", key).value_or(defaultValue ? 1 : 0) == 1;
}

void PlayerSettings::SetSetting(const std::string& key, bool value) {
  WriteInt("GameSettings::SetSetting", key, value ? 1 : 0);
}

Language PlayerSettings::GetLocale(const std::string& key, Language defaultValue) const {
  PreferencesStore* store = Store("GameSettings::GetLocale", key);
  if (!store) return defaultValue;
  // A missing entry is the normal state before a language is chosen, so it gives the default
  // without a warning.
  const auto stored = store->GetString(KeyOf(key));
  if (!stored) return defaultValue;
  if (const auto language = LanguageFromName(*stored)) return *language;
  // Only an edited or foreign store holds another text; the default language keeps every
  // text readable. Said once per text, as the language is read for every message.
  if (lastReported_ != *stored) {
    // Remembered in a mutable member, as this const getter has to note what it has already
    // reported.
    lastReported_ = *stored;
    Log::Warning(KeyOf(key) + " holds \"" + *stored + "\", which is no language; using " +
                 std::string(LanguageName(defaultValue)));
  }
  return defaultValue;
}

void PlayerSettings::SetLocale(const std::string& key, Language value) {
  PreferencesStore* store = Store("GameSettings::SetLocale", key);
  if (!store) return;
  // Stored as the language's name, the form that GetLocale turns back with LanguageFromName.
  store->SetString(KeyOf(key), std::string(LanguageName(value)));
  store->Flush();
  // Sent after the store holds the new name, so a listener that reads Locale gets the new
  // language. Without a store the method has already returned and no event goes out.
  LocalizationController::OnChange().Emit();
  Log::Info("saved " + KeyOf(key));
}

Language PlayerSettings::Locale() const {
  return GetLocale("Locale", LocalizationController::GetDefaultLocale());
}
void PlayerSettings::SetLocale(Language value) { SetLocale("Locale", value); }
// Each getter and its setter must use the same key text. Changing a key leaves the value saved
// under the old one unread, and the default comes back. Sounds, Vibration and ShowClock start on;
// the other switches start off.
bool PlayerSettings::Sounds() const { return GetSetting("Sounds", true); }
void PlayerSettings::SetSounds(bool value) { SetSetting("Sounds", value); }
bool PlayerSettings::Vibration() const { return GetSetting("Vibration", true); }
void PlayerSettings::SetVibration(bool value) { SetSetting("Vibration", value); }
bool PlayerSettings::LimitFPS() const { return GetSetting("LimitFPS", false); }
void PlayerSettings::SetLimitFPS(bool value) { SetSetting("LimitFPS", value); }
bool PlayerSettings::FastMode() const { return GetSetting("FastMode", false); }
void PlayerSettings::SetFastMode(bool value) { SetSetting("FastMode", value); }
bool PlayerSettings::ShowClock() const { return GetSetting("ShowClock", true); }
void PlayerSettings::SetShowClock(bool value) { SetSetting("ShowClock", value); }

int PlayerSettings::TextSize() const {
  const int stored = ReadInt("GameSettings::TextSize", "TextSize").value_or(100);
  // Checked on reading, so a stored 125 comes back as 125 while a stored 130 gives 100.
  return std::find(std::begin(kTextSizes), std::end(kTextSizes), stored) != std::end(kTextSizes) ? stored : 100;
}

// Stores the number as given; the check against kTextSizes is made in TextSize.
void PlayerSettings::SetTextSize(int percent) { WriteInt("GameSettings::SetTextSize", "TextSize", percent); }

bool PlayerSettings::ReducedMotion() const { return GetSetting("ReducedMotion", false); }
void PlayerSettings::SetReducedMotion(bool value) { SetSetting("ReducedMotion", value); }
bool PlayerSettings::HighContrast() const { return GetSetting("HighContrast", false); }
void PlayerSettings::SetHighContrast(bool value) { SetSetting("HighContrast", value); }
bool PlayerSettings::SelfVoicing() const { return GetSetting("SelfVoicing", false); }
void PlayerSettings::SetSelfVoicing(bool value) { SetSetting("SelfVoicing", value); }

// Keeps a reference, so the settings must outlive the binding.
GameSettings::Binding::Binding(PlayerSettings& settings) : settings_(settings) {}

PlayerSettings& GameSettings::Bound() {
  // Built once, at the first call, by the private default constructor that GameSettings reaches as
  // a friend. Its store stays null, which makes its calls log and fall back to defaults.
  static PlayerSettings unbound;
  Binding* bound = Binding::Existing();
  return bound ? bound->settings_ : unbound;
}

// The binding is looked up anew at every call, so one made or ended between two calls counts from
// the next call on. Callers should not expect two calls to reach the same settings across such a
// change.
bool GameSettings::GetSetting(const std::string& key, bool defaultValue) { return Bound().GetSetting(key, defaultValue); }
void GameSettings::SetSetting(const std::string& key, bool value) { Bound().SetSetting(key, value); }
Language GameSettings::GetLocale(const std::string& key, Language defaultValue) {
  return Bound().GetLocale(key, defaultValue);
}
void GameSettings::SetLocale(const std::string& key, Language value) { Bound().SetLocale(key, value); }

// With nothing bound, the named switches are logged under the general call: Sounds appears as
// GameSettings::GetSetting with the key Sounds.
Language GameSettings::Locale() { return Bound().Locale(); }
void GameSettings::SetLocale(Language value) { Bound().SetLocale(value); }
bool GameSettings::Sounds() { return Bound().Sounds(); }
void GameSettings::SetSounds(bool value) { Bound().SetSounds(value); }
bool GameSettings::Vibration() { return Bound().Vibration(); }
void GameSettings::SetVibration(bool value) { Bound().SetVibration(value); }
bool GameSettings::LimitFPS() { return Bound().LimitFPS(); }
void GameSettings::SetLimitFPS(bool value) { Bound().SetLimitFPS(value); }
bool GameSettings::FastMode() { return Bound().FastMode(); }
void GameSettings::SetFastMode(bool value) { Bound().SetFastMode(value); }
bool GameSettings::ShowClock() { return Bound().ShowClock(); }
void GameSettings::SetShowClock(bool value) { Bound().SetShowClock(value); }
int GameSettings::TextSize() { return Bound().TextSize(); }
void GameSettings::SetTextSize(int percent) { Bound().SetTextSize(percent); }
bool GameSettings::ReducedMotion() { return Bound().ReducedMotion(); }
void GameSettings::SetReducedMotion(bool value) { Bound().SetReducedMotion(value); }
bool GameSettings::HighContrast() { return Bound().HighContrast(); }
void GameSettings::SetHighContrast(bool value) { Bound().SetHighContrast(value); }
bool GameSettings::SelfVoicing() { return Bound().SelfVoicing(); }
void GameSettings::SetSelfVoicing(bool value) { Bound().SetSelfVoicing(value); }

}  // namespace pl
