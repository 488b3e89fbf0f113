// The settings and their static form: keys, defaults, the debug line, the language event and odd stored values.
#include "progress/game_settings.h"

#include <gtest/gtest.h>

#include "support/event_recorder.h"
#include "localization/localization_controller.h"
#include "platform/core/log.h"
#include "progress_fixture.h"

namespace pl::testing {
namespace {

using GameSettingsTest = ProgressTest;

// No setter runs first, so each value comes from its getter's own fallback. Changing a default in
// the settings therefore has to be matched here.
TEST_F(GameSettingsTest, DefaultsOnAStoreWithoutSettings) {
  EXPECT_TRUE(settings.Sounds());
  EXPECT_TRUE(settings.Vibration());
  EXPECT_TRUE(settings.ShowClock());
  EXPECT_FALSE(settings.LimitFPS());
  EXPECT_FALSE(settings.FastMode());
  EXPECT_EQ(settings.Locale(), Language::English);
  // Settings an older save never stored read as their defaults.
  EXPECT_EQ(settings.TextSize(), 100);
  EXPECT_FALSE(settings.ReducedMotion());
  EXPECT_FALSE(settings.HighContrast());
  EXPECT_FALSE(settings.SelfVoicing());
}

// Each row ties a key suffix to its setter and getter through member pointers. A setter that
// writes under another key, or a getter that reads one, fails in its own row with the key in the
// message.
TEST_F(GameSettingsTest, EachSettingWritesItsOwnKeyFlushesAndSaysSo) {
  struct Case {
    const char* key;
    void (PlayerSettings::*set)(bool);
    bool (PlayerSettings::*get)() const;
  };
  const Case cases[] = {
      {"Sounds", &PlayerSettings::SetSounds, &PlayerSettings::Sounds},
      {"Vibration", &PlayerSettings::SetVibration, &PlayerSettings::Vibration},
      {"LimitFPS", &PlayerSettings::SetLimitFPS, &PlayerSettings::LimitFPS},
      {"FastMode", &PlayerSettings::SetFastMode, &PlayerSettings::FastMode},
      {"ShowClock", &PlayerSettings::SetShowClock, &PlayerSettings::ShowClock},
      {"ReducedMotion", &PlayerSettings::SetReducedMotion, &PlayerSettings::ReducedMotion},
      {"HighContrast", &PlayerSettings::SetHighContrast, &PlayerSettings::HighContrast},
      {"SelfVoicing", &PlayerSettings::SetSelfVoicing, &PlayerSettings::SelfVoicing},
  };
  for (const Case& c : cases) {
    const std::string key = std::string("SETTING_") + c.key;
    // The capture and the flush count are taken anew for each row, because the rows share one
    // store and its counter keeps rising.
    LogCapture log;
    const int flushes = store.flushCount;
    (settings.*c.set)(true);
    // Both values are written because the defaults differ: Sounds would read as true and LimitFPS
    // as false even if nothing had been stored. True is stored as 1 and false as 0.
    EXPECT_EQ(store.GetInt(key), 1) << key;
    EXPECT_TRUE((settings.*c.get)()) << key;
    (settings.*c.set)(false);
    EXPECT_EQ(store.GetInt(key), 0) << key;
    EXPECT_FALSE((settings.*c.get)()) << key;
    // Two setter calls add exactly two flushes, so a write is neither left waiting nor flushed
    // twice.
    EXPECT_EQ(store.flushCount, flushes + 2) << key;
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>(2, "saved " + key)));
  }
}

// Sounds is on by default, so reading 2 or -1 as off shows that an odd stored number is not
// replaced by the default. The text size behaves differently and falls back to 100.
TEST_F(GameSettingsTest, OnlyOneReadsAsOn) {
  for (const int stored : {2, -1, 0}) {
    store.SetInt("SETTING_Sounds", stored);
    EXPECT_FALSE(settings.Sounds()) << stored;
  }
}

