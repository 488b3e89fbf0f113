// The storage window: slot rows, saving, loading, the confirmed reset, and slots it cannot read.
#include <gtest/gtest.h>

#include "phone/phone_fixture.h"
#include "progress/save_load_service.h"
#include "windows/confirm_window.h"
#include "windows/storage_window.h"

namespace pl {
namespace {

using testing::FindAsset;

// Works the storage window over a store that the tests can also fill, read and make fail. Slot 0
// is the current game and slots 1 to 3 are the manual ones, found at ManualSlots[slot - 1]. Tests
// tap Save, Load or reset, answer the confirmation where there is one, and compare the rows as
// short texts. A load or a reset only requests a restart; RestartIfAsked then builds the new
// scene, and the progress is read again from there.
class StorageWindowTest : public testing::PhoneTest {
 protected:
  StorageWindow& Window() const { return scene->Storage(); }
  // What a row shows: its date, "empty" or "unreadable", and "*" when Load can be used.
  static std::string Look(const StorageSlot& row) {
    // The first label shown decides, and "?" marks a row that shows none of the three, so a broken
    // row cannot pass for an empty one.
    std::string look = row.Datetime->IsShown()     ? row.Datetime->Text()
                       : row.EmptyText->IsShown()  ? "empty"
                       : row.UnreadableText->IsShown() ? "unreadable"
                                                   : "?";
    return look + (row.Load->IsUsable() ? "*" : "");
  }
  // The current game comes first, so the index in the result equals the slot number.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows{Look(*Window().CurrentSlot)};
    for (const StorageSlot* row : Window().ManualSlots) rows.push_back(Look(*row));
    return rows;
  }
  void Open() {
    scene->OpenApp(PhoneApp::Storage);
    clock.Seconds(0.3);
  }
  // Acts on a restart the way the game does: a new scene over the same store.
  void RestartIfAsked() {
    // Does nothing without a request, so tests assert the flag first; otherwise they would go on
    // with the old scene unnoticed.
    if (!system.restartRequested) return;
    system.restartRequested = false;
    Build();
  }
};

TEST_F(StorageWindowTest, AFreshInstallationShowsEveryRowEmptyAndNothingLoadable) {
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"empty", "empty", "empty", "empty"}));
  EXPECT_EQ(Window().CurrentSlot->Name->Text(), "Current game");
  EXPECT_EQ(Window().ManualSlots[1]->Name->Text(), "Slot 2");
  EXPECT_FALSE(Window().CurrentSlot->Save->IsShown()) << "slot 0 is written by play alone";
}

TEST_F(StorageWindowTest, SavingFillsThatRowAtOnceAndLoadingItRestartsWithExactlyThatRecord) {
  GameState& state = Progress();
  state.SavePhoto(*FindAsset(story->photos, "beach"));
  state.SetGameTime(18, 30);
  // Writes slot 0 as play does, which is why the first row has a date below although only slot 2
  // was saved by hand.
  state.SaveState(0);
  Open();
  Tap(*Window().ManualSlots[1]->Save);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"07.03.2024 21:05*", "empty", "07.03.2024 21:05*", "empty"}));
  // Kept as text, so that the whole record can be compared after the load and not just a few
  // fields.
  const std::string saved = SaveLoadService::Serialize(scene->Session().Slots().Load(2));

  // Play goes on, then slot 2 comes back.
  state.SavePhoto(*FindAsset(story->photos, "city"));
  state.SetGameTime(23, 0);
  state.SaveState(0);
  // Moves the calendar on, so the date of the load can be told from the date of the save.
  system.now = {2024, 3, 8, 9, 15};
  Tap(*Window().ManualSlots[1]->Load);
  clock.Seconds(0.3);
  Tap(scene->Confirmation().ConfirmButton());  // the photo of later play is in no slot
  ASSERT_TRUE(system.restartRequested);
  RestartIfAsked();
  // Loading puts the record of slot 2 into slot 0, where the new scene picks it up as the current
  // game.
  EXPECT_EQ(SaveLoadService::Serialize(scene->Session().Slots().Load(0)), saved);
  EXPECT_EQ(Progress().GameHours(), 18);
  EXPECT_EQ(Progress().GalleryOpenedKeys(), std::vector<std::string>{"photo.beach"});
  Open();
  // Slot 0 carries the time of the load, not the date that slot 2 was saved with.
  EXPECT_EQ(Rows().front(), "08.03.2024 09:15*");
}

TEST_F(StorageWindowTest, StartingOverAsksFirstAndKeepsTheManualSlots) {
  Progress().SavePhoto(*FindAsset(story->photos, "beach"));
  Open();
  Tap(*Window().ManualSlots[0]->Save);
  ConfirmWindow& confirm = scene->Confirmation();

  Tap(*Window().ResetProgressButton);
  ASSERT_TRUE(confirm.IsOpen());
  EXPECT_EQ(confirm.Title(), "Start over?");
  Tap(confirm.CloseButton());
  clock.Seconds(0.5);
  EXPECT_FALSE(system.restartRequested) << "cancelled";

  Tap(*Window().ResetProgressButton);
  clock.Seconds(0.3);
  Tap(confirm.ConfirmButton());
  ASSERT_TRUE(system.restartRequested);
  RestartIfAsked();
  EXPECT_TRUE(Progress().GalleryOpenedKeys().empty());
  Open();
  // The game started over has a dated row again, and slot 1 still holds its save.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"07.03.2024 21:05*", "07.03.2024 21:05*", "empty", "empty"}));
}

