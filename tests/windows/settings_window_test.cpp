// The settings window: what opening it reads and stores, its handlers and its reset.
#include <gtest/gtest.h>

#include "localization/localization_controller.h"
#include "phone/phone_fixture.h"
#include "support/event_recorder.h"
#include "windows/confirm_window.h"
#include "windows/settings_window.h"

namespace pl {
namespace {

// Opens the settings window in a whole phone scene and follows each change from the control to the
// store and on to the screen, the language or the system. Open shows the window and lets a moment
// pass, taps or direct selections work its controls, and the results are read from the SETTING_
// keys. Build makes a new scene over the same store, so it shows what outlives a scene. Changes to
// the platform, the speech engine or the story are made before Build, so that the new scene starts
// with them.
class SettingsWindowTest : public testing::PhoneTest {
 protected:
  SettingsWindow& Window() const { return scene->Settings(); }
  void Open() {
    scene->OpenApp(PhoneApp::Settings);
    // Runs the frames that follow the opening before a test taps or reads the window.
    clock.Seconds(0.3);
  }
  // Asks whether a key exists, not what it holds: a switch stored as 0 still counts as stored. The
  // locale is kept as a string, so it is looked up apart from the integer keys.
  bool AnySettingStored() const {
    for (const char* key : {"Sounds", "Vibration", "LimitFPS", "FastMode", "ShowClock", "TextSize",
                            "ReducedMotion", "HighContrast", "SelfVoicing"})
      if (store.GetInt(std::string("SETTING_") + key)) return true;
    return store.GetString("SETTING_Locale").has_value();
  }
};

TEST_F(SettingsWindowTest, OpeningOnAFreshInstallationShowsTheDefaultsAndStoresNothing) {
  // Created before Open, so a language change fired by the opening itself would be recorded too.
  testing::EventRecorder<> changes(LocalizationController::OnChange());
  Open();
  EXPECT_EQ(Window().Locale->SelectedName(), "English");
  EXPECT_TRUE(Window().Sounds->IsOn());
  EXPECT_TRUE(Window().Vibration->IsOn());
  EXPECT_FALSE(Window().LimitFPS->IsOn());
  EXPECT_FALSE(Window().FastMode->IsOn());
  EXPECT_TRUE(Window().ShowClock->IsOn());
  EXPECT_EQ(Window().TextSize->SelectedName(), "100");
  EXPECT_FALSE(Window().ReducedMotion->IsOn());
  EXPECT_FALSE(Window().HighContrast->IsOn());
  EXPECT_FALSE(Window().SelfVoicing->IsOn());
  EXPECT_EQ(Window().GameVersion->Text(), "Game Version test");
  // A second showing proves that neither hiding nor filling the controls again writes the defaults
  // back.
  Window().Hide();
  Open();
  EXPECT_FALSE(AnySettingStored());
  EXPECT_TRUE(changes.Empty());
}

TEST_F(SettingsWindowTest, PickingFrenchStoresItFiresOneChangeAndTranslatesTheWindowAtOnce) {
  Open();
  // Created after Open, so the single change counted below can only come from the pick.
  testing::EventRecorder<> changes(LocalizationController::OnChange());
  // Options are found by their English name, while LabelOf gives the text shown to the player.
  Window().Locale->SetSelected(*Window().Locale->IndexOf("French"));
  EXPECT_EQ(store.GetString("SETTING_Locale"), "French");
  EXPECT_EQ(Window().Locale->LabelOf(Window().Locale->Selected()), "Français") << "shown in its own name";
  EXPECT_EQ(changes.Count(), 1u);
  EXPECT_EQ(Window().Title().Text(), scene->Session().texts.Record("settings.title").French);
  EXPECT_EQ(Window().GameVersion->Text(), "Version du jeu test") << "the story's version line, in French at once";
}

TEST_F(SettingsWindowTest, ASwitchStoresItsStateAtOnceAndOnlyWhileTheWindowIsShown) {
  Open();
  Tap(*Window().FastMode);
  EXPECT_EQ(store.GetInt("SETTING_FastMode"), 1);
  Tap(*Window().Sounds);
  EXPECT_EQ(store.GetInt("SETTING_Sounds"), 0);
  Window().Hide();
  // Sets the switch in code, as the window is hidden. An attached handler would turn the stored 1
  // into 0.
  Window().FastMode->SetOn(false);
  EXPECT_EQ(store.GetInt("SETTING_FastMode"), 1) << "handlers are detached while hidden";
}

TEST_F(SettingsWindowTest, TheAccessibilityRowsApplyToTheWholeScreenAtOnce) {
  Open();
  const float rowBefore = Window().Sounds->Parent()->Height();
  Window().TextSize->SetSelected(*Window().TextSize->IndexOf("200"));
  EXPECT_EQ(store.GetInt("SETTING_TextSize"), 200);
  // The stored size is a percentage and the screen takes a factor: 200 becomes 2.
  EXPECT_EQ(GetScreen().GetAccessibility().text.scale, 2.f);
  // No frame has run since the pick, so the layout is run by hand before the new height is
  // measured.
  GetScreen().Layout();
  EXPECT_GT(Window().Sounds->Parent()->Height(), rowBefore) << "the rows grow with their text";
  Tap(*Window().HighContrast);
  Tap(*Window().ReducedMotion);
  EXPECT_TRUE(GetScreen().GetAccessibility().text.highContrast);
  EXPECT_TRUE(GetScreen().ReducedMotion());
  EXPECT_EQ(store.GetInt("SETTING_HighContrast"), 1);

  Build();  // a new scene takes them from the settings
  EXPECT_EQ(GetScreen().GetAccessibility().text.scale, 2.f);
  EXPECT_TRUE(GetScreen().ReducedMotion());
}

TEST_F(SettingsWindowTest, WithoutASpeechEngineReadingAloudIsShownDisabledWithANote) {
  speech.available = false;
  // Counts from zero, so that only requests made by the scene built next are seen.
  speech.asked = 0;
  Build();
  clock.Seconds(5);
  EXPECT_EQ(speech.asked, 0) << "nothing asks for the engine before the settings show";
  Open();
  EXPECT_FALSE(Window().SelfVoicing->IsUsable());
  EXPECT_TRUE(Window().NoSpeechNote->IsVisible());
  Tap(*Window().SelfVoicing);
  // The key must be absent altogether; a stored 0 would mean that the disabled switch had reacted
  // to the tap.
  EXPECT_FALSE(store.GetInt("SETTING_SelfVoicing").has_value());
  speech.available = true;
  Build();
  Open();
  EXPECT_FALSE(Window().NoSpeechNote->IsVisible());
  Tap(*Window().SelfVoicing);
  EXPECT_EQ(store.GetInt("SETTING_SelfVoicing"), 1);
}

TEST_F(SettingsWindowTest, TheKeysShowFromTheirRowAndFromF1Anywhere) {
  Open();
  Tap(*Window().ShowKeys);
  clock.Seconds(0.3);
  EXPECT_TRUE(scene->Keys().IsOpen());
  EXPECT_NE(scene->Keys().Description().find("F1"), std::string::npos);
  // F1 also closes: this press shuts the window that the row opened, and the next one opens it
  // without the settings showing.
  GetScreen().PressKey(Key::F1);
  clock.Seconds(0.3);
  EXPECT_FALSE(scene->Keys().IsVisible());
  Window().Hide();
  GetScreen().PressKey(Key::F1);
  EXPECT_TRUE(scene->Keys().IsOpen());
}

TEST_F(SettingsWindowTest, ResettingAsksFirstThenStartsOverKeepingTheSettings) {
  Settings().SetLocale(Language::German);
  Settings().SetVibration(false);
  Progress().AddContact(ActorOf("zoe"));
  // Puts the contact into the stored game. Without this the new scene would lack Zoe even if the
  // reset had done nothing.
  Progress().SaveState(0);
  Open();
  Tap(*Window().ResetProgress);
  ConfirmWindow& confirm = scene->Confirmation();
  ASSERT_TRUE(confirm.IsOpen());
  clock.Seconds(0.3);
  Tap(confirm.ConfirmButton());
  ASSERT_TRUE(system.restartRequested);
  system.restartRequested = false;
  Build();
  EXPECT_FALSE(Progress().ContactOpened(ActorOf("zoe")));
  EXPECT_EQ(Settings().Locale(), Language::German);
  EXPECT_FALSE(Settings().Vibration());
}

TEST_F(SettingsWindowTest, QuittingIsOfferedWhereTheGameCanQuitAndQuitsAtOnce) {
  for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Web}) {
    system.platform = platform;
    Build();
    Open();
    const bool desktop = platform == PlatformKind::Desktop;
    ASSERT_EQ(Window().QuitGame->IsVisible(), desktop) << "a browser tab is closed by its player";
    if (!desktop) continue;
    EXPECT_EQ(Window().QuitGame->Text(), "Quit game");
    Tap(*Window().QuitGame);
    EXPECT_TRUE(system.quitRequested);
  }
}

TEST_F(SettingsWindowTest, TheMakersPagesShowOnlyWhenTheStoryNamesThemAndOpenInTheBrowser) {
  Open();
  EXPECT_FALSE(Window().PatreonButton->IsVisible());
  EXPECT_FALSE(Window().ItchButton->IsVisible());

  // The story is changed before Build, so the new window finds one link set and the other still
  // missing.
  story->shell.itchLink = "https://example.org/games";
  Build();
  Open();
  EXPECT_FALSE(Window().PatreonButton->IsVisible());
  Tap(*Window().ItchButton);
  ASSERT_EQ(system.launched.size(), 1u);
  // The link is the last element of the launched entry.
  EXPECT_EQ(system.launched[0].back(), "https://example.org/games");
}

}  // namespace
}  // namespace pl