TEST_F(GameSettingsTest, TheTextSizeIsStoredAsItsPercentageAndOnlyItsFourStepsRead) {
  for (const int percent : PlayerSettings::kTextSizes) {
    settings.SetTextSize(percent);
    EXPECT_EQ(store.GetInt("SETTING_TextSize"), percent);
    EXPECT_EQ(settings.TextSize(), percent);
  }
  // None of these is an allowed step, not even 175. The value 1 also shows that the store holds
  // the percentage itself and not a position in the list of steps.
  for (const int stored : {0, 1, 175, 400, -100}) {
    store.SetInt("SETTING_TextSize", stored);
    EXPECT_EQ(settings.TextSize(), 100) << stored;
  }
}

TEST_F(GameSettingsTest, SettingTheLanguageStoresItsNameAndFiresOnceEachTime) {
  // The recorder and the log capture have to exist before the first SetLocale, or its event and
  // its log line would be missed.
  EventRecorder<> changes(LocalizationController::OnChange());
  LogCapture log;
  settings.SetLocale(Language::French);
  EXPECT_EQ(store.GetString("SETTING_Locale"), "French");
  EXPECT_EQ(changes.Count(), 1u);
  EXPECT_EQ(settings.Locale(), Language::French);
  // Choosing the language already in use is not skipped: it stores, logs and fires again, so
  // listeners must cope with a change event that changes nothing.
  settings.SetLocale(Language::French);
  EXPECT_EQ(changes.Count(), 2u);
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>(2, "saved SETTING_Locale")));
}

TEST_F(GameSettingsTest, AnUnknownStoredLanguageReadsAsEnglishWithOneWarning) {
  // The name goes straight into the store because SetLocale takes a Language and could not write
  // an unknown one.
  store.SetString("SETTING_Locale", "Klingon");
  LogCapture log;
  EXPECT_EQ(settings.Locale(), Language::English);
  EXPECT_EQ(settings.Locale(), Language::English);
  // Two reads give one warning, since the settings remember the text they have already reported.
  // The Locale getter may be called often without filling the log.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST(GameSettingsUnbound, AfterTheBindingDiesCallsReadDefaultsWriteNothingAndSaySo) {
  MemoryPreferencesStore store;
  {
    PlayerSettings settings(store);
    // The binding is declared after the settings, so it is destroyed first and the static form
    // never points at settings that are gone.
    const GameSettings::Binding binding(settings);
    GameSettings::SetSounds(false);
    EXPECT_EQ(store.GetInt("SETTING_Sounds"), 0) << "the static form writes through the bound settings";
  }
  LogCapture log;
  // The store still holds 0 for Sounds from the block above, so true can only be the default.
  EXPECT_TRUE(GameSettings::Sounds()) << "the default, not the dead binding's store";
  GameSettings::SetVibration(false);
  EXPECT_FALSE(store.GetInt("SETTING_Vibration"));
  // The errors come in call order, one per call, and name the key without its SETTING_ prefix.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "GameSettings::GetSetting(\"Sounds\") was called with nothing bound",
                "GameSettings::SetSetting(\"Vibration\") was called with nothing bound"}));
}

TEST(GameSettingsUnbound, TheSettingsRememberTheTextTheyReportedOnlyWhileTheyLive) {
  MemoryPreferencesStore store;
  store.SetString("SETTING_Locale", "Klingon");
  // Both sessions read the same bad text from one store, but each builds its own PlayerSettings.
  // If the reported text were remembered for the whole process, the second session would log no
  // warning.
  for (int session = 0; session < 2; ++session) {
    PlayerSettings settings(store);
    const GameSettings::Binding binding(settings);
    LogCapture log;
    EXPECT_EQ(GameSettings::Locale(), Language::English);
    EXPECT_EQ(GameSettings::Locale(), Language::English);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << "session " << session;
  }
}

}  // namespace
}  // namespace pl::testing
