// `pocketline check`: the listing, its count line and the exit status.
#include "app/check_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_story.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

// Keeps the two streams apart, because findings are expected in `out` and command-line mistakes in
// `err`.
struct CheckRun {
  int status;
  std::string out, err;
};

// Takes the arguments as they follow the word "check" and hands the command string streams, so
// std::cout needs no redirecting.
CheckRun Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunCheckCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CheckCommand, CleanStoryPassesWithItsWarningsListed) {
  const CheckRun run = Check({testing::FixturePath("tiny").string()});
  EXPECT_EQ(run.status, 0);
  // The whole output is compared, so an extra finding fails too. A warning alone leaves the status
  // at 0.
  EXPECT_EQ(run.out,
            "graphs/mia_evening.json: /groups/0/dialogues/0: node \"draft_idea\" is in a group, "
            "which conversations never reach\n"
            "0 errors, 1 warning\n");
}

TEST(CheckCommand, ErrorsComeFirstAndFailTheCheck) {
  testing::FixtureCopy story("tiny");
  // A reference into the copy's JSON: the edits reach the disk only with Save(), which must come
  // before the check.
  auto& leo = story.Edit("graphs/leo_main.json")["dialogues"];
  leo[0].erase("french");
  leo[0].erase("german");
  leo[1]["type"] = "Maybe";
  leo[2]["text"] = "So you met Mia!\n";
  story.Save();

  const CheckRun brief = Check({story.Root().string()});
  EXPECT_EQ(brief.status, 1);
  // One error and four warnings: the line break, the grouped node that the fixture already has,
  // and one line for each language with missing translations.
  EXPECT_EQ(brief.out,
            "graphs/leo_main.json: /dialogues/1/type: unknown node type \"Maybe\" (expected "
            "SingleChoice, MultipleChoice, BranchChoice or Relationship)\n"
            "graphs/leo_main.json: /dialogues/2/text: the text ends with a line break\n"
            "graphs/mia_evening.json: /groups/0/dialogues/0: node \"draft_idea\" is in a group, "
            "which conversations never reach\n"
            "1 text has no French translation\n"
            "1 text has no German translation\n"
            "1 error, 4 warnings\n");

  const CheckRun verbose = Check({"--verbose", story.Root().string()});
  EXPECT_EQ(verbose.status, 1);
  // Verbose adds the place of each missing translation after the counts. These lines are details
  // and leave the totals as they were.
  EXPECT_NE(verbose.out.find("1 text has no German translation\n"
                             "graphs/leo_main.json: /dialogues/0/french: no French translation\n"
                             "graphs/leo_main.json: /dialogues/0/german: no German translation\n"
                             "1 error, 4 warnings\n"),
            std::string::npos)
      << verbose.out;
}

TEST(CheckCommand, CommandLineMistakes) {
  // Status 2 marks a wrong command line, as opposed to 1 for a story with errors.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* firstLine;
  } kCases[] = {
      {{}, 2, "pocketline check: no story folder given"},
      {{"a", "b"}, 2, "pocketline check: unexpected argument 'b'"},
      {{"--colour", "a"}, 2, "pocketline check: unknown option '--colour'"},
  };
  for (const auto& c : kCases) {
    const CheckRun run = Check(c.args);
    EXPECT_EQ(run.status, c.status);
    // Only the first line is compared exactly; the usage that follows is searched for separately.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
    EXPECT_NE(run.err.find("usage: pocketline check DIR [--verbose]"), std::string::npos);
  }
  const CheckRun help = Check({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')), "usage: pocketline check DIR [--verbose]");
}

TEST(CheckCommand, MissingFolderIsAnError) {
  const CheckRun run = Check({"/nonexistent/story"});
  // The command line itself is fine, so a missing folder is reported like a story error, on `out`
  // and with a count line.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "story folder \"/nonexistent/story\" does not exist\n1 error, 0 warnings\n");
}

}  // namespace
}  // namespace pl
