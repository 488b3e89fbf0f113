// The SQLite preferences store: values and kinds, when changes reach the file, open errors,
// and that a killed writer never leaves a torn save behind.
#include "platform/core/sqlite_preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/failing_vfs.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"
#include "support/run_sql.h"
#include "support/temp_folder.h"

namespace pl::testing {
namespace {

std::unique_ptr<SqlitePreferencesStore> OpenOrFail(const std::filesystem::path& file) {
  auto opened = SqlitePreferencesStore::Open(file);
  EXPECT_TRUE(opened.store) << opened.error;
  return std::move(opened.store);
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(SqlitePreferencesStore, KeepsIntegersAndTextsApartAndReadsItsOwnChangesAtOnce) {
  TempFolder folder;
  auto store = OpenOrFail(folder / "prefs.sqlite3");
  ASSERT_TRUE(store);
  const std::string big(300000, 'x');
  const std::string withNul("a\0b", 3);
  store->SetInt("n", -7);
  store->SetString("s", "Привет");
  store->SetString("empty", "");
  store->SetString("big", big);
  store->SetString("nul", withNul);
  for (int flushed = 0; flushed < 2; ++flushed) {
    EXPECT_EQ(store->GetInt("n"), -7);
    EXPECT_EQ(store->GetString("n"), std::nullopt);
    EXPECT_EQ(store->GetString("s"), "Привет");
    EXPECT_EQ(store->GetInt("s"), std::nullopt);
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("missing"), std::nullopt);
    store->Flush();
  }
  store->SetString("n", "now text");
  store->Remove("s");
  EXPECT_EQ(store->GetInt("n"), std::nullopt);
  EXPECT_EQ(store->GetString("n"), "now text");
  EXPECT_EQ(store->GetString("s"), std::nullopt);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"big", "empty", "n", "nul"}));
}

TEST(SqlitePreferencesStore, ListsGrowByAppendingAndAreWrittenAnewForAnyOtherLineage) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  using Items = std::vector<PreferencesStore::ListItem>;
  const Items first = {"a", std::nullopt, "c"};
  Items grown = first;
  grown.push_back("d");
  {
    auto store = OpenOrFail(file);
    store->SetList("L", first, 7);
    EXPECT_EQ(store->GetList("L"), first) << "read before the flush";
    store->Flush();
    store->SetList("L", grown, 7);
    EXPECT_EQ(store->GetList("L"), grown);
    store->Flush();
    store->SetList("other", Items{"x"}, 7);
  }
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetList("L"), grown);
  EXPECT_EQ(store->GetList("other"), Items{"x"});
  // After opening the store knows no lineage: the same one writes the list anew.
  store->SetList("L", Items{"z", "w"}, 7);
  EXPECT_EQ(store->GetList("L"), (Items{"z", "w"}));
  store->SetList("L", Items{"y"}, 7);  // shorter than before: anew
  store->Flush();
  EXPECT_EQ(store->GetList("L"), Items{"y"});
  store->RemoveList("other");
  store->Flush();
  EXPECT_EQ(store->GetList("other"), Items{});
  EXPECT_EQ(store->GetList("never"), Items{});
}

// A list is kept as rows that each hold a run of items, and an append rewrites the last row:
// whatever mix of appends, saves of several items at once, reopening and writing anew, the
// list reads back item for item, with far fewer rows than items.
TEST(SqlitePreferencesStore, LongListsReadBackItemForItemThroughAppendsAndReopens) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  using Items = std::vector<PreferencesStore::ListItem>;
  const auto itemAt = [](int i) -> PreferencesStore::ListItem {
    if (i % 97 == 5) return std::nullopt;
    if (i % 89 == 7) return std::string();
    if (i % 500 == 9) return std::string(2000, 'x');  // longer than a row is meant to be
    if (i % 13 == 0) return "ключ_" + std::to_string(i) + std::string("\0z", 2);
    return "chain_n" + std::to_string(i);
  };
  Items items;
  {
    auto store = OpenOrFail(file);
    for (int i = 0; i < 3000; ++i) {
      items.push_back(itemAt(i));
      store->SetList("L", items, 7);
      if (i % 3 != 0) store->Flush();  // every third save adds two items
      if (i == 1500) {
        EXPECT_EQ(store->GetList("L"), items) << "read with changes pending";
      }
    }
  }
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetList("L"), items);
  for (const char* more : {"after", "again"}) {  // the first save since opening writes anew
    items.push_back(more);
    store->SetList("L", items, 7);
    store->Flush();
  }
  store.reset();
  EXPECT_LT(std::stoul(RunSql(file, "SELECT count(*) FROM lists WHERE name = 'L'")), items.size() / 20);
  store = OpenOrFail(file);
  EXPECT_EQ(store->GetList("L"), items);
}

