// ChatController on a manual clock: pacing, the pause counter, branches, attachments, the end
// of the story and the layers under the chat window. One frame is 1/60 s.
#include "conversation/chat_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "conversation/conversation_fixture.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

using testing::Describe;
using Type = DSDialogueType;
using Lines = std::vector<std::string>;

// The pauses are counted in frames, 60 to the second: 3 * 60 = 180.
constexpr int kPause = 180;      // 3 s
constexpr int kFastPause = 90;   // 1.5 s
// 60 frames and 9 frames, so the scans fall on frames 1, 70, 139, 208 and so on.
constexpr int kScanCycle = 69;   // 1 s + 0.15 s
constexpr int kConfirm = 240;    // 4 s

// Runs a ChatController on a manual clock and plays the phone for it: the three query overrides
// answer from plain fields that a test sets directly. Whatever the controller signals is recorded
// with its frame number, so tests can compare exact frames. A test builds its graphs and actors
// first, then calls StartDriver(), then advances the clock.
class DriverTest : public testing::ConversationTest, public DriverQueries {
 protected:
  struct Delivery {
    std::int64_t frame;
    std::string contact;
    std::string line;
  };

  bool IsNewChapterOpen() const override { return chapterOpen; }
  int PauseCount() const override { return pauseCount; }
  bool IsChatWindowShown() const override { return chatShown; }

  // Call this once the story is built. Start() comes first because the controller is given the
  // state that it makes, and the signals are connected before any frame runs, so nothing is
  // missed.
  void StartDriver() {
    Start();
    // A started chapter opens the pretend window by itself, but only the test closes it again, by
    // setting chapterOpen to false.
    chapterStarted = state->OnChapterStarted.Connect([this](const Chapter&) { chapterOpen = true; });
    driver = std::make_unique<ChatController>(loop, *state, *library, settings);
    driver->SetPhone(this);
    delivered = driver->OnMessageDelivered.Connect([this](Chat& chat, const Message& message) {
      notified.push_back({clock.Frame(), chat.Actor.Name, Describe(message)});
    });
    storyOver = driver->OnStoryOver.Connect([this] { comingSoon.push_back(clock.Frame()); });
    layersSwitched = driver->OnLayersUnderChat.Connect([this](bool on) { layers.emplace_back(clock.Frame(), on); });
  }
  void TearDown() override {
    // The controller was built on the fixture's state and library, so it goes before the base
    // class takes those down.
    driver.reset();
    ConversationTest::TearDown();
  }

  // The contact is the displayed name, such as "Mia", not the id "mia" that was given to
  // AddActor().
  std::vector<std::int64_t> FramesOf(const std::string& contact) const {
    std::vector<std::int64_t> frames;
    for (const auto& d : notified)
      if (d.contact == contact) frames.push_back(d.frame);
    return frames;
  }
  Lines LinesOf(const std::string& contact) const {
    Lines lines;
    for (const auto& d : notified)
      if (d.contact == contact) lines.push_back(d.line);
    return lines;
  }

  // Built on the loop of the base class, which is constructed before this member.
  testing::ManualClock clock{loop};
  std::unique_ptr<ChatController> driver;
  std::vector<Delivery> notified;
  bool chapterOpen = false;
  bool chatShown = false;
  int pauseCount = 0;
  std::vector<std::int64_t> comingSoon;
  std::vector<std::pair<std::int64_t, bool>> layers;
  Connection chapterStarted, delivered, storyOver, layersSwitched;
};

// ----- pacing -----

