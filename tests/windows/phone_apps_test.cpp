// The whole phone driven through its taps: every app from its icon and back, and a save,
// a reset and a load that bring the chats back where they were.
#include <gtest/gtest.h>

#include "phone/phone_fixture.h"
#include "windows/confirm_window.h"
#include "windows/storage_window.h"

namespace pl {
namespace {

class PhoneAppsTest : public testing::PhoneTest {
 protected:
  View& WindowOf(PhoneApp app) const {
    switch (app) {
      case PhoneApp::Messages: return Contacts();
      case PhoneApp::Gallery: return scene->Gallery();
      case PhoneApp::Chapters: return scene->Chapters();
      case PhoneApp::Statistics: return scene->Statistics();
      case PhoneApp::Storage: return scene->Storage();
      case PhoneApp::Settings: return scene->Settings();
    }
    return Contacts();
  }
  // The phone acts on a restart between frames: a new scene over the same store.
  void Frame() {
    clock.Frames(1);
    if (!system.restartRequested) return;
    system.restartRequested = false;
    Build();
  }
  void TapAndSettle(const View& view) {
    Tap(view);
    for (int i = 0; i < 20; ++i) Frame();
  }
  std::vector<std::string> Delivered(const std::string& asset) {
    std::vector<std::string> texts;
    for (const Message& message : ChatOf(asset).Messages) texts.emplace_back(message.MessageText());
    return texts;
  }
};

TEST_F(PhoneAppsTest, EveryIconOpensItsAppAndTheBackKeyReturnsHome) {
  for (const PhoneApp app : kPhoneApps) {
    TapAndSettle(scene->Home().AppButton(app));
    EXPECT_TRUE(WindowOf(app).IsVisible()) << AppLabelKey(app);
    GetScreen().PressBack();
    clock.Frames(2);
    EXPECT_FALSE(WindowOf(app).IsShown()) << AppLabelKey(app);
    for (const PhoneApp other : kPhoneApps) EXPECT_FALSE(WindowOf(other).IsShown()) << AppLabelKey(other);
  }
}

TEST_F(PhoneAppsTest, SaveResetAndLoadThroughTheStorageAppBringTheChatsBackWhereTheyWere) {
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  ChatOf("mia").SelectChoice(ChatOf("mia").Choices().front());
  clock.Seconds(10);
  const std::vector<std::string> before = Delivered("mia");
  ASSERT_GE(before.size(), 2u);
  const int hours = Progress().GameHours(), minutes = Progress().GameMinutes();
  const std::vector<std::string> gallery = Progress().GalleryOpenedKeys();

  TapAndSettle(scene->Home().AppButton(PhoneApp::Storage));
  TapAndSettle(*scene->Storage().ManualSlots[1]->Save);
  TapAndSettle(*scene->Storage().ResetProgressButton);
  TapAndSettle(scene->Confirmation().ConfirmButton());
  // A new phone on fresh progress: home screen, nothing said yet.
  EXPECT_FALSE(scene->Storage().IsShown());
  EXPECT_TRUE(Delivered("mia").empty());

  TapAndSettle(scene->Home().AppButton(PhoneApp::Storage));
  TapAndSettle(*scene->Storage().ManualSlots[1]->Load);
  // The chat is rebuilt up to the node it stood at, which then runs again as it does at
  // every start: its messages come once more, after their pauses.
  EXPECT_TRUE(RunUntil([&] { return Delivered("mia").size() >= before.size(); }));
  EXPECT_EQ(Delivered("mia"), before);
  EXPECT_EQ(Progress().GameHours(), hours);
  EXPECT_EQ(Progress().GameMinutes(), minutes);
  EXPECT_EQ(Progress().GalleryOpenedKeys(), gallery);
}

}  // namespace
}  // namespace pl
