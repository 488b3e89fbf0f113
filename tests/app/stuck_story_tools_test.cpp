// The stories that get stuck (tests/fixtures/stuck), each run through check, autoplay and
// coverage: all three name the same conversation and node, and none calls the story done.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "app/autoplay_command.h"
#include "app/check_command.h"
#include "app/coverage_command.h"
#include "platform/core/log.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

// Three stories that cannot end are each put through three commands, which makes nine tests. A
// table row pairs a story folder with the text each command must print for it, and the test class
// turns the row into a path. The texts are matched as parts of the output, so other lines may
// change freely, but rewording one of these messages means editing its row.
struct StuckCase {
  const char* fixture;
  const char* checkWarning;  // a line of `check`'s report
  const char* autoplayPick;
  const char* autoplayError;  // part of autoplay's standard error
  const char* coverageLine;   // part of coverage's report
};

// Positions in the reports count from zero: choices/1 is the second reply, so autoplay has to pick
// "second" to reach the dead end, and coverage meets it in run 1, not run 0.
const StuckCase kStuckCases[] = {
    {"reply_without_next",
     "graphs/ana_main.json: /dialogues/0/choices/1: the reply \"Later\" has no next node: once it is picked "
     "the replies are offered again, so the conversation is stuck here and the story never ends",
     "second",
     "autoplay: Ana waits at ana_main/hello with its replies offered again: the reply \"Later\" leads nowhere, "
     "so the story can never end\n",
     "run 1 (second): nothing was delivered for 60 minutes of play and the story is not over; it is stuck"},
    {"never_set",
     "graphs/ana_main.json: /dialogues/2/attachment: the branch tests whether the flag \"met_ben\" is set, which "
     "never happens: no node sets the flag \"met_ben\"; the conversation waits here for good",
     "first",
     "autoplay: Ana waits at ana_main/wait until the flag \"met_ben\" is set, which never happens: no node sets "
     "the flag \"met_ben\"\n",
     "Ana waits at ana_main/wait until the flag \"met_ben\" is set, which never happens: no node sets the flag "
     "\"met_ben\" (in 3 of 3 runs)"},
    {"silent_loop",
     "graphs/ana_main.json: /dialogues/1: a loop with no reply and no wait runs through \"warmer\", \"cooler\": "
     "a conversation that enters it never ends",
     "first",
     "autoplay: Ana's conversation ran 100 nodes without delivering a message and is about to run "
     "ana_main/cooler again; it loops and never ends (pocketline check names the loop)\n",
     "run 0 (first): Ana's conversation ran 100 nodes"},
};

class StuckStoryTools : public ::testing::TestWithParam<StuckCase> {
 protected:
  std::string Folder() const { return testing::FixturePath(std::string("stuck/") + GetParam().fixture).string(); }
  LogCapture log;
};

// A story that gets stuck is only a warning here, so the exit status stays 0. The added newline
// makes the expected text reach the end of its line.
TEST_P(StuckStoryTools, CheckWarnsAtThePlace) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCheckCommand({Folder()}, out, err), 0) << err.str();
  EXPECT_NE(out.str().find(std::string(GetParam().checkWarning) + "\n"), std::string::npos) << out.str();
}

TEST_P(StuckStoryTools, AutoplayCallsTheStoryStuckAndNamesTheNode) {
  std::ostringstream out, err;
  // This command writes to the global streams, so their buffers are swapped for the call. They
  // must be put back before out and err are destroyed, or std::cout and std::cerr would keep
  // dangling buffers.
  std::streambuf* const previousOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const previousErr = std::cerr.rdbuf(err.rdbuf());
  const int exit = RunAutoplayCommand({"--content", Folder(), "--pick", GetParam().autoplayPick});
  std::cout.rdbuf(previousOut);
  std::cerr.rdbuf(previousErr);
  EXPECT_EQ(exit, kAutoplayStuck) << out.str() << err.str();
  EXPECT_EQ(out.str().find("COMING SOON"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find(GetParam().autoplayError), std::string::npos) << err.str();
}

// Unlike check, coverage fails on such a story. The number of runs is tied to the table, where one
// row expects "in 3 of 3 runs".
TEST_P(StuckStoryTools, CoverageFailsAndSaysWhy) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCoverageCommand({Folder(), "--runs", "3"}, out, err), 1) << out.str() << err.str();
  EXPECT_NE(out.str().find(GetParam().coverageLine), std::string::npos) << out.str();
}

// The folder name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores, as in CheckWarnsAtThePlace/never_set.
INSTANTIATE_TEST_SUITE_P(Fixtures, StuckStoryTools, ::testing::ValuesIn(kStuckCases),
                         [](const auto& info) { return std::string(info.param.fixture); });

}  // namespace
}  // namespace pl
