// The phone scene over the tiny fixture story, on a memory store and a manual clock, with
// approximate text metrics: taps go through the screen's hit-testing.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "app/live_watch.h"
#include "app/phone_scene.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "platform/ui/audio.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "support/manual_clock.h"
#include "support/recording_haptics.h"
#include "support/recording_speech.h"
#include "support/story_fixture.h"
#include "support/test_message.h"

namespace pl::testing {

class PhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    story = LoadFixtureStory("tiny");
    ASSERT_NE(story, nullptr);
    Build();
  }
  void TearDown() override { scene.reset(); }

  // A scene over the same store, as after a restart.
  void Build() {
    scene.reset();
    scene = std::make_unique<PhoneScene>(loop, *story, store, system, PhoneDevices{nullptr, nullptr, &audio, &haptics, &speech});
  }

  // The story at `folder` in place of the current one, with a scene built over it, as after a
  // restart with edited story files. False, with the load errors among the test's failures,
  // when it does not load.
  bool Reload(const std::filesystem::path& folder) {
    scene.reset();  // it runs over the story replaced here
    story = LoadStoryReportingErrors(folder, folder.string());
    if (!story) return false;
    Build();
    return true;
  }

  const Actor& ActorOf(const std::string& asset) const {
    const Actor* actor = story->FindActor(asset);
    EXPECT_NE(actor, nullptr) << asset;
    return *actor;
  }
  Chat& ChatOf(const std::string& asset) { return Progress().GetOrCreateChatWith(ActorOf(asset)); }
  ChatWindow& ChatView() const { return scene->ChatView(); }
  GameState& Progress() const { return scene->Session().state; }
  // The settings of the scene's session, over the test's store: a change outlives a rebuild.
  PlayerSettings& Settings() const { return scene->Session().services.settings; }
  ContactsWindow& Contacts() const { return scene->ContactsList(); }
  Screen& GetScreen() const { return scene->GetScreen(); }

  // Presses and releases at the centre of the view as laid out now; returns the view that
  // took the tap.
  View* Tap(const View& view) {
    Screen& screen = GetScreen();
    screen.Layout();
    const Vec2 at = view.ScreenRect().Center();
    View* target = screen.TapTargetAt(at);
    screen.Tap(at);
    return target;
  }
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    return clock.RunUntil(done, maxSeconds);
  }
  // Plays until the contact's conversation offers replies.
  bool RunUntilAnswerable(const std::string& asset, double maxSeconds = 60) {
    return RunUntil([&] { return ChatOf(asset).CanAnswer(); }, maxSeconds);
  }
  // Taps through the open live stream, taking the first option each time it offers some,
  // until it closes; false when it is still open after `maxSeconds`.
  bool WatchLiveToTheEnd(double maxSeconds = 30) {
    ChoicePicker picker(PickPolicy::First);
    return RunUntil([&] {
      TapThrough(scene->Live(), picker);
      return !scene->Live().IsShown();
    }, maxSeconds);
  }
  // Delivers a message to the contact's conversation at once, as the driver would.
  const Message& Deliver(const std::string& asset, std::string text, const ContentAsset* attachment = nullptr,
                         bool isAnswer = false) {
    Chat& chat = ChatOf(asset);
    return chat.AddMessage(TestMessage(Keep(std::move(text)), attachment, isAnswer));
  }
  // A text kept as long as the test runs, for a message to view.
  std::string_view Keep(std::string text) { return keptTexts.emplace_back(std::move(text)); }
  static Message Read(Message message) {
    message.MarkRead();
    return message;
  }
  std::vector<std::string> BubbleTexts() const;

  std::deque<std::string> keptTexts;
  LogCapture log;
  FrameLoop loop;
  ManualClock clock{loop};
  MemoryPreferencesStore store;
  FixedClockSystem system;
  SilentAudio audio;
  RecordingHaptics haptics;
  RecordingSpeech speech;
  std::unique_ptr<Story> story;
  std::unique_ptr<PhoneScene> scene;
};

template <typename Record>
const Record* FindAsset(const std::deque<Record>& records, std::string_view asset) {
  for (const auto& record : records)
    if (record.assetName == asset) return &record;
  return nullptr;
}

}  // namespace pl::testing