// Loading asks only when the current game has progress that no manual slot holds.
TEST_F(StorageWindowTest, LoadingOverAGameNoSlotHoldsAsksFirst) {
  ConfirmWindow& confirm = scene->Confirmation();
  // Used only up to the restart; the last check goes through GameState::Instance again to reach
  // the new scene's game.
  GameState& state = *GameState::Instance;
  // A record that differs from a new one by its time, 7:00, so the loaded game can be recognised
  // at the end.
  const std::string other = [&] {
    GameStateData record;
    record.SetGameTime(7, 0);
    return SaveLoadService::Serialize(record);
  }();
  store.SetString(SaveLoadService::SlotKey(3), other);
  store.SetString(SaveLoadService::DateTimeKey(3), "01.02.2024 10:00");
  Open();
  // Taps Load and reports whether a question came up, closing it if so. A restart must be
  // requested exactly when nothing was asked. The request is then cleared without being acted on,
  // so the same game runs on and the next call starts from a clean flag.
  auto loadAsks = [&](int slot) {
    Tap(*Window().ManualSlots[static_cast<std::size_t>(slot - 1)]->Load);
    clock.Seconds(0.3);
    const bool asked = confirm.IsOpen();
    if (asked) Tap(confirm.CloseButton());
    clock.Seconds(0.5);
    EXPECT_EQ(system.restartRequested, !asked) << "slot " << slot;
    system.restartRequested = false;
    return asked;
  };
  state.SavePhoto(*FindAsset(story->photos, "beach"));
  EXPECT_FALSE(loadAsks(3)) << "a game in which nothing was said has nothing to lose";

  Deliver("mia", "Hi!");
  EXPECT_TRUE(loadAsks(3));
  Tap(*Window().ManualSlots[0]->Save);
  clock.Seconds(60);  // play time alone is no progress
  EXPECT_FALSE(loadAsks(3)) << "slot 1 holds the game";
  // A new photo takes the game past what slot 1 holds, so the question returns.
  state.SavePhoto(*FindAsset(story->photos, "city"));
  state.SaveState(0);
  EXPECT_TRUE(loadAsks(3));

  Tap(*Window().ManualSlots[2]->Load);
  clock.Seconds(0.3);
  EXPECT_EQ(confirm.Title(), "Load this save?");
  Tap(confirm.ConfirmButton());
  ASSERT_TRUE(system.restartRequested);
  RestartIfAsked();
  EXPECT_EQ(GameState::Instance->GameHours(), 7);
}

TEST_F(StorageWindowTest, ASaveThatDoesNotReachTheDiskSaysSoInTheWindow) {
  Open();
  const View& problem = *Window().SaveProblem;
  // Makes the store's flushes fail with this reason, which the window repeats in its message.
  store.failFlushesWith = "the disk is full";
  Tap(*Window().ManualSlots[0]->Save);
  ASSERT_TRUE(problem.IsVisible());
  EXPECT_EQ(Window().SaveProblem->Text(),
            "This save did not reach the disk: the disk is full. It is written as soon as saving works again.");
  store.failFlushesWith.clear();
  // The next save that succeeds takes the message away.
  Tap(*Window().ManualSlots[0]->Save);
  EXPECT_FALSE(problem.IsVisible());
}

TEST_F(StorageWindowTest, SlotsItCannotReadShowSoAndAreNeverLoaded) {
  const std::string good = SaveLoadService::Serialize(GameStateData());
  auto put = [&](int slot, const std::string& text, const std::string& date) {
    store.SetString(SaveLoadService::SlotKey(slot), text);
    store.SetString(SaveLoadService::DateTimeKey(slot), date);
  };
  put(1, "\x89PNG not a record", "01.02.2024 10:00");
  put(2, R"({"Playtime":{"seconds":60},"Gallery":7})", "02.02.2024 10:00");  // a later layout
  put(3, good, "yesterday, around noon, give or take a week");
  Progress().SaveState(0);
  // The raw text of the current game, to prove that the refused load leaves it untouched.
  const std::string slot0 = *SaveLoadService::SlotText(store, 0);

  Open();
  // Slot 2 still looks loadable here: its text is well-formed JSON, and the number standing for
  // the gallery is only noticed when the record is read in full. Slot 3 has a good record, so only
  // its date is masked.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"07.03.2024 21:05*", "unreadable", "02.02.2024 10:00*",
                                              "??.??.???? ??:??*"}));
  // A text that only reading the whole record shows to be wrong is refused on the tap.
  Tap(*Window().ManualSlots[1]->Load);
  EXPECT_FALSE(system.restartRequested);
  EXPECT_FALSE(scene->Confirmation().IsOpen()) << "refused without a question";
  // The failed attempt changes the row from its date to "unreadable" and takes Load away.
  EXPECT_EQ(Look(*Window().ManualSlots[1]), "unreadable");
  EXPECT_EQ(*SaveLoadService::SlotText(store, 0), slot0);
  // The window leaves a text it cannot read in the store as it was.
  EXPECT_EQ(store.GetString(SaveLoadService::SlotKey(1)), "\x89PNG not a record");

  Tap(*Window().ManualSlots[2]->Load);
  clock.Seconds(0.3);
  Tap(scene->Confirmation().ConfirmButton());
  EXPECT_TRUE(system.restartRequested) << "a bad date does not make the record unreadable";
}

}  // namespace
}  // namespace pl
