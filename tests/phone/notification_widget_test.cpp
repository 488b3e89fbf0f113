// The banner in the running scene: banner, sound only or nothing, its timers and taps, and
// the relationship notice.
#include "phone/notification_widget.h"

#include <gtest/gtest.h>

#include "phone/chat_window.h"
#include "phone/phone_fixture.h"

namespace pl {
namespace {

using testing::FindAsset;

// Checks what an arriving message raises (a banner, only the chat sound, or nothing) and how
// banners and relationship notices close. Most tests use Arrive, which stores a message in a
// conversation and hands it to the banner, then read the views and the recorded audio and haptics
// calls. Mia's and Leo's queues are emptied at set-up, so no line of theirs can disturb the
// timings. The last test starts Mia's conversation itself and never calls Notify, which covers the
// route through the scene.
class NotificationWidgetTest : public testing::PhoneTest {
 protected:
  void SetUp() override {
    // Goes first, because the lines below reach into the running scene.
    PhoneTest::SetUp();
    // Two different clip names let Sounds() tell which of the two sources played.
    Banner().NotificationSound->SetClip("notification");
    Banner().ChatSound->SetClip("chat");
    // The conversations stay quiet unless a test speaks for them.
    for (const char* asset : {"mia", "leo"}) ChatOf(asset).MessagesQueue.clear();
  }
  NotificationWidget& Banner() const { return scene->Notifications(); }
  // Delivers and hands the message to the banner, as the driver does.
  void Arrive(const std::string& asset, std::string text, const ContentAsset* attachment = nullptr) {
    const Message& message = Deliver(asset, std::move(text), attachment);
    Banner().Notify(ChatOf(asset), message);
  }
  // Lists clips in playing order since the recording began, so a test compares its whole run and
  // not just the latest sound.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> clips;
    for (const auto& call : audio.CallsOf("Play")) clips.push_back(call.clip);
    return clips;
  }
  bool BannerShown() const { return Banner().Banner().IsShown(); }
};

TEST_F(NotificationWidgetTest, AMessageOfAnotherContactSlidesInItsBanner) {
  scene->OpenChat(ActorOf("mia"));
  Arrive("leo", "Hey, it's Leo.");
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(Banner().Name->Text(), "Leo");
  EXPECT_EQ(Banner().Avatar->Picture(), ActorOf("leo").Avatar);
  EXPECT_EQ(Banner().Message->Text(), "Hey, it's Leo.");
  EXPECT_TRUE(Banner().MessageBox->IsShown());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"notification"});
  EXPECT_EQ(haptics.calls, std::vector<std::string>{"pulse 50"});
}

TEST_F(NotificationWidgetTest, LookingAtTheConversationsOnlyPlaysTheChatSound) {
  // Two ways of looking are covered: Mia's own chat on screen, then the bare list when Leo writes.
  scene->OpenChat(ActorOf("mia"));
  Arrive("mia", "On screen");
  ChatView().Hide();  // the contacts list stays, with no chat open
  clock.Seconds(0.1);  // past the vibration's lock
  Arrive("leo", "In the list");
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"chat", "chat"}));
  EXPECT_EQ(haptics.calls, (std::vector<std::string>{"pulse 50", "pulse 50"})) << "a light tap each";
}

TEST_F(NotificationWidgetTest, MessagesWithoutASummaryRaiseNothing) {
  const VideoFrames& concert = *FindAsset(story->lives, "concert");
  // Has to precede the loop, so that the concert arrives as a live already over.
  Progress().SetLiveEnded(concert);
  // The list type is spelled out because the elements are pointers to different asset types, from
  // which a bare braced list could not be deduced.
  for (const ContentAsset* attachment :
       std::initializer_list<const ContentAsset*>{&concert, &ActorOf("zoe"), FindAsset(story->delays, "two_hours"),
                                                  FindAsset(story->chapters, "ch2")})
    Arrive("leo", "", attachment);
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(haptics.calls.empty());
}

