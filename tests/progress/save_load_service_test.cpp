// The save slots: keys, the date form, filled and empty slots, unreadable texts kept aside,
// and the static form that forwards to the bound slots.
#include "progress/save_load_service.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/core/sqlite_preferences_store.h"
#include "progress_fixture.h"
#include "support/temp_folder.h"

namespace pl::testing {
namespace {

using SaveLoadServiceTest = ProgressTest;

// The fixed clock stands at 7 March 2024, 21:05, which gives the date checked here. Text and date
// go under separate keys but share one flush. Slot 2 is probed as well, so a save that touched a
// neighbouring slot would fail.
TEST_F(SaveLoadServiceTest, SaveWritesTheTextAndTheDateOfTheSlotThenFlushes) {
  GameStateData data;
  data.Playtime = 61;
  slots.Save(3, data);
  EXPECT_EQ(store.GetString("SAVE_SLOT_3"), SerializeGameStateData(data));
  EXPECT_EQ(store.GetString("SAVE_DATETIME_3"), "07.03.2024 21:05");
  EXPECT_EQ(store.flushCount, 1);
  EXPECT_TRUE(slots.Exist(3));
  EXPECT_FALSE(slots.Empty(3));
  EXPECT_EQ(slots.Load(3).Playtime, 61);
  EXPECT_TRUE(slots.Empty(2));
  EXPECT_FALSE(store.GetString("SAVE_SLOT_2"));
}

// Slot 0 keeps its lists as separate items, so a later save adds only what is new and the text is
// put together again on reading.
TEST_F(SaveLoadServiceTest, TheAutomaticSlotAppendsWhatIsNewAndReadsAsTheWholeText) {
  GameStateData data;
  for (const char* key : {"g_a", "g_b", "g_c"}) data.NodeHistory->Add(key);
  data.Gallery->Add(std::nullopt);  // only an edited save has one, and it must survive
  data.Triggers.reset();
  data.Relationships->Set("actor.mia", -2);
  slots.Save(0, data);
  // The counter runs on over both saves: 4 items after the first, 5 after the second. Writing the
  // longer list anew would have brought it to 9.
  EXPECT_EQ(store.listItemsWritten, 4u);
  data.NodeHistory->Add("g_d");
  data.Playtime = 120;
  slots.Save(0, data);
  EXPECT_EQ(store.listItemsWritten, 5u) << "the second save appends one key";
  // No single text lies under the slot's own key after these saves, so the text of slot 0 has to
  // be read through SlotText.
  EXPECT_FALSE(store.GetString("SAVE_SLOT_0"));
  EXPECT_EQ(SaveLoadService::SlotText(store, 0), SerializeGameStateData(data));
  EXPECT_TRUE(slots.Load(0).SameProgress(data));
  EXPECT_EQ(slots.GetSlotDateTime(0), "07.03.2024 21:05");

  // A record that is not the one saved before is written anew, a shorter one included.
  slots.Save(0, GameStateData());
  // An item left over from the longer record would show up in this text.
  EXPECT_EQ(SaveLoadService::SlotText(store, 0), SerializeGameStateData(GameStateData()));

  // A text written whole (an import) reads back byte for byte, spaces and all.
  const std::string imported = "{ \"Playtime\": 500 }";
  SaveLoadService::WriteSlot(store, 0, imported, system.now);
  EXPECT_EQ(SaveLoadService::SlotText(store, 0), imported);
  // Load therefore has to read slot 0 in both forms, as a whole text and as separate items.
  EXPECT_EQ(slots.Load(0).Playtime, 500);
}

TEST_F(SaveLoadServiceTest, DatesArePaddedToTheirFullWidth) {
  // The fields run year, month, day, hour, minute, so {987, 1, 2, 0, 4} becomes "02.01.0987
  // 00:04": four digits for the year and two for each other part.
  system.now = {987, 1, 2, 0, 4};
  slots.Save(12, GameStateData());
  EXPECT_EQ(slots.GetSlotDateTime(12), "02.01.0987 00:04");
  EXPECT_EQ(SaveLoadService::SlotKey(12), "SAVE_SLOT_12");
  EXPECT_EQ(SaveLoadService::DateTimeKey(12), "SAVE_DATETIME_12");
}

TEST_F(SaveLoadServiceTest, AMissingOrEmptyTextLoadsAsANewRecordWhateverTheDate) {
  store.SetString("SAVE_DATETIME_1", "01.01.2024 10:00");
  // Exist goes by the date alone: slot 1 has a date and no text, yet it exists.
  EXPECT_TRUE(slots.Exist(1));
  EXPECT_TRUE(slots.Load(1).SameProgress(GameStateData()));
  store.SetString("SAVE_SLOT_2", "");
  EXPECT_TRUE(slots.Load(2).SameProgress(GameStateData()));
  // The reverse case: slot 2 has a stored text, though an empty one, and no date, so it counts as
  // empty.
  EXPECT_TRUE(slots.Empty(2));
}

TEST_F(SaveLoadServiceTest, AnUnreadableSlotIsKeptAsideNamedInTheLogAndNeverOverwritten) {
  LogCapture log;
  store.SetString("SAVE_SLOT_0", R"({"Playtime":"x"})");
  EXPECT_TRUE(slots.Load(0).SameProgress(GameStateData()));
  // The name is the slot's key, a marker and the clock's time with the year first: 07.03.2024
  // 21:05 becomes 20240307_2105.
  const std::string kept = "SAVE_SLOT_0_UNREADABLE_20240307_2105";
  EXPECT_EQ(store.GetString(kept), R"({"Playtime":"x"})");
  EXPECT_EQ(store.flushCount, 1);
  // This is an ASSERT because the next check indexes the list, which must not be empty.
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Error)[0],
            "save slot 0 cannot be read as a progress record (/Playtime: expected a whole number "
            "from -2147483648 to 2147483647, found a string); its text is kept as " + kept +
                " and play goes on with a new record");