// Earlier versions kept one text (or null) per row. Such a list reads as it was, and the
// first save since opening writes it anew in the current form.
TEST(SqlitePreferencesStore, ListsOfOneTextPerRowReadAsTheyWereAndAreWrittenAnew) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  OpenOrFail(file);
  RunSql(file, "INSERT INTO lists VALUES ('L', 0, 'a'), ('L', 1, NULL), ('L', 2, 'c')");
  using Items = std::vector<PreferencesStore::ListItem>;
  Items items = {"a", std::nullopt, "c"};
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetList("L"), items);
  items.push_back("d");
  store->SetList("L", items, 3);
  store->Flush();
  store.reset();
  EXPECT_EQ(RunSql(file, "SELECT count(*) FROM lists WHERE name = 'L'"), "1");
  EXPECT_EQ(OpenOrFail(file)->GetList("L"), items);
}

// Rows that the store did not write as they stand (an outside edit, a damaged disk) make the
// list damaged: the items before the damage are read, and the damage names the list, the
// row's position and what is wrong with it. Nothing is allocated for what a row claims.
TEST(SqlitePreferencesStore, ADamagedListNamesItsRowAndReadsUpToIt) {
  const struct {
    const char* what;
    const char* rows;  // after ('L', 0, "a" and "bc")
    std::string damage;
  } cases[] = {
      {"a position far beyond the rows", "('L', 4611686018427387904, X'0278')",
       "at position 4611686018427387904 does not follow the 2 items before it"},
      {"a gap", "('L', 3, X'0278')", "at position 3 does not follow the 2 items before it"},
      {"rows that overlap", "('L', 1, X'0278')", "at position 1 does not follow the 2 items before it"},
      {"a negative position", "('L', -1, X'0278')", "at position -1 does not follow the 0 items before it"},
      {"a position that is not a number", "('L', 'x', X'0278')", "at position x is not a whole number"},
      {"an item longer than its run", "('L', 2, X'0278057879')", "at position 2 ends inside an item"},
      {"a length of more than 64 bits", "('L', 2, X'FFFFFFFFFFFFFFFFFF01')", "at position 2 ends inside an item"},
      {"a number for a run", "('L', 2, 42)", "at position 2 holds a number, not items"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = folder / (std::string(c.what) + ".sqlite3");
    OpenOrFail(file);
    RunSql(file, "INSERT INTO lists VALUES ('L', 0, X'0261036263'), " + std::string(c.rows));
    const PreferencesStore::ListRead read = OpenOrFail(file)->ReadList("L");
    // What lies before the damage is read: the sound row, unless a negative position sorts
    // before it, and the items of the damaged run up to the broken one.
    const std::vector<PreferencesStore::ListItem> before = c.damage.starts_with("at position -1 ")
        ? std::vector<PreferencesStore::ListItem>{} : std::vector<PreferencesStore::ListItem>{"a", "bc"};
    EXPECT_EQ(std::vector(read.items.begin(), read.items.begin() + std::min(read.items.size(), before.size())), before);
    EXPECT_EQ(read.damage, "the list L of the preferences file \"" + file.string() + "\" is damaged: its row " +
                               c.damage + "; to keep the file as it is, move it aside: mv \"" + file.string() +
                               "\" \"" + file.string() + ".damaged\"");
  }
}

// A damaged list is kept aside byte for byte before it is written anew.
TEST(SqlitePreferencesStore, CopyListKeepsTheRowsAsStored) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  OpenOrFail(file);
  RunSql(file, "INSERT INTO lists VALUES ('L', 0, X'0261'), ('L', 7, X'05'), ('K', 0, 'old')");
  const std::string rows = "SELECT group_concat(position || ':' || hex(value), ',') FROM lists WHERE name = ";
  const std::string damaged = RunSql(file, rows + "'L'");
  {
    auto store = OpenOrFail(file);
    store->CopyList("L", "K");
    store->SetList("L", std::vector<PreferencesStore::ListItem>{"new"}, 0);
    store->Flush();
    EXPECT_EQ(store->GetList("L"), std::vector<PreferencesStore::ListItem>{"new"});
  }
  EXPECT_EQ(RunSql(file, rows + "'K'"), damaged);
}

