// The chat window in the running scene: history, bubbles, typing indicator, replies and
// the conversation's events.
#include "phone/chat_window.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_story.h"
#include "phone/contact_message.h"
#include "phone/emoji_message.h"
#include "phone/live_message.h"
#include "phone/parent_fitter.h"
#include "phone/phone_fixture.h"
#include "phone/photo_message.h"
#include "phone/text_message.h"
#include "phone/time_message.h"
#include "phone/video_message.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"

namespace pl {
namespace {

using testing::FindAsset;

// Plays the part of the player and of the contact in a running phone scene. A test sets up a
// conversation's history or queue, opens the chat, which builds bubbles from the history and
// subscribes to the conversation, and then delivers messages or taps controls and reads the
// window. New messages reach the open window through the conversation's events. Update, layout and
// fades need frames, so a check on them comes after the clock has been stepped, often through
// Settle.
class ChatWindowTest : public testing::PhoneTest {
 protected:
  void Open(const std::string& asset) { scene->OpenChat(ActorOf(asset)); }
  // The window makes its buttons as soon as there are choices and shows them later, so the two
  // lists differ until an update has run. The order is kept: index 0 is the first choice. The next
  // node replaces the buttons, so fetch the list again instead of holding it.
  std::vector<OptionButton*> VisibleOptions() const {
    std::vector<OptionButton*> shown;
    for (OptionButton* option : ChatView().OptionButtons())
      if (option->IsShown()) shown.push_back(option);
    return shown;
  }
  // A history taller than the chat, so that it can be scrolled up.
  void FillHistory(Chat& chat, int count) {
    // The lines go straight into the stored history, past the queue, so call this before Open,
    // which is when the window turns the history into bubbles.
    for (int i = 1; i <= count; ++i)
      chat.Messages.push_back(Read(Message::ContactLine(Keep("old " + std::to_string(i)))));
  }
  // One frame, then the layout a drawn frame would make.
  void Settle() {
    clock.Frames(1);
    GetScreen().Layout();
  }
};

TEST_F(ChatWindowTest, OpeningRebuildsOnlyTheLastFiftyMessages) {
  Chat& chat = ChatOf("leo");
  chat.MessagesQueue.clear();
  chat.Messages.clear();
  // One message more than the window rebuilds: 51 - 50 leaves out m1, so the bubbles run from m2
  // to m51. Opening marks those fifty as read, which leaves an unread count of 1.
  for (int i = 1; i <= 51; ++i)
    chat.Messages.push_back(Message::ContactLine(Keep("m" + std::to_string(i))));

  Open("leo");

  const std::vector<std::string> texts = BubbleTexts();
  ASSERT_EQ(texts.size(), 50u);
  EXPECT_EQ(texts.front(), "m2");
  EXPECT_EQ(texts.back(), "m51");
  EXPECT_TRUE(chat.Messages.front().Unread()) << "message 1 gets no bubble and stays unread";
  EXPECT_EQ(chat.UnreadCount(), 1);
  // The typing row stays after the last bubble.
  EXPECT_EQ(ChatView().MessageList().Children().back().get(), &ChatView().TypingIndicator());
}

TEST_F(ChatWindowTest, AnEmptyConversationOpensWithTheHeaderAndHiddenReplies) {
  Chat& chat = ChatOf("zoe");  // its first node offers two replies once its lines are out
  // With no lines left to send, the conversation can be answered at once, so the replies wait for
  // nothing but the next frame.
  chat.MessagesQueue.clear();

  Open("zoe");

  EXPECT_TRUE(ChatView().Bubbles().empty());
  EXPECT_EQ(ChatView().ContactHeader().Text(), "Zoe");
  EXPECT_EQ(ChatView().ContactHeader().Icon(), ActorOf("zoe").AvatarRound);
  EXPECT_EQ(ChatView().OptionButtons().size(), 2u);
  EXPECT_TRUE(VisibleOptions().empty()) << "shown by the next frame's update, not before";
  clock.Frames(1);
  EXPECT_EQ(VisibleOptions().size(), 2u);
}

// ---- Bubbles per message -------------------------------------------------------------------

struct BubbleCase {
  std::string name;
  std::string text;
  // Called with the scene's story inside the test body, so a row can name an asset before any
  // story is loaded. Null sends the text alone.
  std::function<const ContentAsset*(const Story&)> attachment;
  bool isAnswer;
  // Checks the bubble made; null: no bubble at all.
  std::function<void(BaseMessage&)> check;
};

// Builds the check for one row: the bubble's class first, then its side, then whatever else the
// row wants to look at. The side and the extra check are captured by value, because the row is run
// long after this call has returned.
template <typename Bubble>
std::function<void(BaseMessage&)> Is(LayoutAlign side, std::function<void(Bubble&)> more = {}) {
  return [side, more](BaseMessage& bubble) {
    auto* typed = dynamic_cast<Bubble*>(&bubble);
    // A failed assertion leaves only this lambda, which is enough to keep the null pointer away
    // from the extra check.
    ASSERT_NE(typed, nullptr) << "a bubble of another kind";
    EXPECT_EQ(bubble.GetLayoutAlign(), side);
    if (more) more(*typed);
  };
}

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test class; TestWithParam would bring in a second copy of that base.
class BubbleTest : public ChatWindowTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(BubbleTest, MessageBecomesItsBubble) {
  const BubbleCase& c = GetParam();
  Open("leo");
  // Opening may already have made bubbles from the contact's history, so the test compares with
  // this count instead of expecting exactly one.
  const std::size_t before = ChatView().Bubbles().size();
  const Message& message = Deliver("leo", c.text, c.attachment ? c.attachment(*story) : nullptr, c.isAnswer);

