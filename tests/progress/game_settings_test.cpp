// The settings: keys, defaults, the debug line, the language event and odd stored values.
#include "progress/game_settings.h"

#include <gtest/gtest.h>

#include "support/event_recorder.h"
#include "localization/localization_controller.h"
#include "platform/core/log.h"
#include "progress_fixture.h"

namespace pl::testing {
namespace {

using GameSettingsTest = ProgressTest;

TEST_F(GameSettingsTest, DefaultsOnAStoreWithoutSettings) {
  EXPECT_TRUE(GameSettings::Sounds());
  EXPECT_TRUE(GameSettings::Vibration());
  EXPECT_TRUE(GameSettings::ShowClock());
  EXPECT_FALSE(GameSettings::LimitFPS());
  EXPECT_FALSE(GameSettings::FastMode());
  EXPECT_EQ(GameSettings::Locale(), Language::English);
  // Settings an older save never stored read as their defaults.
  EXPECT_EQ(GameSettings::TextSize(), 100);
  EXPECT_FALSE(GameSettings::ReducedMotion());
  EXPECT_FALSE(GameSettings::HighContrast());
  EXPECT_FALSE(GameSettings::SelfVoicing());
}

TEST_F(GameSettingsTest, EachSettingWritesItsOwnKeyFlushesAndSaysSo) {
  struct Case {
    const char* key;
    void (*set)(bool);
    bool (*get)();
  };
  const Case cases[] = {
      {"Sounds", GameSettings::SetSounds, GameSettings::Sounds},
      {"Vibration", GameSettings::SetVibration, GameSettings::Vibration},
      {"LimitFPS", GameSettings::SetLimitFPS, GameSettings::LimitFPS},
      {"FastMode", GameSettings::SetFastMode, GameSettings::FastMode},
      {"ShowClock", GameSettings::SetShowClock, GameSettings::ShowClock},
      {"ReducedMotion", GameSettings::SetReducedMotion, GameSettings::ReducedMotion},
      {"HighContrast", GameSettings::SetHighContrast, GameSettings::HighContrast},
      {"SelfVoicing", GameSettings::SetSelfVoicing, GameSettings::SelfVoicing},
  };
  for (const Case& c : cases) {
    const std::string key = std::string("SETTING_") + c.key;
    LogCapture log;
    const int flushes = store.flushCount;
    c.set(true);
    EXPECT_EQ(store.GetInt(key), 1) << key;
    EXPECT_TRUE(c.get()) << key;
    c.set(false);
    EXPECT_EQ(store.GetInt(key), 0) << key;
    EXPECT_FALSE(c.get()) << key;
    EXPECT_EQ(store.flushCount, flushes + 2) << key;
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>(2, "saved " + key)));
  }
}

TEST_F(GameSettingsTest, OnlyOneReadsAsOn) {
  for (const int stored : {2, -1, 0}) {
    store.SetInt("SETTING_Sounds", stored);
    EXPECT_FALSE(GameSettings::Sounds()) << stored;
  }
}

TEST_F(GameSettingsTest, TheTextSizeIsStoredAsItsPercentageAndOnlyItsFourStepsRead) {
  for (const int percent : GameSettings::kTextSizes) {
    GameSettings::SetTextSize(percent);
    EXPECT_EQ(store.GetInt("SETTING_TextSize"), percent);
    EXPECT_EQ(GameSettings::TextSize(), percent);
  }
  for (const int stored : {0, 1, 175, 400, -100}) {
    store.SetInt("SETTING_TextSize", stored);
    EXPECT_EQ(GameSettings::TextSize(), 100) << stored;
  }
}

TEST_F(GameSettingsTest, SettingTheLanguageStoresItsNameAndFiresOnceEachTime) {
  EventRecorder<> changes(LocalizationController::OnChange());
  LogCapture log;
  GameSettings::SetLocale(Language::French);
  EXPECT_EQ(store.GetString("SETTING_Locale"), "French");
  EXPECT_EQ(changes.Count(), 1u);
  EXPECT_EQ(GameSettings::Locale(), Language::French);
  GameSettings::SetLocale(Language::French);
  EXPECT_EQ(changes.Count(), 2u);
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>(2, "saved SETTING_Locale")));
}

TEST_F(GameSettingsTest, AnUnknownStoredLanguageReadsAsEnglishWithOneWarning) {
  store.SetString("SETTING_Locale", "Klingon");
  LogCapture log;
  EXPECT_EQ(GameSettings::Locale(), Language::English);
  EXPECT_EQ(GameSettings::Locale(), Language::English);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST(GameSettingsUnbound, AfterTheBindingDiesCallsReadDefaultsWriteNothingAndSaySo) {
  MemoryPreferencesStore store;
  {
    const GameSettings::Binding binding(store);
    GameSettings::SetSounds(false);
  }
  LogCapture log;
  EXPECT_TRUE(GameSettings::Sounds()) << "the default, not the dead binding's store";
  GameSettings::SetVibration(false);
  EXPECT_FALSE(store.GetInt("SETTING_Vibration"));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "GameSettings::GetSetting(\"Sounds\") was called with nothing bound",
                "GameSettings::SetSetting(\"Vibration\") was called with nothing bound"}));
}

TEST(GameSettingsUnbound, ABindingRemembersTheTextItReportedOnlyWhileItLives) {
  MemoryPreferencesStore store;
  store.SetString("SETTING_Locale", "Klingon");
  for (int session = 0; session < 2; ++session) {
    const GameSettings::Binding binding(store);
    LogCapture log;
    EXPECT_EQ(GameSettings::Locale(), Language::English);
    EXPECT_EQ(GameSettings::Locale(), Language::English);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << "session " << session;
  }
}

}  // namespace
}  // namespace pl::testing