  // The same text again is not kept twice; another one in the same minute gets its own key.
  slots.Load(0);
  EXPECT_FALSE(store.GetString(kept + "_2"));
  // The kept key for this minute is already taken by a different text, so the new one must move on
  // to the suffix _2 and leave the first as it was.
  store.SetString("SAVE_SLOT_0", "not json");
  slots.Load(0);
  EXPECT_EQ(store.GetString(kept), R"({"Playtime":"x"})");
  EXPECT_EQ(store.GetString(kept + "_2"), "not json");
}

// Only an outside edit stores a slot as something other than text; it must not read as "no
// save", which the next save would overwrite.
TEST(SaveLoadServiceForeignValues, ASlotThatIsNotTextIsKeptAsideWithAnError) {
  // Each case gives the SQL literal, the words the log uses for it and the text expected in the
  // kept copy. The blob's length is passed explicitly because its first byte is zero, which would
  // end a C string at once.
  const struct {
    const char* literal;
    std::string kind, kept;
  } cases[] = {
      {"x'00ff41'", "a blob", std::string("\0\xff" "A", 3)},
      {"42", "an integer", "42"},
      {"4.5", "a real number", "4.5"},
      {"NULL", "null", ""},
      {"99999999999", "an integer out of range", "99999999999"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto file = folder / (c.kind + ".sqlite3");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    // The value column has no declared type, so SQLite stores each literal as it is. A TEXT column
    // would turn 42 into the text '42', and the case would test nothing.
    const std::string sql = "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                            "INSERT INTO preferences VALUES ('SAVE_SLOT_0', " + std::string(c.literal) + ");"
                            "INSERT INTO preferences VALUES ('SAVE_DATETIME_0', '01.01.2024 10:00')";
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The raw connection is closed before the store opens the same file.
    sqlite3_close(raw);

    auto opened = SqlitePreferencesStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    FixedClockSystem clock;
    SaveSlots slots(*opened.store, clock);
    LogCapture log;
    EXPECT_TRUE(slots.Load(0).SameProgress(GameStateData()));
    const std::string keptAs = "SAVE_SLOT_0_UNREADABLE_20240307_2105";
    EXPECT_EQ(opened.store->GetString(keptAs), c.kept);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], "save slot 0 holds " + c.kind + ", not a saved text; its value is kept as " +
                                                 keptAs + " and play goes on with a new record");
  }
}