  EXPECT_FALSE(message.Unread()) << "read whether or not a bubble follows";
  if (!c.check) {
    EXPECT_EQ(ChatView().Bubbles().size(), before);
    return;
  }
  // A rise by exactly one also makes sure that the last bubble, examined below, is the one this
  // message made.
  ASSERT_EQ(ChatView().Bubbles().size(), before + 1);
  c.check(*ChatView().Bubbles().back());
}

const auto kLeftText = Is<TextMessage>(LayoutAlign::Start, [](TextMessage& b) { EXPECT_EQ(b.Text->Text(), "Hi!"); });

INSTANTIATE_TEST_SUITE_P(
    Kinds, BubbleTest,
    ::testing::Values(
        BubbleCase{"TextLeft", "Hi!", nullptr, false, kLeftText},
        BubbleCase{"TextRight", "Yes", nullptr, true, Is<TextMessage>(LayoutAlign::End)},
        BubbleCase{"EmojiLeft", "Emoji Smile", nullptr, false,
                   Is<EmojiMessage>(LayoutAlign::Start,
                                    [](EmojiMessage& b) {
                                      ASSERT_EQ(b.ContentRoot->ChildCount(), 2u);  // the placeholder goes at the end of the frame
                                      // No frame has run since the delivery, so the placeholder is
                                      // still child 0 and the artwork's holder is child 1. A clock
                                      // step before this check would shift the index.
                                      ASSERT_EQ(b.ContentRoot->Child(1).ChildCount(), 1u);
                                      auto* art = dynamic_cast<Image*>(&b.ContentRoot->Child(1).Child(0));
                                      ASSERT_NE(art, nullptr);
                                      EXPECT_NE(art->GetComponent<ParentFitter>(), nullptr);
                                      EXPECT_EQ(art->Picture(), testing::FixturePath("tiny") / "images/emoji_smile_big.png");
                                    })},
        BubbleCase{"EmojiRight", "Emoji Smile", nullptr, true, Is<EmojiMessage>(LayoutAlign::End)},
        // No artwork of that name: the emoji's name stays readable as text.
        BubbleCase{"EmojiWithoutArt", "Emoji Photo", nullptr, false,
                   Is<EmojiMessage>(LayoutAlign::Start,
                                    [](EmojiMessage& b) {
                                      // Here the label itself is child 1, while artwork sits one
                                      // level deeper, inside a holder.
                                      auto* name = dynamic_cast<Label*>(&b.ContentRoot->Child(1));
                                      ASSERT_NE(name, nullptr);
                                      EXPECT_EQ(name->Text(), "Emoji Photo");
                                    })},
        BubbleCase{"ContactCard", "",
                   [](const Story& s) -> const ContentAsset* { return s.FindActor("zoe"); }, false,
                   Is<ContactMessage>(LayoutAlign::Start,
                                      [](ContactMessage& b) {
                                        EXPECT_EQ(b.Control->Text(), "Zoe");
                                        EXPECT_EQ(b.Control->Icon(), testing::FixturePath("tiny") / "images/zoe.png");
                                      })},
        BubbleCase{"TimeSkip", "",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.delays, "next_morning"); },
                   false,
                   Is<TimeMessage>(LayoutAlign::Center,
                                   [](TimeMessage& b) { EXPECT_EQ(b.Text->Text(), "Next morning"); })},
        BubbleCase{"PhotoPair", "",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.photoGroups, "pair1"); },
                   false,
                   Is<PhotoMessage>(LayoutAlign::Start,
                                    [](PhotoMessage& b) {
                                      ASSERT_EQ(b.PhotoRoot->ChildCount(), 2u);
                                      // The template serves as the first tile of the pair instead
                                      // of staying hidden as a pattern, so it shows the first
                                      // photo; the second tile is the other child.
                                      EXPECT_EQ(b.ContentTemplate->Photo->Picture(), testing::FixturePath("tiny") / "images/sunset.png");
                                    })},
        BubbleCase{"PlayerPhoto", "Emoji Photo",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.playerPhotos, "selfie_send"); },
                   true,
                   Is<PhotoMessage>(LayoutAlign::End,
                                    [](PhotoMessage& b) {
                                      EXPECT_EQ(b.ContentTemplate->Photo->Picture(), testing::FixturePath("tiny") / "images/selfie.png");
                                    })},
        BubbleCase{"PlayerPhotoOtherText", "Here",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.playerPhotos, "selfie_send"); },
                   true, nullptr},
        BubbleCase{"Video", "",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.videos, "rain"); }, false,
                   Is<VideoMessage>(LayoutAlign::Start)},
        BubbleCase{"Live", "",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.lives, "concert"); }, false,
                   Is<LiveMessage>(LayoutAlign::Start)},
        BubbleCase{"Chapter", "",
                   [](const Story& s) -> const ContentAsset* { return FindAsset(s.chapters, "ch2"); }, false,
                   nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChatWindowTest, NoBubbleLeavesTheTypingTimerAlone) {
  Open("leo");
  const double before = ChatView().NotTypingUntil();
  // Time has to pass before the delivery: a timer set anew from the current time would then differ
  // from the value noted above.
  clock.Seconds(1);
  Deliver("leo", "", FindAsset(story->chapters, "ch2"));
  EXPECT_EQ(ChatView().NotTypingUntil(), before);
}