TEST_F(DriverTest, EveryMessageWaitsItsOwnFullPause) {
  auto& graph = Graph("g");
  auto& first = Node(graph, "first", Type::SingleChoice, "one\ntwo", &AddPhoto("beach"));
  auto& second = Node(graph, "second", Type::SingleChoice, "three");
  Then(first, &second);
  AddActor("mia", graph);
  StartDriver();

  // Frame 1 is the first scan, and the 180 frames of the first pause are counted from there.
  clock.Frames(1);  // the first scan waits one frame
  EXPECT_TRUE(log.Contains("Start chat processor with Mia"));
  clock.Seconds(20);
  EXPECT_EQ(LinesOf("Mia"), (Lines{"<- one", "<- two", "<- [beach]", "<- three"}));
  // Each pause begins the frame after the previous delivery (or the scan) and lasts 3 s.
  const std::vector<std::int64_t> expected{1 + kPause, 2 + 2 * kPause, 3 + 3 * kPause,
                                           4 + 4 * kPause + 1};
  // The deliveries fall on frames 181, 362, 543 and 725. The first three are 181 apart, a pause
  // and the frame in which it begins; the last is 182 apart because the second node needs a frame
  // of its own to run.
  EXPECT_EQ(FramesOf("Mia"), expected) << "the next node runs one frame after the last delivery";
}

TEST_F(DriverTest, FastModeShortensTheNextPauseNotTheRunningOne) {
  auto& graph = Graph("g");
  Node(graph, "n", Type::SingleChoice, "one\ntwo\nthree");
  AddActor("mia", graph);
  StartDriver();
  clock.Frames(100);
  // At frame 100 the first pause is under way, so it must still end at frame 181.
  settings.SetFastMode(true);
  // Runs exactly to frame 181: 100 + 81.
  clock.Frames(1 + kPause - 100);
  EXPECT_EQ(FramesOf("Mia"), std::vector<std::int64_t>{1 + kPause});
  clock.Frames(10);
  settings.SetFastMode(false);  // during the fast pause: it stays short
  clock.Seconds(10);
  // The second message comes at 2 + 180 + 90 = 272 and the third at 3 + 360 + 90 = 453. The length
  // of a pause is fixed when it begins, so switching at frame 191 matters only for the third.
  EXPECT_EQ(FramesOf("Mia"), (std::vector<std::int64_t>{1 + kPause, 2 + kPause + kFastPause,
                                                         3 + 2 * kPause + kFastPause}));
}

TEST_F(DriverTest, PauseCounterHoldsDeliveriesFrameByFrameButNotTheNextNode) {
  auto& graph = Graph("g");
  auto& ask = Node(graph, "ask", Type::MultipleChoice, "Ready?");
  auto& go = Node(graph, "go", Type::SingleChoice, "Go!");
  Link(ask, "Yes", &go);
  const Actor& mia = AddActor("mia", graph);
  StartDriver();
  pauseCount = 1;
  // Far past frame 181, where the message would have come without the hold.
  clock.Frames(300);
  EXPECT_TRUE(notified.empty());
  pauseCount = 0;
  clock.Frames(1);
  // Delivered in the very first frame after the release: the 3 s are not waited for a second time.
  EXPECT_EQ(FramesOf("Mia"), std::vector<std::int64_t>{301});

  // Paused again: the answer still leads on and the next node fills the queue.
  pauseCount = 2;
  Chat& chat = state->GetOrCreateChatWith(mia);
  chat.SelectChoice(chat.Choices()[0]);
  clock.Frames(2);
  // The answer has run the next node, whose line now stands in the queue.
  EXPECT_EQ(Describe(chat.MessagesQueue), Lines{"<- Go!"});
  clock.Seconds(10);
  // Ten seconds are more than three pauses, yet "Ready?" is still the only message delivered.
  EXPECT_EQ(notified.size(), 1u);
}