TEST_F(SaveLoadServiceTest, DeserializeOfAnUnreadableTextLogsAndGivesANewRecord) {
  LogCapture log;
  // "[1]" is valid JSON but not an object, so the failure comes from reading it as a record and
  // not from parsing it.
  EXPECT_TRUE(SaveLoadService::Deserialize("[1]").SameProgress(GameStateData()));
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(SaveLoadService::Deserialize(R"({"GameHours":3})").GameHours, 3);
}

TEST(SaveLoadServiceUnbound, AfterTheBindingDiesSlotsAreEmptyWritesGoNowhereAndEachCallSaysSo) {
  MemoryPreferencesStore store;
  FixedClockSystem clock;
  SaveSlots slots(store, clock);
  {
    const SaveLoadService::Binding binding(slots);
    SaveLoadService::Save(7, GameStateData());
    EXPECT_TRUE(SaveLoadService::Exist(7));
  }
  // Taken after the bound save, so the later comparison counts only flushes made while nothing is
  // bound.
  const int flushes = store.flushCount;
  LogCapture log;
  SaveLoadService::Save(8, GameStateData());
  EXPECT_FALSE(SaveLoadService::Exist(7)) << "the store is no longer reached";
  // TryLoad returns nothing here while Load gives a new record, so a caller that must tell the two
  // apart needs TryLoad.
  EXPECT_FALSE(SaveLoadService::TryLoad(7)) << "an unbound load never reads as a new game";
  EXPECT_FALSE(SaveLoadService::SlotText(7));
  EXPECT_FALSE(SaveLoadService::Summarize(7).Filled());
  EXPECT_TRUE(SaveLoadService::Load(7).SameProgress(GameStateData()));
  EXPECT_EQ(store.flushCount, flushes);
  EXPECT_FALSE(store.GetString(SaveLoadService::DateTimeKey(8)));
  // One message per call, in call order. Exist shows up as GetSlotDateTime, because it answers by
  // asking for the date. DateTimeKey only builds a name, so it needs no binding and logs nothing.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"SaveLoadService::Save was called with nothing bound",
                                      "SaveLoadService::GetSlotDateTime was called with nothing bound",
                                      "SaveLoadService::TryLoad was called with nothing bound",
                                      "SaveLoadService::SlotText was called with nothing bound",
                                      "SaveLoadService::Summarize was called with nothing bound",
                                      "SaveLoadService::Load was called with nothing bound"}));
}

TEST(SaveLoadServiceUnbound, AnInnerBindingStandsInUntilItDies) {
  MemoryPreferencesStore outer, inner;
  FixedClockSystem clock;
  SaveSlots outerSlots(outer, clock), innerSlots(inner, clock);
  const SaveLoadService::Binding outerBinding(outerSlots);
  {
    const SaveLoadService::Binding innerBinding(innerSlots);
    SaveLoadService::Save(3, GameStateData());
  }
  // With the inner binding gone the outer slots answer again, and their slot 3 was never written.
  EXPECT_FALSE(SaveLoadService::Exist(3));
  // Shows that the save did land in the inner store; without this check, a save that went nowhere
  // would pass too.
  EXPECT_TRUE(inner.GetString(SaveLoadService::DateTimeKey(3)));
}

}  // namespace
}  // namespace pl::testing