TEST_F(ChatWindowTest, BubblesFadeInOverAFifthOfASecond) {
  Open("leo");
  Deliver("leo", "Hi!");
  BaseMessage& bubble = *ChatView().Bubbles().back();
  ASSERT_NE(bubble.GetComponent<FadeGroup>(), nullptr);
  EXPECT_LT(bubble.GetComponent<FadeGroup>()->Opacity(), 0.1f);
  // Half of the 0.2 s fade gives 0.1 / 0.2 = 0.5. The next step brings the total to 0.22 s, just
  // past the end, where the fade component is taken off the bubble.
  clock.Seconds(0.1);
  EXPECT_NEAR(bubble.GetComponent<FadeGroup>()->Opacity(), 0.5f, 0.1f);
  clock.Seconds(0.12);
  EXPECT_EQ(bubble.GetComponent<FadeGroup>(), nullptr) << "removed once opaque";
}

// ---- Typing indicator ----------------------------------------------------------------------

class TypingTest : public ChatWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TypingTest, HeldBackAfterEachBubbleThenShownOnlyBeforeText) {
  const bool fast = GetParam();
  Settings().SetFastMode(fast);
  // The checks stand 0.05 s on either side of this time: at normal pace the dots are still hidden
  // 1.45 s after the bubble and back at 1.55 s, in fast mode at 0.45 s and 0.55 s.
  const double hold = fast ? 0.5 : 1.5;
  Open("mia");  // queued: "Hi!", "Did you get my photo?", the photo
  const View& typing = ChatView().TypingDotsView();
  clock.Frames(1);
  EXPECT_TRUE(typing.IsShown()) << "no bubble yet holds it back";