TEST_F(DriverTest, ContactsOpenedTogetherStartInLibraryOrderInTheSameFrame) {
  auto& mia = Graph("mia_main");
  Node(mia, "m", Type::SingleChoice, "Hi from Mia");
  auto& leo = Graph("leo_main");
  Node(leo, "l", Type::SingleChoice, "Hi from Leo");
  AddActor("mia", mia);
  AddActor("leo", leo);
  StartDriver();
  clock.Seconds(4);
  // The log also holds other texts, so only the start lines are kept, in the order they were
  // written.
  const Lines starts = [&] {
    Lines lines;
    for (const auto& text : log.Texts())
      if (text.starts_with("Start chat processor with ")) lines.push_back(text);
    return lines;
  }();
  EXPECT_EQ(starts, (Lines{"Start chat processor with Mia", "Start chat processor with Leo"}));
  // Both contacts are started by the same scan and their pauses run side by side, so neither waits
  // for the other.
  EXPECT_EQ(FramesOf("Mia"), FramesOf("Leo"));
  EXPECT_EQ(driver->Started().size(), 2u);
}

// A conversation waiting for the player's reply, for a branch's condition or for the pause
// counter leaves nothing due between the driver's timed scans, so an idle window may sleep;
// what it waits for makes it due at once.
TEST_F(DriverTest, WaitingConversationsAreDueOnlyOnceWhatTheyWaitForHappens) {
  const Trigger& flag = AddTrigger("flag");
  auto& mia = Graph("mia_main");
  auto& ask = Node(mia, "ask", Type::MultipleChoice, "Ready?");
  Link(ask, "Yes", &Node(mia, "go", Type::SingleChoice, "Go!"));
  auto& leo = Graph("leo_main");
  auto& wait = Node(leo, "wait", Type::BranchChoice, "", &flag);
  // There is no node for the false case, so the branch waits until the flag is set instead of
  // going on at once.
  Branch(wait, &Node(leo, "after", Type::SingleChoice, "Flag!"), nullptr);
  const Actor& miaActor = AddActor("mia", mia);
  AddActor("leo", leo);
  StartDriver();
  // True when the loop has work due at this moment. A scan that is timed for later does not count.
  const auto dueNow = [&] { return loop.NextDue() && *loop.NextDue() <= loop.TimeMicros(); };
  clock.Seconds(10);
  ASSERT_EQ(LinesOf("Mia"), Lines{"<- Ready?"});
  EXPECT_FALSE(dueNow());
  state->AddTrigger(flag);
  // No frame has run since the trigger was added, so the change of state itself must have made the
  // loop due.
  EXPECT_TRUE(dueNow()) << "the branch goes on";
  clock.Seconds(5);
  EXPECT_EQ(LinesOf("Leo"), Lines{"<- Flag!"});
  EXPECT_FALSE(dueNow());

  Chat& chat = state->GetOrCreateChatWith(miaActor);
  chat.SelectChoice(chat.Choices()[0]);
  EXPECT_TRUE(dueNow()) << "the answer's node runs";
  pauseCount = 1;
  // Longer than the 3 s pause, so afterwards only the pause counter holds the message back.
  clock.Seconds(5);
  EXPECT_EQ(Describe(chat.MessagesQueue), Lines{"<- Go!"});
  EXPECT_FALSE(dueNow());
  pauseCount = 0;
  // pauseCount is a plain field that signals nothing when it changes; the loop finds the delivery
  // due only because the counter is asked again.
  EXPECT_TRUE(dueNow()) << "the held delivery";
}

// ----- branches -----