TEST(SqlitePreferencesStore, ChangesReachTheFileAtFlushAndAtAnOrderlyClose) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  auto writer = OpenOrFail(file);
  ASSERT_TRUE(writer);
  writer->SetString("a", "1");
  writer->Flush();
  writer->SetString("a", "2");
  writer->SetString("b", "2");
  {
    auto reader = OpenOrFail(file);
    EXPECT_EQ(reader->GetString("a"), "1");
    EXPECT_EQ(reader->GetString("b"), std::nullopt);
  }
  writer.reset();
  auto reader = OpenOrFail(file);
  EXPECT_EQ(reader->GetString("a"), "2");
  EXPECT_EQ(reader->GetString("b"), "2");
  EXPECT_TRUE(reader->LastError().empty());
}

TEST(SqlitePreferencesStore, TheFileIsInWriteAheadLogMode) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  OpenOrFail(file);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  std::string mode;
  sqlite3_exec(
      raw, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(raw);
  EXPECT_EQ(mode, "wal");
}

TEST(SqlitePreferencesStore, FilesThatCannotBeUsedGiveAnErrorNamingThem) {
  TempFolder folder;
  const auto garbage = folder / "garbage.sqlite3";
  WriteFile(garbage, std::string(8192, 'g'));
  const auto missingFolder = folder / "no" / "such" / "prefs.sqlite3";

  // A real store whose inner pages were overwritten.
  const auto damaged = folder / "damaged.sqlite3";
  {
    auto store = OpenOrFail(damaged);
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
  }
  {
    std::fstream bytes(damaged, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(4096 + 100);
    bytes << std::string(3000, '\xA5');
  }

  for (const auto& file : {garbage, missingFolder, damaged}) {
    const auto opened = SqlitePreferencesStore::Open(file);
    EXPECT_FALSE(opened.store) << file;
    EXPECT_NE(opened.error.find("\"" + file.string() + "\""), std::string::npos) << opened.error;
    // A damaged file is the player's to rescue: the message says how to start afresh.
    const bool isDamaged = file != missingFolder;
    EXPECT_EQ(opened.error.find("move it aside (for example: mv \"" + file.string() + "\" \"" +
                                file.string() + ".damaged\")") != std::string::npos,
              isDamaged)
        << opened.error;
  }
}

// ----- sharing, full disks and read-only files -----

TEST(SqlitePreferencesStore, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  SqlitePreferencesStore::OpenOptions exclusive;
  exclusive.exclusive = true;
  const std::string refusal = "another copy of the game is playing from the data folder \"" +
                              folder.Path().string() + "\"; close it first, or give another folder with --data DIR";
  auto first = SqlitePreferencesStore::Open(file, exclusive);
  ASSERT_TRUE(first.store) << first.error;
  const auto second = SqlitePreferencesStore::Open(file, exclusive);
  EXPECT_FALSE(second.store);
  EXPECT_EQ(second.error, refusal);
  EXPECT_TRUE(SqlitePreferencesStore::Open(file).store) << "looking needs no lock";
  first.store.reset();
  EXPECT_TRUE(SqlitePreferencesStore::Open(file, exclusive).store);

  // The lock goes with its process, however that ends: nothing stale blocks the next start.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = SqlitePreferencesStore::Open(file, exclusive);
    const char byte = held.store ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1) _exit(4);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(byte, 1);
  EXPECT_EQ(SqlitePreferencesStore::Open(file, exclusive).error, refusal);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(SqlitePreferencesStore::Open(file, exclusive).store);
}

TEST(SqlitePreferencesStore, AFullDiskIsNamedLoggedOnceAndLosesNothingOnceWritesSucceed) {
  FailingVfs::Register();
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  SqlitePreferencesStore::OpenOptions failing;
  failing.vfs = FailingVfs::kName;
  LogCapture log;
  {
    auto opened = SqlitePreferencesStore::Open(file, failing);
    ASSERT_TRUE(opened.store) << opened.error;
    SqlitePreferencesStore& store = *opened.store;
    store.SetString("a", "1");
    store.Flush();
    FailingVfs::full = true;
    for (int save = 2; save <= 5; ++save) {
      store.SetString("a", std::to_string(save));
      store.Flush();
    }
    FailingVfs::full = false;
    EXPECT_EQ(store.LastError(), "the preferences file \"" + file.string() + "\" could not be written: the disk is full");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "one line for the whole run of failures";
    EXPECT_EQ(store.GetString("a"), "5");
    store.Flush();
    EXPECT_EQ(store.LastError(), "");
    EXPECT_TRUE(log.Contains("the preferences file \"" + file.string() + "\" is written again"));
  }
  EXPECT_EQ(OpenOrFail(file)->GetString("a"), "5");

  // At start: the cause is named, and no -shm or -wal is left beside the file.
  const auto fresh = folder / "fresh.sqlite3";
  FailingVfs::full = true;
  const auto refused = SqlitePreferencesStore::Open(fresh, failing);
  FailingVfs::full = false;
  EXPECT_FALSE(refused.store);
  EXPECT_NE(refused.error.find("the disk is full"), std::string::npos) << refused.error;
  EXPECT_FALSE(std::filesystem::exists(fresh.string() + "-shm"));
  EXPECT_FALSE(std::filesystem::exists(fresh.string() + "-wal"));
}