TEST_F(NotificationWidgetTest, ThePhotoBannerMarksItsKindAndSoundsOffKeepItSilent) {
  // The setting silences the clip only; the banner still comes.
  Settings().SetSounds(false);
  Arrive("leo", "", FindAsset(story->photos, "beach"));
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(Banner().PhotoBox->IsShown());
  EXPECT_FALSE(Banner().MessageBox->IsShown());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(NotificationWidgetTest, ANewerBannerReplacesTheContentButTheFirstTimerCloses) {
  Arrive("leo", "first");
  clock.Seconds(1);
  Arrive("mia", "second");
  EXPECT_EQ(Banner().Name->Text(), "Mia");
  // Now 1.55 s after the first message and 0.55 s after the second. A timer restarted by the
  // second would keep the banner up until 2.5 s.
  clock.Seconds(0.55);
  // Visible turns false when the banner starts to leave; the view itself is checked as hidden half
  // a second later.
  EXPECT_FALSE(Banner().BannerAnimator->GetBool("Visible")) << "1.5 s after the first";
  clock.Seconds(0.5);
  EXPECT_FALSE(BannerShown());
}

TEST_F(NotificationWidgetTest, ATapOnTheBannerOpensItsChatUnlessPaused) {
  Arrive("leo", "tap me");
  // Leaves time to slide in, yet stays well inside the 1.5 s before the banner closes by itself.
  clock.Seconds(0.5);
  Tap(Banner().Banner());
  ASSERT_NE(ChatView().OpenedChat(), nullptr);
  EXPECT_EQ(&ChatView().OpenedChat()->Actor, &ActorOf("leo"));
  EXPECT_TRUE(Contacts().IsShown());
  EXPECT_FALSE(Banner().BannerAnimator->GetBool("Visible"));

  ChatView().Hide();
  // The list must go too: while it is visible, a message plays the chat sound and raises no banner
  // to tap.
  Contacts().Hide();
  Arrive("mia", "while paused");
  // Raised by hand, so no pausing window lies over the banner, and only after the message, since a
  // paused scene holds new banners back.
  ++scene->PauseCounter();
  clock.Seconds(0.3);
  Tap(Banner().Banner());
  EXPECT_EQ(ChatView().OpenedChat(), nullptr);
  // A tap while paused still dismisses the banner; it just opens no chat.
  EXPECT_FALSE(Banner().BannerAnimator->GetBool("Visible"));
}

TEST_F(NotificationWidgetTest, APausingWindowHoldsBannersBackAndClosesTheOneShown) {
  Arrive("leo", "shown");
  scene->ComingSoon().Present();
  EXPECT_EQ(scene->PauseCount(), 1);
  EXPECT_FALSE(Banner().BannerAnimator->GetBool("Visible"));
  clock.Seconds(1);
  Arrive("mia", "held");
  // The held message must not even fill the banner, so Leo's name is still there.
  EXPECT_EQ(Banner().Name->Text(), "Leo");
  scene->ComingSoon().Close();
  clock.Seconds(0.5);
  EXPECT_EQ(scene->PauseCount(), 0);
}

TEST_F(NotificationWidgetTest, TheRelationshipNoticeShowsTheSignedChangeForTwoSeconds) {
  Banner().FastNotify(ActorOf("mia"), 3);
  EXPECT_TRUE(Banner().FastNotificationBox->IsShown());
  EXPECT_EQ(Banner().FastText->Text(), "Mia will remember that");
  EXPECT_EQ(Banner().FastValue->Text(), "+3");
  EXPECT_EQ(Banner().FastValue->GetColor(), (Color{0, 1, 0, 1}));
  clock.Seconds(1.5);
  // Unlike the banner, the notice restarts its timer: shown again at 1.5 s, it lasts until 3.5 s,
  // so it is up at 3.4 s and gone at 3.6 s.
  Banner().FastNotify(ActorOf("leo"), -2);
  EXPECT_EQ(Banner().FastValue->Text(), "-2");
  EXPECT_EQ(Banner().FastValue->GetColor(), (Color{1, 0, 0, 1}));
  clock.Seconds(1.9);
  EXPECT_TRUE(Banner().FastNotificationBox->IsShown()) << "two seconds after the latest";
  clock.Seconds(0.2);
  EXPECT_FALSE(Banner().FastNotificationBox->IsShown());
}

TEST_F(NotificationWidgetTest, TheConversationsReachTheBannerThroughTheScene) {
  // Set-up emptied Mia's queue, so her first dialogue is started by hand.
  ChatOf("mia").RunNode(ChatOf("mia").currentDialogueGraph->UngroupedDialogues.front());
  ASSERT_TRUE(RunUntil([&] { return BannerShown(); }, 10));
  EXPECT_EQ(Banner().Message->Text(), "Hi!");
  // A relationship node raises the notice.
  Chat& mia = ChatOf("mia");
  // The choice leads the conversation on to the node whose change of 5 is shown as "+5".
  mia.SelectChoice(mia.Choices().front());
  ASSERT_TRUE(RunUntil([&] { return Banner().FastNotificationBox->IsShown(); }, 20));
  EXPECT_EQ(Banner().FastValue->Text(), "+5");
}

}  // namespace
}  // namespace pl
