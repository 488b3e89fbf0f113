// The phone scene's own wiring: what the services raise reaches the windows that show it.
#include "app/phone_scene.h"

#include <gtest/gtest.h>

#include "app/live_watch.h"
#include "phone/phone_fixture.h"
#include "phone/video_message.h"
#include "phone/ui_blur_animator.h"
#include "progress/game_settings.h"

namespace pl {
namespace {

using testing::FindAsset;

// Runs a whole phone scene over the small fixture story and checks that settings, saves, messages
// and streams reach the windows meant to show them. The tests typically act through the session, a
// window or a screen press, advance the manual clock, then read the views. Build() puts a second
// scene over the same store, which is how the wallpaper and resume tests imitate a restart. It
// destroys the first scene, so a reference taken from that one must not be used afterwards, while
// pointers into the story stay good.
class PhoneSceneTest : public testing::PhoneTest {};

// Every text now on screen, from labels and buttons.
std::vector<std::string> VisibleTexts(const Screen& screen) {
  std::vector<std::string> texts;
  for (const Label* label : screen.FindViews<Label>())
    if (label->IsVisible()) texts.push_back(label->Text());
  for (const Button* button : screen.FindViews<Button>())
    if (button->IsVisible()) texts.push_back(button->Text());
  return texts;
}

TEST_F(PhoneSceneTest, ALanguageChangeRewritesEveryFixedWordOnScreenAtOnce) {
  scene->OpenChat(ActorOf("mia"));
  // Emitting the signals directly fills the relationship notice and the coming soon window without
  // playing the story that far; both texts are checked at the end.
  scene->Session().state.OnRelationshipChanged.Emit(ActorOf("mia"), 2);
  scene->Session().driver.OnStoryOver.Emit();
  clock.Frames(2);
  // No frame may pass between the switch and the checks, so every text read below has to be
  // rewritten inside SetLanguage itself and not by a later update.
  const std::int64_t frame = clock.Frame();
  scene->SetLanguage(Language::Russian);
  ASSERT_EQ(clock.Frame(), frame);

  // No word of the engine's table is left in English where Russian reads otherwise.
  const std::vector<std::string> shown = VisibleTexts(GetScreen());
  for (const auto& [key, text] : InterfaceTexts::Defaults()) {
    const std::string english = scene->Session().texts.Record(key).Text;
    // A text that reads the same in both languages cannot show whether it was rewritten.
    if (english == scene->Session().texts.Record(key).Russian) continue;
    // The search is for a substring, so an English phrase left inside a longer label is caught
    // too. The name is filled in first because the relationship notice shows it in place of its
    // placeholder.
    for (const std::string& on : shown)
      EXPECT_EQ(on.find(FormatWithValue(english, "Mia")), std::string::npos) << key << ": " << on;
  }
  EXPECT_EQ(Contacts().Title().Text(), story->ui.Label("contacts.title").Russian);
  EXPECT_EQ(scene->Notifications().FastText->Text(),
            FormatWithValue(story->ui.Label("relationship.notice").Russian, "Mia"));
  EXPECT_EQ(scene->ComingSoon().Description(), story->ui.Label("comingSoon.text").Russian);
}

TEST_F(PhoneSceneTest, EveryWindowOverThePhoneBlursWhatItCovers) {
  const std::vector<ModalWindow*> windows = GetScreen().FindViews<ModalWindow>();
  // Without a minimum, the loop would pass even if the search found no windows at all.
  ASSERT_GE(windows.size(), 2u);
  for (const ModalWindow* window : windows) {
    const auto* blur = window->Backdrop().GetComponent<UIBlurAnimator>();
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(window->Backdrop().IsShown());
    // The animator's size has to have reached the material already, though the test opens no
    // window and runs no frame.
    EXPECT_EQ(window->Backdrop().GetMaterial().GetFloat("_Size"), blur->Size());
    EXPECT_GT(blur->Size(), 0);
  }
}

TEST_F(PhoneSceneTest, TheSavedWallpaperShowsOnTheHomeScreenFromTheStart) {
  const Photo* sunset = FindAsset(story->photos, "sunset");
  ASSERT_NE(sunset, nullptr);
  // The wallpaper goes into the state and from there into the store, which is all that the scene
  // built next shares with this one besides the story.
  Progress().SetStateWallpaper(*sunset);
  Progress().SaveState(0);

  Build();
  EXPECT_EQ(scene->Home().Wallpaper().Picture(), sunset->Image);
}

TEST_F(PhoneSceneTest, ASaveThatFailsShowsOneNoticeUntilASaveSucceedsAgain) {
  const View& notice = *scene->Notifications().SaveProblemBox;
  clock.Frames(2);
  EXPECT_FALSE(notice.IsVisible());
  // While this string is set, a save fails with it as the cause, and the notice must quote that
  // cause.
  store.failFlushesWith = "the preferences file \"p\" could not be written: the disk is full";
  Progress().SaveState(0);
  clock.Frames(1);
  EXPECT_TRUE(notice.IsVisible());
  EXPECT_NE(scene->Notifications().SaveProblemText->Text().find("the disk is full"), std::string::npos);
  // No frame runs before the next check, so the notice has to be rewritten by the language change
  // itself, with the cause kept from the failed save.
  Settings().SetLocale(Language::German);  // the notice follows the language, cause and all
  EXPECT_EQ(scene->Notifications().SaveProblemText->Text(),
            "Der Fortschritt wird nicht gespeichert: " + store.failFlushesWith +
                ". Er bleibt erhalten und wird gespeichert, sobald das möglich ist.");
  // Ending the failure is followed by another save, since it is a successful save that takes the
  // notice away.
  store.failFlushesWith.clear();
  Progress().SaveState(0);
  clock.Frames(1);
  EXPECT_FALSE(notice.IsVisible());
}

// Mia's first node has two lines and a photo; the game stops after the two lines, unread.
TEST_F(PhoneSceneTest, AResumedGameShowsWhatWasDeliveredAsReadAndRingsOnlyForWhatIsNew) {
  ASSERT_TRUE(RunUntil([&] { return ChatOf("mia").Messages.size() == 2; }));
  ASSERT_GT(ChatOf("mia").UnreadCount(), 0);
  Build();
  // Calls recorded before this point belong to the first scene or to the building of the second;
  // clearing them leaves only what the resumed game does.
  audio.Clear();
  haptics.calls.clear();
  // The sound needs a clip for the empty list of Play calls below to mean that nothing rang.
  scene->Notifications().NotificationSound->SetClip("notification");
  clock.Seconds(2.5);  // the scan has run; the photo is still being typed
    for (const char* asset : {"mia", "leo"}) EXPECT_EQ(ChatOf(asset).UnreadCount(), 0) << asset;
  EXPECT_FALSE(scene->Home().Unread().Point->IsVisible());
  EXPECT_FALSE(scene->Notifications().Banner().IsShown());
  EXPECT_TRUE(audio.CallsOf("Play").empty());
  EXPECT_TRUE(haptics.calls.empty());

  // The third message arrives after the restart, so it alone counts as new: one banner, one pulse
  // and an unread count of 1, not 3.
  ASSERT_TRUE(RunUntil([&] { return ChatOf("mia").Messages.size() == 3; }));
  clock.Frames(1);
  EXPECT_TRUE(scene->Notifications().Banner().IsShown()) << "the photo is new";
  EXPECT_EQ(haptics.calls, std::vector<std::string>{"pulse 50"});
  EXPECT_EQ(ChatOf("mia").UnreadCount(), 1);
}

TEST_F(PhoneSceneTest, TheComingSoonWindowOpensOnceWhenTheStoryHasRunOut) {
  // The player: the first reply of every offer, every live stream watched to its end and
  // every chapter announcement closed.
  ChoicePicker picker(PickPolicy::First);
  // One step of the player, run before each look at the window. An open stream takes the whole
  // step. Otherwise offers are answered chat by chat, and the first unended stream found is
  // opened; that return leaves both loops, so no second stream is opened over it.
  auto play = [&] {
    scene->ChapterWindow().ModalWindow->Close();
    if (scene->Live().IsShown()) {
      TapThrough(scene->Live(), picker);
      return;
    }
    for (const auto& chat : Progress().currentState->Chats) {
      // The reply is chosen before the loop over Messages starts, so a message it adds cannot
      // disturb that loop.
      if (chat->CanAnswer()) chat->SelectChoice(chat->Choices().front());
      for (const Message& message : chat->Messages)
        if (const VideoFrames* live = UnendedLive(message)) return scene->OpenLive(*live);
    }
  };
  const ComingSoonWindow& window = scene->ComingSoon();
  ASSERT_TRUE(RunUntil([&] {
    play();
    return window.IsVisible();
  }, 600));
  EXPECT_TRUE(Progress().IsGameOver());
  EXPECT_EQ(window.Description(), story->ui.Label("comingSoon.text").Text);
  // The player's steps have stopped here, so only the scene itself could open the window again
  // during the next 30 seconds.
  GetScreen().PressBack();
  clock.Seconds(30);
  EXPECT_FALSE(window.IsVisible()) << "once per run";
}

TEST_F(PhoneSceneTest, TheConversationsWaitWhileAnAppIsOpen) {
  scene->OpenApp(PhoneApp::Gallery);
  clock.Seconds(10);
  EXPECT_TRUE(ChatOf("leo").Messages.empty());
  GetScreen().PressBack();
  clock.Seconds(0.5);
  // The count must return to 0: a hold left behind by the closed app would keep the conversations
  // waiting.
  EXPECT_EQ(scene->PauseCount(), 0);
  ASSERT_EQ(ChatOf("leo").Messages.size(), 1u) << "delivered once the app has gone";
  EXPECT_EQ(ChatOf("leo").Messages[0].MessageText(), "Hey, it's Leo.");
}

TEST_F(PhoneSceneTest, TheHomeScreenGoesOffUnderTheChatWindowAndComesBackAsItWas) {
  HomeScreen& home = scene->Home();
  clock.Frames(1);
  scene->OpenChat(ActorOf("mia"));
  // The checks fall at about 0.4 and 0.6 seconds, on either side of the half second, so frame
  // rounding cannot decide the result.
  clock.Seconds(0.4);
  EXPECT_TRUE(home.IsShown()) << "half a second first";
  clock.Seconds(0.2);
  EXPECT_FALSE(home.IsShown());
  EXPECT_TRUE(Contacts().IsShown()) << "the chat goes back to the list as it was";

  Deliver("leo", "Are you there?");  // unread while the home screen is off
  ChatView().Hide();
  clock.Frames(1);
  EXPECT_TRUE(home.IsShown());
  Contacts().Hide();
  clock.Seconds(0.2);
  EXPECT_TRUE(home.Unread().Point->IsShown()) << "its unread point polls again";
}

TEST_F(PhoneSceneTest, AVideoBubbleOpensTheVideoWindowWhichHoldsMessagesBackUntilTheBackKeyClosesIt) {
  const VideoFrames& rain = *FindAsset(story->videos, "rain");
  scene->OpenChat(ActorOf("leo"));
  Deliver("leo", "", &rain);
  // Casting to a reference throws when the newest bubble is of another type, so the test fails
  // here and not on a null pointer later.
  auto& bubble = dynamic_cast<VideoMessage&>(*ChatView().Bubbles().back());
  clock.Seconds(0.3);

  // The tap goes through hit-testing at the button's centre, so a view lying over it would take
  // the tap instead.
  Tap(*bubble.ContentTemplate->Button);
  VideoWindow& window = scene->Video();
  EXPECT_TRUE(window.IsVisible());
  // Comparing addresses shows that the player runs the story's own record.
  EXPECT_EQ(window.FramesPlayer->VideoFrames, &rain);
  EXPECT_GT(scene->PauseCount(), 0);
  clock.Seconds(0.5);
  EXPECT_EQ(window.FramesPlayer->CurrentFrame().Picture(), rain.Frames[0]);

  GetScreen().PressBack();
  clock.Frames(2);
  EXPECT_FALSE(window.IsVisible());
  EXPECT_EQ(scene->PauseCount(), 0);
  EXPECT_TRUE(ChatView().IsVisible()) << "the chat stays beneath";
}

TEST_F(PhoneSceneTest, ALiveStreamIsRecordedOnlyWhenWatchedToItsEndAndOnlyOnce) {
  const VideoFrames& concert = *FindAsset(story->lives, "concert");
  auto endedCount = [&] {
    const auto& ended = Progress().currentState->LiveEnded;
    // The list may not exist before the first stream is recorded, which counts as 0. Occurrences
    // are counted, so a stream recorded twice would give 2.
    return ended ? std::count(ended->Items().begin(), ended->Items().end(), concert.Id) : 0;
  };

  scene->OpenLive(concert);
  EXPECT_GT(scene->PauseCount(), 0) << "the conversations wait while the stream is on";
  clock.Seconds(3);
  GetScreen().PressBack();
  clock.Frames(2);
  EXPECT_FALSE(scene->Live().IsVisible());
  EXPECT_EQ(scene->PauseCount(), 0);
  EXPECT_EQ(endedCount(), 0) << "closed mid-stream";

  scene->OpenLive(concert);
  EXPECT_EQ(scene->Live().frameNumber, 0) << "it starts again from the first frame";
  ASSERT_TRUE(WatchLiveToTheEnd());
  EXPECT_EQ(endedCount(), 1);
  scene->OpenLive(concert);
  ASSERT_TRUE(WatchLiveToTheEnd());
  EXPECT_EQ(endedCount(), 1) << "a second viewing changes nothing";
}

}  // namespace
}  // namespace pl