TEST_F(DriverTest, BranchMessageIsNeverDeliveredAndGoesOnWithinAFrameOfTheFlag) {
  const Trigger& flag = AddTrigger("met_mia");
  auto& mia = Graph("mia_main");
  // The flag is attached to the node and is delivered as a message of its own after the three
  // lines.
  Node(mia, "m", Type::SingleChoice, "one\ntwo\nthree", &flag);
  auto& leo = Graph("leo_main");
  auto& wait = Node(leo, "wait", Type::BranchChoice, "Waiting for Mia", &flag);
  auto& after = Node(leo, "after", Type::SingleChoice, "So you met Mia!");
  Branch(wait, &after, nullptr);
  AddActor("mia", mia);
  const Actor& leoActor = AddActor("leo", leo);
  StartDriver();

  Chat* leoChat = nullptr;
  std::int64_t released = -1;
  // One frame at a time, so that the exact frame of the release is caught; the 30 s limit ends the
  // loop if it never comes.
  while (clock.Now() < 30 && released < 0) {
    clock.Frames(1);
    if (!leoChat) leoChat = &state->GetOrCreateChatWith(leoActor);
    // The branch counts as released when it is cleared, the next node has already run and that
    // node's line waits in the queue.
    if (leoChat->currentBranchNode == nullptr && leoChat->NextNodeToRun == nullptr &&
        !leoChat->MessagesQueue.empty() && leoChat->MessagesQueue.front().messageText == "So you met Mia!")
      released = clock.Frame();
  }
  const std::int64_t flagSet = FramesOf("Mia").back();  // the flag is the last of Mia's messages
  // Leo's turn may come in the same frame as Mia's delivery or in the next one. If the release
  // never happened, released is still -1 and the check below fails.
  EXPECT_LE(released - flagSet, 1);
  EXPECT_GE(released, flagSet);
  clock.Seconds(5);
  // The text of the branch node arrives as an ordinary line, and its condition adds no message.
  EXPECT_EQ(LinesOf("Leo"), (Lines{"<- Waiting for Mia", "<- So you met Mia!"}));
  EXPECT_EQ(Describe(leoChat->Messages), (Lines{"<- Waiting for Mia", "<- So you met Mia!"}));
}

TEST_F(DriverTest, BranchConditionsByKind) {
  const Trigger& flag = AddTrigger("flag");
  const Chapter& chapter = AddChapter("ch2");
  const Actor& zoe = AddActor("zoe", Graph("zoe_main"), false);
  const Photo& photo = AddPhoto("beach");
  const Photo& other = AddPhoto("city");
  const VideoFrames& video = AddVideo("rain");
  const VideoFrames& live = AddLive("concert");
  const PhotoGroup& group = AddPhotoGroup("pair", photo, other);
  const AttachmentDelay& delay = AddDelay("later", 1, 0);
  const auto& graph = Graph("side");
  StartDriver();

  // Pairs each kind of condition with the action that fulfils it. The loop below checks the
  // condition on both sides of its action, so one that was true from the start would fail.
  const std::vector<std::pair<const ContentAsset*, std::function<void()>>> cases = {
      {&flag, [&] { state->AddTrigger(flag); }},
      {&chapter, [&] { state->StartChapter(chapter); }},
      {&zoe, [&] { state->AddContact(zoe); }},
      {&photo, [&] { state->SavePhoto(photo); }},
      {&video, [&] { state->SaveVideoFrames(video); }},
      {&live, [&] { state->SetLiveEnded(live); }},
  };
  for (const auto& [condition, makeTrue] : cases) {
    EXPECT_FALSE(driver->EvaluateCondition(condition)) << condition->assetName;
    makeTrue();
    EXPECT_TRUE(driver->EvaluateCondition(condition)) << condition->assetName;
  }
  // A live stream in the gallery is not yet watched; never-true kinds stay false.
  state->SaveVideoFrames(AddLive("other_live"));
  // Points at the live that was added just above. It is saved but not ended, whereas the case in
  // the table became true through SetLiveEnded().
  EXPECT_FALSE(driver->EvaluateCondition(&story.lives.back()));
  // Now both photos of the group are saved, and the group must still not count as true.
  state->SavePhoto(other);
  for (const ContentAsset* never : {static_cast<const ContentAsset*>(&group),
                                    static_cast<const ContentAsset*>(&delay),
                                    static_cast<const ContentAsset*>(&graph)})
    EXPECT_FALSE(driver->EvaluateCondition(never)) << never->assetName;
}

