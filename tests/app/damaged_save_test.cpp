// A save file damaged in one field of slot 0's lists: the game starts on a new record, `saves`
// reports the slot damaged, and the damaged record is kept aside with nothing of it lost; and
// what a player reads when the game stops on a save it could not handle.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "app/autoplay_command.h"
#include "app/command_support.h"
#include "app/saves_command.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "support/run_sql.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl::testing {
namespace {

// Unfinished on purpose: the caller appends the quoted list name. Position and hex of every row go
// into one string, so two lists can be compared byte for byte with a single equality.
const std::string kRowsOf = "SELECT group_concat(position || ':' || hex(value), ',') FROM lists WHERE name = ";
// Holds the slot number and a time to the minute, the same one the list shows as 07.03.2024 21:05.
// The name can be spelled out here only because the tests run on a fixed clock.
const std::string kKeptAs = "SAVE_SLOT_0_UNREADABLE_20240307_2105";

struct Outcome {
  int status;
  std::string out, err;
};

// Each call to Play opens the preferences anew from the folder, so two calls on one folder act
// like a game closed and started again. The story and the clock are shared by all calls of a test.
class DamagedSaveTest : public ::testing::Test {
 protected:
  // `autoplay --data` on the tiny story for that many messages.
  Outcome Play(const TempFolder& data, int messages) {
    auto opened = DataFolder::OpenPreferences(data.Path());
    EXPECT_TRUE(opened.store) << opened.error;
    // The check above only records a failure and lets the function go on, so this return keeps a
    // missing store from being dereferenced. The caller's check of the status then stops the test.
    if (!opened.store) return {-1, "", ""};
    AutoplayOptions options;
    options.maxMessages = messages;
    std::ostringstream out, err;
    const int status = RunAutoplay(*story, *opened.store, system, options, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome Saves(const TempFolder& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--data", data.Path().string()});
    std::ostringstream out, err;
    const int status = RunSavesCommand(args, out, err, system);
    return {status, out.str(), err.str()};
  }

  std::unique_ptr<Story> story = LoadFixtureStory("tiny");
  FixedClockSystem system;
};

TEST_F(DamagedSaveTest, TheGameStartsAnewAndKeepsTheDamagedSlotAsideWhateverTheDamage) {
  // The expected positions follow from how rows are counted: a row must start where the items
  // before it end. The row at 0 holds 4 items, so the next may only be at 4, and both 1 and 40 are
  // refused. When the first row itself is moved, 0 items come before it.
  const struct {
    const char* what;
    const char* sql;     // run on slot 0's node history, 'L'
    const char* damage;  // what the report says of the row
  } cases[] = {
      {"a position far beyond the rows", "UPDATE lists SET position = 4611686018427387904 WHERE name = 'L'",
       "at position 4611686018427387904 does not follow the 0 items before it"},
      {"a negative position", "UPDATE lists SET position = -3 WHERE name = 'L'",
       "at position -3 does not follow the 0 items before it"},
      {"a position that is not a number", "UPDATE lists SET position = 'x' WHERE name = 'L'",
       "at position x is not a whole number"},
      {"rows out of order", "INSERT INTO lists VALUES ('L', 1, X'0278')", "at position 1 does not follow the 4 items before it"},
      {"a row past the items the rows hold", "INSERT INTO lists VALUES ('L', 40, X'0278')",
       "at position 40 does not follow the 4 items before it"},
      {"a run that does not decode", "UPDATE lists SET value = X'0578' WHERE name = 'L'",
       "at position 0 ends inside an item"},
      {"a number for a run", "UPDATE lists SET value = 42 WHERE name = 'L'", "at position 0 holds a number, not items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder data;
    const std::filesystem::path file = DataFolder::PreferencesFile(data.Path());
    const Outcome first = Play(data, 5);
    ASSERT_EQ(first.status, kAutoplayDone) << first.err;
    std::string sql = c.sql;
    // The 3 is the length of the quoted placeholder 'L', which each statement holds once; the full
    // list name takes its place, quotes included.
    sql.replace(sql.find("'L'"), 3, "'SAVE_RECORD_0/NodeHistory'");
    RunSql(file, sql);
    // Taken after the damage and before the next play, which moves the record aside. This is the
    // state that the kept copy must equal.
    const std::string damagedRows = RunSql(file, kRowsOf + "'SAVE_RECORD_0/NodeHistory'");
    const std::string head = RunSql(file, "SELECT value FROM preferences WHERE key = 'SAVE_RECORD_0'");
    const std::string report = "the list SAVE_RECORD_0/NodeHistory of the preferences file \"" + file.string() +
                               "\" is damaged: its row " + c.damage;

    // Listing and showing come before the second play, because after it slot 0 no longer counts as
    // damaged.
    const Outcome listed = Saves(data, {"list"});
    EXPECT_NE(listed.out.find("slot 0 (automatic)  07.03.2024 21:05   damaged: cannot be read as a progress "
                              "record (" + report),
              std::string::npos)
        << listed.out;
    const Outcome shown = Saves(data, {"show", "0"});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_NE(shown.err.find("slot 0 is damaged: it cannot be read as a progress record (" + report), std::string::npos)
        << shown.err;

    // Starts capturing only now, so the count of errors below covers the second play and not the
    // commands before it.
    const LogCapture log;
    const Outcome again = Play(data, 3);
    EXPECT_EQ(again.status, kAutoplayDone) << again.err;
    // The second play stops after 3 messages and the first after 5, so only the beginning of the
    // first transcript is compared. A game that had gone on from the save would not repeat it.
    EXPECT_EQ(again.out, first.out.substr(0, again.out.size())) << "a new game, from its first message";
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    const std::string error = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(error.find(report), std::string::npos) << error;
    EXPECT_NE(error.find("mv \"" + file.string() + "\" \"" + file.string() + ".damaged\""), std::string::npos) << error;
    EXPECT_NE(error.find("its text and its lists are kept as " + kKeptAs), std::string::npos) << error;

    // The list keeps its suffix and only the part before the slash changes, from SAVE_RECORD_0 to
    // the kept name.
    EXPECT_EQ(RunSql(file, kRowsOf + "'" + kKeptAs + "/NodeHistory'"), damagedRows) << "kept byte for byte";
    EXPECT_EQ(RunSql(file, "SELECT value FROM preferences WHERE key = '" + kKeptAs + "'"), head);
    const Outcome after = Saves(data, {"list"});
    EXPECT_EQ(after.out.find("damaged"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("kept aside, unreadable: " + kKeptAs), std::string::npos) << after.out;
  }
}

// The command itself, as a player would meet it: a message, never a signal.
TEST(DamagedSaveCommandTest, AutoplayOnADamagedSaveSaysWhatToDoAndPlaysOn) {
  const TempFolder data;
  const std::filesystem::path file = DataFolder::PreferencesFile(data.Path());
  const auto run = [&](const std::string& arguments) {
    // The pipe carries standard output alone, so standard error is joined to it to have the
    // messages in the output too.
    const std::string command = "\"" POCKETLINE_BINARY "\" autoplay --data \"" + data.Path().string() + "\" " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // Reads until the command closes its end, so it cannot block on a full pipe and its status is
    // ready to collect. A pipe that did not open skips the loop and gives -1 below.
    for (std::size_t read; pipe && (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    const int status = pipe ? pclose(pipe) : -1;
    return std::pair(status, output);
  };
  ASSERT_EQ(run("--max-messages 5").first, 0);
  // The pattern picks the list by the end of its name, whatever record it belongs to.
  RunSql(file, "UPDATE lists SET position = 4611686018427387904 WHERE name LIKE '%NodeHistory'");
  const auto [status, output] = run("--max-messages 3");
  // The status is the raw one from pclose, so it must be decoded: a command killed by a signal
  // fails the first half and never reaches the exit code.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << output;
  EXPECT_NE(output.find("move it aside: mv \"" + file.string() + "\""), std::string::npos) << output;
  EXPECT_NE(output.find("play goes on with a new record"), std::string::npos) << output;
}

// When a routine fails at start the saves may be the cause: the player is told where they are
// and how to start afresh without losing them.
TEST(DamagedSaveCommandTest, AStoppedGameNamesTheSaveFileItPlayedFrom) {
  const TempFolder data;
  auto opened = DataFolder::OpenPreferences(data.Path());
  ASSERT_TRUE(opened.store) << opened.error;
  const std::string file = "\"" + opened.store->File().string() + "\"";
  const std::string failure = "the routine StartUp (progress/game_state.cpp) failed: vector::reserve";
  // The failure text must appear unchanged, and the path must be quoted in both places so that the
  // mv command can be pasted even when the path has spaces.
  EXPECT_EQ(GameStoppedMessage(failure, *opened.store),
            "the game stopped: " + failure + "; should it stop again at the next start, the saves in " + file +
                " may be damaged: move the file aside (for example: mv " + file + " \"" +
                opened.store->File().string() + ".damaged\") and the game starts with a new one");
  // A store in memory has no file to move aside, so the message ends after the failure.
  EXPECT_EQ(GameStoppedMessage(failure, MemoryPreferencesStore()), "the game stopped: " + failure);
}

}  // namespace
}  // namespace pl::testing
