// The progress service: start-up and play time, contacts, history, relationships, unlocks,
// percentages, wallpaper, and the reset and reload of progress.
#include "progress/game_state.h"

#include <gtest/gtest.h>

#include "support/test_names.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "progress/game_state_data.h"
#include "progress_fixture.h"

namespace pl::testing {
namespace {

// The text expected in slot 0 after a reset and after reloading a slot that was never written. Its
// Playtime is 0 because the first minute is counted only when the service starts, not when the
// record is written.
constexpr const char* kNewRecord =
    R"({"Playtime":0,"GameHours":10,"GameMinutes":55,"Wallpaper":null,"Contacts":{},"Chapters":[],"Gallery":[],"Triggers":[],"LiveEnded":[],"NodeHistory":[],"SecondChoicesHistory":[],"Relationships":{}})";

// The play time serves as a mark: a test gives each slot a different number and can then tell
// which record ended up where.
GameStateData WithPlaytime(int playtime) {
  GameStateData data;
  data.Playtime = playtime;
  return data;
}

using GameStateTest = ProgressTest;

TEST_F(GameStateTest, StartUpLoadsSlotZeroAndCountsAMinuteAtStartAndEveryMinute) {
  // The slot has to be written before Start, which loads it and counts a minute at once: 500
  // becomes 560.
  slots.Save(0, WithPlaytime(500));
  GameState& progress = Start();
  EXPECT_EQ(GameState::Instance, &progress);
  ASSERT_TRUE(progress.currentState);
  EXPECT_EQ(progress.Playtime(), 560);
  loop.RunFor(59.9);
  EXPECT_EQ(progress.Playtime(), 560);
  // 59.9 and 0.2 seconds together pass the first full minute, so the second 60 is added only now.
  loop.RunFor(0.2);
  EXPECT_EQ(progress.Playtime(), 620);
  // Counting touches the record in memory only.
  EXPECT_EQ(slots.Load(0).Playtime, 500);
}

TEST_F(GameStateTest, DisabledServiceStopsCountingAfterTheMinuteUnderway) {
  GameState& progress = Start();
  progress.SetEnabled(false);
  // Start counts the first 60 and the wait already under way adds another, giving 120. Had
  // counting gone on through these three minutes, the record would hold 240. The field is read
  // directly because Playtime() would hide a value below 60.
  loop.RunFor(180.5);
  EXPECT_EQ(progress.currentState->Playtime, 120);
}

TEST_F(GameStateTest, DestroyingTheServiceClearsInstance) {
  Start();
  state.reset();
  EXPECT_EQ(GameState::Instance, nullptr);
  // The loop is run past the moment the next minute would be counted. A routine that outlived the
  // service would then work on a destroyed object.
  loop.RunFor(61);  // its routine died with it
}

// The values are put into the record after Start, so they replace the minute counted there. The
// floor belongs to reading: 0 and -5 read as 60, while 61 is returned unchanged.
TEST_F(GameStateTest, PlaytimeReadsAtLeastSixty) {
  GameState& progress = Start();
  for (const auto& [stored, read] : {std::pair{0, 60}, {60, 60}, {61, 61}, {-5, 60}}) {
    progress.currentState->Playtime = stored;
    EXPECT_EQ(progress.Playtime(), read) << stored;
  }
}

TEST_F(GameStateTest, PlaytimeOfAnEditedHugeSaveDoesNotWrapRound) {
  // The minute added at the start would take this 53 seconds past the largest 32-bit value, so the
  // total stops at 2147483647 instead of turning negative.
  slots.Save(0, WithPlaytime(2147483640));
  GameState& progress = Start();
  EXPECT_EQ(progress.Playtime(), 2147483647);
}

TEST_F(GameStateTest, TheSavedWallpaperIsShownOnlyWhenItsPhotoHasAnImage) {
  // This reference is used after a second AddPhoto, so the fixture's storage must keep its
  // elements in place as it grows.
  const Photo& beach = AddPhoto("beach");
  Photo& blank = AddPhoto("blank");
  blank.Image = "";
  // An empty list in shown means that no image is expected. The cases after the first are a photo
  // whose image was cleared, an id that no library holds, and a record without a wallpaper.
  struct Case {
    std::optional<std::string> wallpaper;
    std::vector<ImagePath> shown;
  };
  const Case cases[] = {
      {"photo.beach", {beach.Image}}, {blank.Id, {}}, {"photo.gone", {}}, {std::nullopt, {}}};
  ConnectLibraries();
  for (const Case& c : cases) {
    GameStateData saved;
    saved.Wallpaper = c.wallpaper;
    slots.Save(0, saved);
    // The service is started anew for each case, after the save, because the wallpaper comes from
    // the record loaded at the start.
    const ImagePath image = Start().WallpaperImage();
    EXPECT_EQ(image.empty() ? std::vector<ImagePath>{} : std::vector<ImagePath>{image}, c.shown)
        << c.wallpaper.value_or("none");
  }
}

TEST_F(GameStateTest, SetStateWallpaperStoresTheIdAndShowsTheImageWithoutSaving) {
  const Photo& beach = AddPhoto("beach");
  std::vector<ImagePath> shown;
  GameState& progress = Start();
  // Connecting after Start keeps anything announced during start-up out of the list.
  const Connection changed = progress.OnWallpaperChanged.Connect([&](const ImagePath& i) { shown.push_back(i); });
  ConnectLibraries();
  progress.SetStateWallpaper(beach);
  EXPECT_EQ(progress.currentState->Wallpaper, "photo.beach");
  // The record holds only the id; the photo is looked up in the connected libraries, and the same
  // object has to come back, not an equal copy.
  EXPECT_EQ(progress.GetStateWallpaper(), &beach);
  EXPECT_EQ(shown, std::vector<ImagePath>{"images/beach.png"});
  // Only the record in memory has changed, so without a later save the choice is lost.
  // SetLiveEnded, in contrast, writes the slot itself.
  EXPECT_TRUE(slots.Empty(0));
}

TEST_F(GameStateTest, AddContactOpensWithoutPositionAndKeepsAnExistingOne) {
  GameState& progress = Start();
  const Actor& mia = AddActor("mia");
  const Actor& ann = AddActor("ann");
  EXPECT_FALSE(progress.ContactOpened(mia));
  progress.AddContact(mia);
  EXPECT_TRUE(progress.ContactOpened(mia));
  // An empty position is also the answer for zoe below, who was never opened, so only
  // ContactOpened can tell the two apart.
  EXPECT_EQ(progress.ContactChatState(mia), std::nullopt);
  EXPECT_EQ(SerializeGameStateData(*progress.currentState).find(R"("Contacts":{"actor.mia":null})")
                != std::string::npos,
            true);

  // The position is put in first so that AddContact meets an existing entry. Overwriting it with
  // null would lose the contact's place in the conversation.
  progress.currentState->Contacts->Set(ann.Id, ChatState("ann_main", "hello"));
  progress.AddContact(ann);
  EXPECT_EQ(progress.ContactChatState(ann), ChatState("ann_main", "hello"));
  EXPECT_EQ(progress.ContactChatState(AddActor("zoe")), std::nullopt);
}

TEST_F(GameStateTest, NodeHistoryKeepsFirstRunsAndLastNodeInHistoryComparesThem) {
  GameState& progress = Start();
  auto& graph = Graph("mia_main");
  const DSDialogueSO& a = Node(graph, "a");
  const DSDialogueSO& b = Node(graph, "b");
  const DSDialogueSO& c = Node(graph, "c");
  const DSDialogueSO& d = Node(graph, "d");
  EXPECT_EQ(GameState::HistoryKey(graph, a), "mia_main_a");

  progress.AddNodeToHistory(graph, a);
  progress.AddNodeToHistory(graph, b);
  // The second run of a adds nothing, so the order of the list is the order of first runs: a at 0
  // and b at 1.
  progress.AddNodeToHistory(graph, a);
  EXPECT_EQ(progress.currentState->NodeHistory->Items(),
            (std::vector<StringList::Element>{"mia_main_a", "mia_main_b"}));
  EXPECT_TRUE(progress.NodeInHistory(graph, b));
  EXPECT_FALSE(progress.NodeInHistory(graph, c));

  // The first two nodes are passed in this order, and the third field is the answer expected for
  // them.
  struct Case {
    const DSDialogueSO* first;
    const DSDialogueSO* second;
    const DSDialogueSO* later;
  };
  // A node that has not run ranks below one that has, so a wins over c. When neither has run, the
  // second one given is returned.
  const Case cases[] = {
      {&b, &a, &b},  // A ran first and again after B: its first run counts
      {&a, &b, &b},
      {&a, &c, &a},  // only the first has run
      {&c, &d, &d},  // neither has run
      {&a, &a, &a},  // the same key twice
  };
  // A third node, a, is passed in each case. For c and d it is the only one of the three that has
  // run, yet d is expected, so the answer depends on the first two alone.
  for (const Case& k : cases)
    EXPECT_EQ(progress.LastNodeInHistory(graph, {k.first, k.second, &a}), k.later)
        << k.first->DialogueName << "," << k.second->DialogueName;
}

TEST_F(GameStateTest, SecondChoicesAreRecordedOncePerNode) {
  GameState& progress = Start();
  auto& graph = Graph("g");
  const DSDialogueSO& ask = Node(graph, "ask", DSDialogueType::MultipleChoice);
  // Recording the same node twice leaves one entry, so a caller need not check the history first.
  progress.AddSecondChoiceToHistory(graph, ask);
  progress.AddSecondChoiceToHistory(graph, ask);
  EXPECT_EQ(progress.currentState->SecondChoicesHistory->Size(), 1u);
  EXPECT_TRUE(progress.SecondChoiceInHistory(graph, ask));
  EXPECT_FALSE(progress.SecondChoiceInHistory(graph, Node(graph, "other")));
}

TEST_F(GameStateTest, RelationshipChangesAddToTheScoreAndLogIt) {
  GameState& progress = Start();
  const Actor& mia = AddActor("mia");
  EXPECT_EQ(progress.GetRelationshipWith(mia), 0);
  // Each line gives the new total and not the change: -3, then -3 + 5 = 2. The lines are written
  // at warning level, so the capture reads that level.
  LogCapture log;
  progress.AddRelationshipWith(mia, -3);
  EXPECT_EQ(progress.GetRelationshipWith(mia), -3);
  progress.AddRelationshipWith(mia, 5);
  EXPECT_EQ(progress.GetRelationshipWith(mia), 2);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Mia relationship: -3", "Mia relationship: 2"}));
}

TEST_F(GameStateTest, StartChapterAnnouncesBeforeTheChapterCountsAsOpened) {
  const Chapter& two = AddChapter("2");
  std::vector<bool> openedWhenAnnounced;
  GameState& progress = Start();
  // The handler asks the service during the announcement and is told false. A listener to
  // OnChapterStarted therefore cannot count on the chapter being opened yet.
  const Connection started = progress.OnChapterStarted.Connect(
      [&](const Chapter& c) { openedWhenAnnounced.push_back(progress.ChapterOpened(c)); });
  progress.StartChapter(two);
  EXPECT_EQ(openedWhenAnnounced, std::vector<bool>{false});
  EXPECT_TRUE(progress.ChapterOpened(two));
}

TEST_F(GameStateTest, GalleryKeepsRepeatsButCountsAsASet) {
  GameState& progress = Start();
  const Photo& beach = AddPhoto("beach");
  // This photo is never received and only raises the total to two. One distinct photo of two is 50
  // percent; counting the repeated entry as well would give 100.
  AddPhoto("other");
  ConnectLibraries();
  progress.SavePhoto(beach);
  progress.SavePhoto(beach);
  EXPECT_EQ(progress.GalleryOpenedKeys(), (std::vector<std::string>{"photo.beach", "photo.beach"}));
  EXPECT_TRUE(progress.GalleryOpened("photo.beach"));
  EXPECT_EQ(progress.GetPhotosPercent(), 50);
}

TEST_F(GameStateTest, TriggersAndEndedLiveStreams) {
  GameState& progress = Start();
  const Trigger& met = AddTrigger("met");
  const VideoFrames& live = AddLive("concert");
  EXPECT_FALSE(progress.TriggerOpened(met));
  progress.AddTrigger(met);
  EXPECT_TRUE(progress.TriggerOpened(met));
  progress.SetLiveEnded(live);
  // Ending the same stream twice keeps one entry, so the call may be repeated.
  progress.SetLiveEnded(live);
  EXPECT_TRUE(progress.LiveEnded(live));
  EXPECT_EQ(progress.currentState->LiveEnded->Size(), 1u);
  // The slot is read back although the test never saves, so the write comes from SetLiveEnded.
  EXPECT_TRUE(slots.Load(0).LiveEnded->Contains(live.Id)) << "saved at once";
}

TEST_F(GameStateTest, AbsentCollectionsReadAsEmptyAndAreMadeByTheFirstChange) {
  // A new record has empty collections, so raw text is used to make all eight null at once. It has
  // to be in the store before Start reads it.
  store.SetString("SAVE_SLOT_0",
                  R"({"Contacts":null,"Chapters":null,"Gallery":null,"Triggers":null,)"
                  R"("LiveEnded":null,"NodeHistory":null,"SecondChoicesHistory":null,)"
                  R"("Relationships":null})");
  GameState& progress = Start();
  const Actor& mia = AddActor("mia");
  const Trigger& met = AddTrigger("met");
  auto& graph = Graph("g");
  const auto& node = Node(graph, "n");
  EXPECT_FALSE(progress.ContactOpened(mia));
  EXPECT_EQ(progress.ContactChatState(mia), std::nullopt);
  EXPECT_FALSE(progress.TriggerOpened(met));
  EXPECT_FALSE(progress.NodeInHistory(graph, node));
  // With no history, neither node has run and the second one passed is returned, as in the
  // comparison test above.
  EXPECT_EQ(progress.LastNodeInHistory(graph, {&node, &Node(graph, "m")})->DialogueName, "m");
  EXPECT_EQ(progress.GetRelationshipWith(mia), 0);
  EXPECT_TRUE(progress.GalleryOpenedKeys().empty());

  progress.AddTrigger(met);
  progress.AddRelationshipWith(mia, 1);
  progress.AddContact(mia);
  // Only the three collections that were changed now exist. The others were at most read and are
  // still null, so asking a question never alters what will be saved. The 60 is the minute counted
  // at the start.
  EXPECT_EQ(SerializeGameStateData(*progress.currentState),
            R"({"Playtime":60,"GameHours":10,"GameMinutes":55,"Wallpaper":null,)"
            R"("Contacts":{"actor.mia":null},"Chapters":null,"Gallery":null,)"
            R"("Triggers":["trigger.met"],"LiveEnded":null,"NodeHistory":null,)"
            R"("SecondChoicesHistory":null,"Relationships":{"actor.mia":1}})");
}

TEST_F(GameStateTest, AContactOpenedAloneEntersItsEntryGraphAtTheStartNode) {
  auto& graph = Graph("mia_main");
  auto& hello = Node(graph, "hello", DSDialogueType::SingleChoice, "Hi!");
  Then(hello, nullptr);
  const Actor& mia = AddActor("mia", graph, false);
  GameState& progress = Start();
  ConnectLibraries();
  progress.AddContact(mia);
  EXPECT_EQ(progress.ContactChatState(mia), std::nullopt);
  // The contacts list's questions only read: they make no conversation and run no node.
  EXPECT_EQ(progress.GetContactContentType(mia), ContactContentType::None);
  EXPECT_EQ(progress.GetContactMessage(mia), "");
  EXPECT_EQ(progress.GetUnreadMessagesCount(mia), 0);
  EXPECT_EQ(progress.FindChatWith(mia), nullptr);
  EXPECT_FALSE(progress.NodeInHistory(graph, hello));

  // The first call makes the conversation and runs the start node, which sets the contact's
  // position and enters the node in the history. The second returns the same object, so the node
  // is not started over and the record holds one chat.
  Chat& chat = progress.GetOrCreateChatWith(mia);
  EXPECT_EQ(&progress.GetOrCreateChatWith(mia), &chat);
  EXPECT_EQ(progress.FindChatWith(mia), &chat);
  EXPECT_EQ(progress.currentState->Chats.size(), 1u);
  EXPECT_EQ(&chat.Actor, &mia);
  EXPECT_EQ(progress.ContactChatState(mia), ChatState("mia_main", "hello"));
  EXPECT_TRUE(progress.NodeInHistory(graph, hello));
  EXPECT_FALSE(progress.IsGameOver());  // its first message is queued

  // Running a node of a contact not yet opened opens it.
  const Actor& ann = AddActor("ann", graph, false);
  // AddContact was not called for ann. Running the start node adds her entry, at the end, behind
  // mia's.
  progress.GetOrCreateChatWith(ann);
  EXPECT_EQ(progress.ContactChatState(ann), ChatState("mia_main", "hello"));
  EXPECT_EQ(progress.currentState->Contacts->Entries().back().first, "actor.ann");
}

TEST_F(GameStateTest, NoConversationsMeansTheStoryIsOverAndNothingIsUnread) {
  GameState& progress = Start();
  // The story counts as over when no conversation has anything left to give, which also holds when
  // there are none at all.
  EXPECT_TRUE(progress.IsGameOver());
  EXPECT_FALSE(progress.HasUnread());
}

// ----- collection percentages -----

struct PercentCase {
  // Photos is the size of the collection. The first defaults of them are marked Default, the next
  // received are saved to the gallery, and the rest stay closed.
  int photos, defaults, received, expected;
};

// ProgressTest already brings in the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class PhotosPercentTest : public ProgressTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PhotosPercentTest, RoundsUpSoThatACompleteCollectionIsAHundred) {
  const PercentCase c = GetParam();
  GameState& progress = Start();
  for (int i = 0; i < c.photos; ++i) {
    Photo& photo = AddPhoto(std::to_string(i));
    photo.Default = i < c.defaults;
    // The two ranges do not overlap, so no photo is counted both as a default and as received.
    // With 3 photos and 1 default, photo 0 is open and the other two are not.
    if (i >= c.defaults && i < c.defaults + c.received) progress.SavePhoto(photo);
  }
  ConnectLibraries();
  EXPECT_EQ(progress.GetPhotosPercent(), c.expected);
}

// One of 3 is 33.3 and rounds up to 34. Results that are already whole must not be pushed higher:
// 9 of 45 stays 20 and 45 of 45 stays 100. An empty collection gives 0, with no division by its
// size.
INSTANTIATE_TEST_SUITE_P(Cases, PhotosPercentTest,
                         ::testing::Values(PercentCase{3, 1, 0, 34}, PercentCase{4, 0, 1, 25},
                                           PercentCase{45, 0, 45, 100}, PercentCase{45, 0, 9, 20},
                                           PercentCase{0, 0, 0, 0}),
                         [](const auto& info) {
                           const PercentCase& c = info.param;
                           return "Photos" + std::to_string(c.photos) + "Defaults" + std::to_string(c.defaults) +
                                  "Received" + std::to_string(c.received);
                         });

TEST_F(GameStateTest, VideoAndLivePercentagesCountReceivedOnes) {
  GameState& progress = Start();
  for (int i = 0; i < 3; ++i) AddVideo(std::to_string(i));
  AddLive("0");
  ConnectLibraries();
  EXPECT_EQ(progress.GetVideosPercent(), 0);
  EXPECT_EQ(progress.GetLiveStreamsPercent(), 0);
  progress.SaveVideoFrames(story.videos[1]);
  // The same method saves videos and live streams, but each counts only toward its own collection.
  // One of three videos gives 34; counting the stream there too would give 67.
  progress.SaveVideoFrames(story.lives[0]);
  EXPECT_EQ(progress.GetVideosPercent(), 34);
  EXPECT_EQ(progress.GetLiveStreamsPercent(), 100);
  EXPECT_EQ(progress.GetSmartToyScenesPercent(), 0);
}

TEST_F(GameStateTest, PercentagesWithoutARegistryAreZero) {
  // ConnectLibraries is left out here, so there is no total to divide by, and the answer is 0 and
  // not a failure.
  GameState& progress = Start();
  EXPECT_EQ(progress.GetPhotosPercent(), 0);
  EXPECT_EQ(progress.GetVideosPercent(), 0);
  EXPECT_EQ(progress.GetLiveStreamsPercent(), 0);
}

// ----- reset and reload -----

TEST_F(GameStateTest, ResetWritesANewRecordToSlotZeroAndRestartsLeavingTheRestAlone) {
  // Slot 2 and the fast mode setting are there to be left alone: the reset may replace slot 0 and
  // nothing else that the player has stored.
  slots.Save(2, WithPlaytime(900));
  settings.SetFastMode(true);
  GameState& progress = Start();
  // This value exists only in memory. The reset must not write it into slot 0, nor clear it in the
  // running record.
  progress.currentState->Playtime = 4000;
  // The clock is set before the reset because the slot's date is taken from it. The date is
  // written day first, so 8 March reads 08.03.
  system.now = {2024, 3, 8, 9, 30};
  progress.ResetProgress();
  EXPECT_EQ(SaveLoadService::SlotText(store, 0), kNewRecord);
  EXPECT_EQ(slots.GetSlotDateTime(0), "08.03.2024 09:30");
  EXPECT_EQ(slots.Load(2).Playtime, 900);
  EXPECT_TRUE(settings.FastMode());
  EXPECT_TRUE(system.restartRequested);
  EXPECT_EQ(progress.currentState->Playtime, 4000);  // the old scene's record is left as it was
}

TEST_F(GameStateTest, ReloadCopiesTheSlotIntoSlotZeroAndDropsWhatWasNotSaved) {
  slots.Save(0, WithPlaytime(300));
  slots.Save(2, WithPlaytime(900));
  GameState& progress = Start();
  // In memory the play time is now 300 + 60 + 120 = 480. Reloading slot 0 keeps the stored 300, so
  // the unsaved 180 seconds are dropped and not written on the way out.
  loop.RunFor(120.5);
  progress.ReloadProgress(0);
  EXPECT_EQ(slots.Load(0).Playtime, 300);
  EXPECT_TRUE(system.restartRequested);

  // Reloading another slot overwrites slot 0 with its record, because slot 0 is the one read at
  // start-up.
  progress.ReloadProgress(2);
  EXPECT_EQ(slots.Load(0).Playtime, 900);
  progress.ReloadProgress(3);  // never written: the game starts over
  EXPECT_EQ(SaveLoadService::SlotText(store, 0), kNewRecord);
}

}  // namespace
}  // namespace pl::testing