  // RunUntil returns as soon as the first bubble is there, so the hold is measured from its
  // arrival.
  ASSERT_TRUE(RunUntil([&] { return ChatView().Bubbles().size() == 1; }));
  EXPECT_FALSE(typing.IsShown());
  clock.Seconds(hold - 0.05);
  EXPECT_FALSE(typing.IsShown()) << "still held back";
  clock.Seconds(0.1);
  EXPECT_TRUE(typing.IsShown()) << "the next queued message is text";
  EXPECT_EQ(ChatView().Status().Text(), "typing…");

  ASSERT_TRUE(RunUntil([&] { return ChatView().Bubbles().size() == 2; }));
  // Half a second beyond the hold, so the timer no longer hides the dots and only the kind of the
  // next message can.
  clock.Seconds(hold + 0.5);
  EXPECT_FALSE(typing.IsShown()) << "the next queued message is a photo";
  EXPECT_EQ(ChatView().MessageList().Children().back().get(), &ChatView().TypingIndicator());
}

INSTANTIATE_TEST_SUITE_P(Pace, TypingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Normal"; });

// ---- Replies -------------------------------------------------------------------------------

TEST_F(ChatWindowTest, RepliesShowOnlyWhenTheConversationCanAnswer) {
  Open("mia");
  ASSERT_EQ(ChatView().OptionButtons().size(), 2u);
  // While the contact has anything queued, no reply is visible.
  while (ChatOf("mia").IsActorPrepareMessage()) {
    // The buttons exist during this whole wait, as the count above shows; what is checked is that
    // they stay hidden.
    EXPECT_TRUE(VisibleOptions().empty());
    clock.Frames(10);
  }
  // The queue may have run empty on the last frame of the loop, so the window gets one more update
  // to show its replies.
  clock.Frames(1);
  const auto shown = VisibleOptions();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->Control->Text(), "Yes");
  EXPECT_EQ(shown[1]->Control->Icon(), story->emojiLibrary.FindPreview("Emoji Smile")->path)
      << "an emoji reply shows its preview";
  EXPECT_TRUE(shown[1]->Control->Text().empty());
}

TEST_F(ChatWindowTest, ATappedReplyAnswersOnceWithTheSoundAndARightBubble) {
  Open("mia");
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  clock.Frames(1);
  // Forgets the sounds played while the conversation ran up to its question, so that the count
  // below covers the reply alone.
  audio.Clear();
  // The same button is tapped twice through this pointer, which holds because the buttons stay
  // until the next node runs.
  OptionButton* yes = VisibleOptions().at(0);
  EXPECT_EQ(Tap(*yes->Control), yes->Control);
  // A second tap before the next node runs must not answer again.
  Tap(*yes->Control);

  Chat& chat = ChatOf("mia");
  ASSERT_TRUE(chat.Messages.back().IsAnswer());
  EXPECT_EQ(std::count_if(chat.Messages.begin(), chat.Messages.end(), [](const Message& m) { return m.IsAnswer(); }), 1);
  EXPECT_EQ(audio.CallsOf("Play").size(), 1u);
  EXPECT_EQ(audio.CallsOf("Play")[0].clip, "");  // the tiny story has no answer sound
  auto* bubble = dynamic_cast<TextMessage*>(ChatView().Bubbles().back());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->Text->Text(), "Yes");
  EXPECT_EQ(bubble->GetLayoutAlign(), LayoutAlign::End);
  // The next node replaces the choices, and with them the buttons.
  ASSERT_TRUE(RunUntil([&] { return ChatView().OptionButtons().empty(); }, 5));
}