TEST_F(DriverTest, BranchOnANeverTrueKindTakesFalse) {
  const AttachmentDelay& delay = AddDelay("later", 1, 0);
  auto& graph = Graph("g");
  auto& wait = Node(graph, "wait", Type::BranchChoice, "", &delay);
  auto& yes = Node(graph, "yes", Type::SingleChoice, "true way");
  auto& no = Node(graph, "no", Type::SingleChoice, "false way");
  // With a node for the false case the branch does not wait: a condition that does not hold leads
  // to "no" straight away.
  Branch(wait, &yes, &no);
  AddActor("mia", graph);
  StartDriver();
  clock.Seconds(10);
  EXPECT_EQ(LinesOf("Mia"), Lines{"<- false way"});
}

// ----- attachments -----

TEST_F(DriverTest, AttachmentsTakeEffectBeforeTheMessageIsAdded) {
  const Photo& sunset = AddPhoto("sunset");
  const Photo& city = AddPhoto("city");
  const Actor& zoe = AddActor("zoe", Graph("zoe_main"), false);
  // story.graphs.back() is Zoe's graph only at this point; the graphs added below would take its
  // place.
  Node(story.graphs.back(), "z", Type::SingleChoice, "Hi, I'm Zoe");
  auto& side = Graph("side");
  Node(side, "side_start", Type::SingleChoice, "In the side graph");
  auto& graph = Graph("g");
  auto& pair = Node(graph, "pair", Type::SingleChoice, "", &AddPhotoGroup("pair1", sunset, city));
  auto& card = Node(graph, "card", Type::SingleChoice, "", &zoe);
  auto& jump = Node(graph, "jump", Type::SingleChoice, "", &side);
  Then(pair, &card);
  Then(card, &jump);
  const Actor& mia = AddActor("mia", graph);
  StartDriver();
  clock.Frames(2);
  Chat& chat = state->GetOrCreateChatWith(mia);
  // Notes what the queue held at the moment each message was added, to show that the attachment
  // had already taken effect.
  std::vector<std::pair<std::string, Lines>> seenOnAdd;
  const Connection watch = chat.OnAddMessage.Connect([&](const Message& message) {
    seenOnAdd.emplace_back(Describe(message), Describe(chat.MessagesQueue));
  });

  // Reaches frame 422. The photos come at 181 and Zoe's card at 363, while the jump at 545 is
  // still ahead.
  clock.Seconds(7);
  EXPECT_EQ(Progress().Gallery->Items(), (std::vector<StringList::Element>{"photo.sunset", "photo.city"}));
  EXPECT_TRUE(state->ContactOpened(zoe));
  clock.Seconds(5);
  ASSERT_GE(seenOnAdd.size(), 3u);
  // The third message is the card of the side graph. When it is added, the first line of that
  // graph is already in the queue.
  EXPECT_EQ(seenOnAdd[2], (std::pair<std::string, Lines>{"<- [side]", {"<- In the side graph"}}));
  EXPECT_EQ(chat.CurrentDialogueGraph(), "side");
  // Zoe's conversation starts at a later scan.
  EXPECT_EQ(LinesOf("Zoe"), Lines{"<- Hi, I'm Zoe"});
}

TEST_F(DriverTest, TimeSkipsSetOrAdvanceTheClock) {
  StartDriver();
  const struct {
    int hours, minutes;
    NextDayTime nextDay;
    int atHours, atMinutes;
    int wantHours, wantMinutes;
  } cases[] = {
      {1, 30, NextDayTime::None, 23, 45, 1, 15},
      {8, 0, NextDayTime::NextMorning, 15, 20, 8, 0},
      {20, 5, NextDayTime::NextEvening, 9, 0, 20, 5},
  };
  // Without a next day the delay is added and wraps at midnight: 23:45 plus 1:30 gives 1:15. With
  // NextMorning or NextEvening the hours and minutes are the new time itself, whatever the clock
  // showed.
  for (const auto& c : cases) {
    state->SetGameTime(c.atHours, c.atMinutes);
    AttachmentDelay delay;
    delay.Hours = c.hours;
    delay.Minutes = c.minutes;
    delay.NextDay = c.nextDay;
    log.Clear();
    driver->GameTimeAction(delay);
    EXPECT_EQ(std::make_pair(state->GameHours(), state->GameMinutes()),
              std::make_pair(c.wantHours, c.wantMinutes));
    EXPECT_EQ(log.Texts(), Lines{"Add game time!"});
  }
}