TEST(SqlitePreferencesStore, AFileInAFolderThePlayerMayNotWriteCanStillBeRead) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  OpenOrFail(file)->SetString("SAVE_SLOT_1", "kept");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The superuser may write anything: the reader is someone else, as a player would be.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(5);
    if (SqlitePreferencesStore::Open(file).store) _exit(2);
    SqlitePreferencesStore::OpenOptions reading;
    reading.readOnly = true;
    const auto opened = SqlitePreferencesStore::Open(file, reading);
    if (!opened.store) _exit(3);
    _exit(opened.store->GetString("SAVE_SLOT_1") == "kept" ? 0 : 4);
  }
  int status = -1;
  waitpid(child, &status, 0);
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: opened for writing, 3: not opened for reading, 4: misread";
}

// ----- crash safety -----

constexpr int kKilledRecordKeys = 10000;

// Saves as the game does until it is killed: slot 0 after every "message", its history
// growing by one key each time, and now and then a manual slot as a whole text. The play
// time names the generation, and generation g of a writer holds kKilledRecordKeys + g keys,
// so a slot read back shows whether its text and lists came from one save. Writes a byte to
// `ready` once it is about to save and another once its first save is done (the first save of
// a process writes the whole lists, which a sanitizer build on a loaded machine can take longer
// than any delay), so the kill's random delay counts from either moment.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int firstGeneration, int ready) {
  auto opened = SqlitePreferencesStore::Open(file);
  if (!opened.store) _exit(3);
  GameStateData data;
  for (int i = 0; i < kKilledRecordKeys; ++i) data.NodeHistory->Add("graph_node_" + std::to_string(i));
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(4);
  const LocalDateTime now{2024, 3, 7, 21, 5};
  for (int generation = firstGeneration;; ++generation) {
    data.Playtime = generation;
    SaveLoadService::WriteRecord(*opened.store, 0, data, now);
    if (generation == firstGeneration && write(ready, &byte, 1) != 1) _exit(4);
    if (generation % 8 == 0)
      SaveLoadService::WriteSlot(*opened.store, 1 + generation / 8 % 3, SerializeGameStateData(data), now);
    data.NodeHistory->Add("graph_node_" + std::to_string(data.NodeHistory->Size()));
  }
}

TEST(SqlitePreferencesStoreCrash, AKillAtAnyMomentLeavesEverySlotWhole) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  std::mt19937 random(20240307);
  std::uniform_int_distribution<int> delayMicros(1000, 40000);
  int roundsThatSaved = 0;
  for (int round = 1; round <= 30; ++round) {
    const int firstGeneration = round * 1000000;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      SaveForever(file, firstGeneration, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer ended before saving, round " << round;
    // Odd rounds may kill the first, whole write; even ones kill among the appending saves.
    if (round % 2 == 0) {
      ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer ended in its first save, round " << round;
    }
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    bool savedThisRound = false;
    for (int slot = 0; slot < 4; ++slot) {
      const auto text = SaveLoadService::SlotText(*store, slot);
      const auto date = store->GetString(SaveLoadService::DateTimeKey(slot));
      ASSERT_EQ(text.has_value(), date.has_value()) << "round " << round << " slot " << slot;
      if (!text) continue;
      const GameStateParseResult parsed = ParseGameStateData(*text);
      ASSERT_TRUE(parsed.data) << "round " << round << " slot " << slot << ": " << parsed.error;
      const int generation = parsed.data->Playtime;
      const StringList& history = *parsed.data->NodeHistory;
      ASSERT_EQ(history.Size(), static_cast<std::size_t>(kKilledRecordKeys + generation % 1000000))
          << "round " << round << " slot " << slot;
      EXPECT_EQ(history.Items().back(), "graph_node_" + std::to_string(history.Size() - 1));
      savedThisRound = savedThisRound || generation >= firstGeneration;
    }
    roundsThatSaved += savedThisRound ? 1 : 0;
  }
  EXPECT_GT(roundsThatSaved, 0);  // the kills did land among saves
}

}  // namespace
}  // namespace pl::testing