TEST_F(ChatWindowTest, NoAnswerSoundWhenSoundsAreOff) {
  Settings().SetSounds(false);
  Open("mia");
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  clock.Frames(1);
  audio.Clear();
  // The second reply is the emoji one. Its message carries the emoji's name as text and becomes an
  // emoji bubble, and turning sounds off must not stop the answer itself.
  Tap(*VisibleOptions().at(1)->Control);
  EXPECT_TRUE(audio.CallsOf("Play").empty());
  EXPECT_EQ(ChatOf("mia").Messages.back().MessageText(), "Emoji Smile");
  EXPECT_NE(dynamic_cast<EmojiMessage*>(ChatView().Bubbles().back()), nullptr);
}

// ---- Following new messages ---------------------------------------------------------------

TEST_F(ChatWindowTest, MessagesWhileScrolledUpRaiseACountingPillThatLeadsDown) {
  Chat& chat = ChatOf("leo");
  // An emptied queue keeps leo from sending lines of his own, which would upset the exact counts
  // below.
  chat.MessagesQueue.clear();
  FillHistory(chat, 40);
  Open("leo");
  Settle();
  ScrollView& scroll = ChatView().Scroll();
  ASSERT_GT(scroll.MaxScrollOffset(), 0.f);
  // The two scroll values run in opposite directions: NormalizedPosition is 0 at the bottom, at
  // the newest message, while ScrollOffset is 0 at the top, at the oldest bubble.
  EXPECT_EQ(scroll.NormalizedPosition(), 0.f);

  // At the bottom the chat follows and shows no pill.
  Deliver("leo", "seen");
  Settle();
  EXPECT_EQ(scroll.NormalizedPosition(), 0.f);
  EXPECT_FALSE(ChatView().NewMessagesPill().IsShown());

  scroll.ScrollToTop();
  Settle();
  // Both messages arrive before the next frame, so the pill has to count messages and not updates.
  Deliver("leo", "one");
  Deliver("leo", "two");
  Settle();
  EXPECT_EQ(scroll.ScrollOffset(), 0.f) << "the place being read is kept";
  ASSERT_TRUE(ChatView().NewMessagesPill().IsShown());
  EXPECT_EQ(ChatView().NewMessagesCount(), 2);

  // Tap returns the control it hit, so this also proves that the pill lies on top where the finger
  // lands.
  EXPECT_EQ(Tap(ChatView().NewMessagesPill()), &ChatView().NewMessagesPill());
  Settle();
  EXPECT_EQ(scroll.NormalizedPosition(), 0.f);
  EXPECT_FALSE(ChatView().NewMessagesPill().IsShown());
  EXPECT_EQ(ChatView().NewMessagesCount(), 0);

  // Scrolling down by hand to the bottom puts the pill away as well, and a new one counts anew.
  scroll.ScrollToTop();
  Settle();
  Deliver("leo", "three");
  Settle();
  ASSERT_TRUE(ChatView().NewMessagesPill().IsShown());
  // One and not three: reaching the bottom has set the count of the earlier two back to zero.
  EXPECT_EQ(ChatView().NewMessagesCount(), 1);
  // A negative amount turns the wheel towards the newest message, and this one is large enough to
  // reach the end of the list.
  GetScreen().Wheel(scroll.ScreenRect().Center(), -1000);
  Settle();
  EXPECT_FALSE(ChatView().NewMessagesPill().IsShown());
  Deliver("leo", "four");
  Settle();
  EXPECT_EQ(scroll.NormalizedPosition(), 0.f) << "back at the bottom, the chat follows again";
}