TEST_F(DriverTest, ScansWaitWhileTheNewChapterWindowIsOpen) {
  const Chapter& chapter = AddChapter("ch2");
  const Actor& zoe = AddActor("zoe", Graph("zoe_main"), false);
  Node(story.graphs.back(), "z", Type::SingleChoice, "Hi, I'm Zoe");
  auto& graph = Graph("g");
  Node(graph, "chapter", Type::SingleChoice, "", &chapter);
  AddActor("mia", graph);
  StartDriver();
  ASSERT_TRUE(clock.RunUntil([&] { return chapterOpen; }, 10));
  EXPECT_TRUE(state->ChapterOpened(chapter));
  // Zoe is opened while the window is up, so only a held scan explains that she is not started
  // after ten seconds.
  state->AddContact(zoe);
  clock.Seconds(10);
  EXPECT_EQ(driver->Started().size(), 1u);
  chapterOpen = false;
  clock.Frames(10);  // 0.15 s after the window closed
  EXPECT_EQ(driver->Started().size(), 2u);
}

// ----- the end of the story -----

class ComingSoonTest : public DriverTest {
 protected:
  // Mia says one line and has nothing more; the check after its delivery (frame 1 + kPause)
  // comes at the next scan.
  void SetUp() override {
    auto& graph = Graph("g");
    Node(graph, "bye", Type::SingleChoice, "Bye");
    mia = &AddActor("mia", graph);
    StartDriver();
  }
  // 1 + 3 * 69 = 208. The scan before it, at frame 139, comes too early for the delivery at 181.
  static constexpr std::int64_t kCheck = 1 + 3 * kScanCycle;  // the first scan after frame 181
  const Actor* mia = nullptr;
};

TEST_F(ComingSoonTest, OpensOnceAfterTheFourSecondConfirmation) {
  // Stops at frame 447, one frame before 208 + 240 = 448, so that both sides of the limit are
  // checked.
  clock.Frames(static_cast<int>(kCheck + kConfirm - 1));
  EXPECT_TRUE(comingSoon.empty());
  clock.Frames(1);
  EXPECT_EQ(comingSoon, std::vector<std::int64_t>{kCheck + kConfirm});
  EXPECT_TRUE(driver->StoryOverRaised());
  clock.Seconds(60);
  // The signal is not repeated, though the conversation stays finished for another minute.
  EXPECT_EQ(comingSoon.size(), 1u);
}

TEST_F(ComingSoonTest, ABriefReturnToWorkDoesNotStopIt) {
  clock.Frames(static_cast<int>(kCheck + 60));
  Chat& chat = state->GetOrCreateChatWith(*mia);
  // Put into the queue at frame 268 and taken out at 278, in the middle of the confirmation that
  // runs from 208 to 448.
  chat.MessagesQueue.push_back(Message::ContactLine("late"));
  clock.Frames(10);
  chat.MessagesQueue.clear();
  clock.Frames(kConfirm);
  // Still frame 448: the interruption did not start the four seconds again.
  EXPECT_EQ(comingSoon, std::vector<std::int64_t>{kCheck + kConfirm});
}