TEST_F(ChatWindowTest, SendingAReplyScrollsAScrolledUpChatToTheBottom) {
  // The queue is left alone here, unlike in the test above, because mia's own lines must run out
  // before her replies appear.
  FillHistory(ChatOf("mia"), 40);
  Open("mia");
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  Settle();
  ScrollView& scroll = ChatView().Scroll();
  scroll.ScrollToTop();
  Settle();
  // Raises the pill first, so that the reply has two things to do: scroll to the bottom and put
  // the pill away.
  Deliver("mia", "while away");
  Settle();
  ASSERT_TRUE(ChatView().NewMessagesPill().IsShown());

  Tap(*VisibleOptions().at(0)->Control);
  Settle();
  ASSERT_TRUE(ChatOf("mia").Messages.back().IsAnswer());
  EXPECT_EQ(scroll.NormalizedPosition(), 0.f);
  // In a chat too short to scroll, the top and the bottom would be the same place; an offset above
  // 0 shows that the view really moved.
  EXPECT_GT(scroll.ScrollOffset(), 0.f);
  EXPECT_FALSE(ChatView().NewMessagesPill().IsShown());
}

// ---- Events --------------------------------------------------------------------------------

TEST_F(ChatWindowTest, OpeningTheSameContactTwiceKeepsOneSubscription) {
  Chat& chat = ChatOf("leo");
  // Taken before the first opening, so that the expected counts are relative to any handlers that
  // are already there.
  const std::size_t listeners = chat.OnAddMessage.HandlerCount();
  Open("leo");
  Open("leo");
  EXPECT_EQ(chat.OnAddMessage.HandlerCount(), listeners + 1);
  // Compared with the count taken from OnAddMessage, so this line relies on both events having
  // equally many handlers before the chat opens.
  EXPECT_EQ(chat.OnChoicesUpdated.HandlerCount(), listeners + 1);
  const std::size_t before = ChatView().Bubbles().size();
  Deliver("leo", "once");
  // A second subscription would show up here as two bubbles for one message.
  EXPECT_EQ(ChatView().Bubbles().size(), before + 1);
}

TEST_F(ChatWindowTest, SwitchingAndHidingReleaseTheConversation) {
  Chat& leo = ChatOf("leo");
  Chat& mia = ChatOf("mia");
  const std::size_t listeners = leo.OnAddMessage.HandlerCount();
  Open("leo");
  Open("mia");
  EXPECT_EQ(leo.OnAddMessage.HandlerCount(), listeners);
  EXPECT_EQ(ChatView().OpenedChat(), &mia);
  const std::size_t before = ChatView().Bubbles().size();
  // The message still enters leo's conversation, but his chat is no longer on screen, so nothing
  // reads it.
  const Message& stray = Deliver("leo", "not on screen");
  EXPECT_EQ(ChatView().Bubbles().size(), before);
  EXPECT_TRUE(stray.Unread());

  ChatView().Hide();
  EXPECT_EQ(ChatView().OpenedChat(), nullptr);
  EXPECT_TRUE(ChatView().Bubbles().empty());
  // The starting count was taken from leo's conversation; using it for mia's relies on both having
  // the same number of handlers before they are opened.
  EXPECT_EQ(mia.OnAddMessage.HandlerCount(), listeners);
  EXPECT_EQ(mia.OnChoicesUpdated.HandlerCount(), listeners);
}

TEST_F(ChatWindowTest, TheBackControlAndTheBackKeyCloseTheChatOnly) {
  Open("leo");
  Tap(ChatView().BackControl());
  EXPECT_FALSE(ChatView().IsShown());
  EXPECT_TRUE(Contacts().IsVisible());

  Open("leo");
  clock.Frames(1);
  // Each press is followed by a frame before its result is read. The first closes the chat and
  // leaves the contacts, the second closes the contacts.
  GetScreen().PressBack();
  clock.Frames(1);
  EXPECT_FALSE(ChatView().IsShown());
  EXPECT_TRUE(Contacts().IsShown()) << "one press closes the newest window only";
  GetScreen().PressBack();
  clock.Frames(1);
  EXPECT_FALSE(Contacts().IsShown());
}

// ---- Taps on bubbles ----------------------------------------------------------------------

TEST_F(ChatWindowTest, EachTileOfAPairOpensItsOwnPhotoInTheViewerWhichMovesToTheOther) {
  Open("leo");
  Deliver("leo", "", FindAsset(story->photoGroups, "pair1"));
  auto& bubble = dynamic_cast<PhotoMessage&>(*ChatView().Bubbles().back());
  auto& second = dynamic_cast<PhotoMessageContent&>(bubble.PhotoRoot->Child(1));
  // Longer than the 0.2 s fade of a new bubble, so the taps below meet a fully shown one.
  clock.Seconds(0.3);
  PhotoWindow& viewer = scene->PhotoViewer();

  Tap(*second.Button);
  EXPECT_TRUE(viewer.IsVisible());
  EXPECT_EQ(viewer.Photo->Picture(), FindAsset(story->photos, "city")->Image);
  // Stepping back from the second photo arrives at the first, so the viewer was given the whole
  // pair in its order and not just the tapped photo.
  viewer.ShowPrevious();
  EXPECT_EQ(viewer.Photo->Picture(), FindAsset(story->photos, "sunset")->Image);
  viewer.Hide();
  Tap(*bubble.ContentTemplate->Button);
  EXPECT_EQ(viewer.Photo->Picture(), FindAsset(story->photos, "sunset")->Image);
  // Tapping the first tile opens the viewer at position 1 of the 2 photos in the group, although
  // it was last opened from the second tile.
  EXPECT_EQ(viewer.Counter().Text(), "1 / 2");
}

TEST_F(ChatWindowTest, ALiveBubbleTurnsToItsEndedLookWhenFirstOpened) {
  const VideoFrames& concert = *FindAsset(story->lives, "concert");
  Open("leo");
  Deliver("leo", "", &concert);
  auto& bubble = dynamic_cast<LiveMessage&>(*ChatView().Bubbles().back());
  EXPECT_TRUE(bubble.LiveButton->IsShown());
  EXPECT_FALSE(bubble.EndedButton->IsShown());
  EXPECT_FALSE(bubble.LiveEndedText->IsShown());
  clock.Seconds(0.3);

  Tap(*bubble.LiveButton);
  EXPECT_TRUE(scene->Live().IsVisible());
  // Compares addresses: the live window must play the story's own record, the one that was sent,
  // not a copy of it.
  EXPECT_EQ(scene->Live().VideoFrames, &concert);
  EXPECT_FALSE(bubble.LiveButton->IsShown());
  EXPECT_TRUE(bubble.EndedButton->IsShown());
  EXPECT_TRUE(bubble.LiveEndedText->IsShown());
  EXPECT_FALSE(Progress().LiveEnded(concert)) << "opened, not yet watched to its end";

  // Two things happen at different times: the tap changes this bubble's look, while the progress
  // records the stream as ended only after it was watched through.
  ASSERT_TRUE(WatchLiveToTheEnd());
  EXPECT_TRUE(Progress().LiveEnded(concert));

  // A stream that has ended shows the ended look at once.
  Deliver("leo", "", &concert);
  // A second bubble for the same stream. It is checked without a tap or a frame in between, so its
  // look must be settled from the progress when it is made.
  auto& again = dynamic_cast<LiveMessage&>(*ChatView().Bubbles().back());
  EXPECT_FALSE(again.LiveButton->IsShown());
  EXPECT_TRUE(again.EndedButton->IsShown());
}