TEST_F(ComingSoonTest, StillBusyAfterTheConfirmationKeepsItClosed) {
  clock.Frames(static_cast<int>(kCheck + 60));
  pauseCount = 1;  // holds the new message in the queue
  Chat& chat = state->GetOrCreateChatWith(*mia);
  chat.MessagesQueue.push_back(Message::ContactLine("late"));
  clock.Seconds(30);
  // When the confirmation ends at frame 448 the queue is not empty, and the held message keeps it
  // so for the whole 30 s.
  EXPECT_TRUE(comingSoon.empty());
  EXPECT_FALSE(driver->StoryOverRaised());
}

TEST_F(ComingSoonTest, AContactCardAsTheLastMessageIsNotTheEnd) {
  // Zoe is opened by Mia's last message, after the scan of that cycle: the story goes on.
  auto& zoeGraph = Graph("zoe_main");
  // Zoe's line asks for a reply that this test never gives, so her conversation is left waiting
  // rather than finished.
  Link(Node(zoeGraph, "z", Type::MultipleChoice, "Hi, I'm Zoe"), "Hi", nullptr);
  const Actor& zoe = AddActor("zoe", zoeGraph, false);
  Chat& chat = state->GetOrCreateChatWith(*mia);
  // Queued before the first frame runs, so the card is delivered as part of Mia's conversation.
  chat.MessagesQueue.push_back(Message::ContactAttachment(zoe));
  clock.Seconds(20);
  EXPECT_EQ(LinesOf("Zoe"), Lines{"<- Hi, I'm Zoe"});
  EXPECT_TRUE(comingSoon.empty());
}

// ----- layers under the chat window -----

TEST_F(DriverTest, LayersGoOffHalfASecondAfterTheChatWindowAppears) {
  StartDriver();
  clock.Frames(10);
  chatShown = true;
  // Taken before the next frame, so this is the time of the last frame in which the window was
  // hidden; the half second counts from it.
  const Micros lastHidden = clock.NowMicros();
  ASSERT_TRUE(clock.RunUntil([&] { return !layers.empty(); }, 2));
  EXPECT_EQ(layers.back().second, false);
  EXPECT_GT(clock.NowMicros(), lastHidden + ToMicros(0.5));
  // Together with the line above this pins one frame: the current time is past the half second,
  // and the time one frame earlier was not.
  EXPECT_LE(clock.NowMicros() - ToMicros(1.0 / 60), lastHidden + ToMicros(0.5));
  chatShown = false;
  clock.Frames(1);
  // Switching back on has no delay; it happens in the next frame.
  EXPECT_EQ(layers.back(), std::make_pair(clock.Frame(), true));
}

// A headless clock passes over the idle frames before the window: the half second still
// counts from the last of them.
TEST_F(DriverTest, LayersGoOffHalfASecondAfterSkippedFramesToo) {
  StartDriver();
  clock.Frames(2);
  // More than 30 frames must be skipped, which is longer than the half second. If the skipped
  // frames were not counted as hidden, the layers would go off too early.
  ASSERT_GT(loop.SkipIdleFrames(testing::ManualClock::kStep, ToMicros(60)), 30);
  chatShown = true;
  const Micros lastHidden = clock.NowMicros();
  ASSERT_TRUE(clock.RunUntil([&] { return !layers.empty(); }, 2));
  EXPECT_GT(clock.NowMicros(), lastHidden + ToMicros(0.5));
  EXPECT_LE(clock.NowMicros() - ToMicros(1.0 / 60), lastHidden + ToMicros(0.5));
}

TEST_F(DriverTest, LayersStayOnWhenTheChatWindowClosesWithinHalfASecond) {
  StartDriver();
  clock.Frames(5);
  for (int i = 0; i < 3; ++i) {
    chatShown = true;
    // 29 frames are about 0.48 s, just under the limit. Three rounds make 87 frames, so the test
    // would also fail if the shown times were added up.
    clock.Frames(29);
    chatShown = false;
    clock.Frames(5);
  }
  // No signal for "on" either, since the layers never went off.
  EXPECT_TRUE(layers.empty());
}

}  // namespace
}  // namespace pl