TEST_F(ChatWindowTest, AContactCardSwitchesTheChatToThatContact) {
  const Actor& zoe = ActorOf("zoe");
  Open("leo");
  Deliver("leo", "", &zoe);
  auto& card = dynamic_cast<ContactMessage&>(*ChatView().Bubbles().back());
  clock.Seconds(0.3);

  Tap(*card.Control);

  ASSERT_NE(ChatView().OpenedChat(), nullptr);
  // The conversation refers to the story's own actor record, so comparing addresses is enough to
  // tell whose chat is open.
  EXPECT_EQ(&ChatView().OpenedChat()->Actor, &zoe);
  EXPECT_EQ(ChatView().ContactHeader().Text(), "Zoe");
  EXPECT_TRUE(ChatView().IsVisible());
  EXPECT_TRUE(Contacts().IsVisible()) << "the list stays beneath";
  EXPECT_EQ(ChatOf("leo").OnAddMessage.HandlerCount(), 0u);
}

TEST_F(ChatWindowTest, ARestartBuildsTheChatAnewOverTheSavedProgress) {
  Open("mia");
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  // Answers through the conversation itself instead of a button, as this test is about what is
  // saved and not about the tap.
  ChatOf("mia").SelectChoice(ChatOf("mia").Choices().front());
  // Waits for a line of the next node, so that the saved place lies beyond the choice and the
  // restart has both the earlier node and the answer to rebuild.
  ASSERT_TRUE(RunUntil([&] { return ChatOf("mia").Messages.back().MessageText() == "Two more from today"; }));

  // The conversations are asked for again by name after this call; a Chat reference kept from
  // before it would belong to the ended scene.
  Build();
  EXPECT_EQ(ChatView().OpenedChat(), nullptr);
  clock.Frames(2);
  Open("mia");
  // What led to the saved node is rebuilt, and what of it was delivered, all read.
  EXPECT_EQ(BubbleTexts(), (std::vector<std::string>{"Hi!", "Did you get my photo?", "Yes", "Two more from today"}));
  EXPECT_EQ(ChatOf("mia").UnreadCount(), 0);
}

// `play --watch` ends the scene first and then replaces the story. Rebuilt messages view the
// story's own texts, so the new scene must show the edited ones; one left viewing the old
// story would read freed memory (which AddressSanitizer reports).
TEST_F(ChatWindowTest, AReloadedStoryIsResumedWithItsOwnTexts) {
  // Works on a copy of the tiny story, because the test edits a graph and other tests read the
  // original.
  testing::FixtureCopy folder("tiny");
  ASSERT_TRUE(Reload(folder.Root()));
  Open("mia");
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  ChatOf("mia").SelectChoice(ChatOf("mia").Choices().front());
  ASSERT_TRUE(RunUntil([&] { return ChatOf("mia").Messages.back().MessageText() == "Two more from today"; }));

  Json& hello = folder.Edit("graphs/mia_main.json")["dialogues"][0];
  // Changes the second line of the first dialogue, which has already been delivered, so the edit
  // can only show in a rebuilt message.
  hello["text"][1] = "Did my photo reach you?";
  // The player picked this choice when it still read "Yes". The rebuilt answer reads "It did", so
  // progress has to remember which choice was taken and not its words.
  hello["choices"][0]["text"] = "It did";
  // Reload takes the story from the folder, so the edits must be written out before it is called.
  folder.Save();
  ASSERT_TRUE(Reload(folder.Root()));
  clock.Frames(2);
  Open("mia");
  EXPECT_EQ(BubbleTexts(), (std::vector<std::string>{"Hi!", "Did my photo reach you?", "It did", "Two more from today"}));
}

}  // namespace
}  // namespace pl
