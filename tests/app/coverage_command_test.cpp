// Coverage: runs with the autoplay player in worker processes, counted per node and reply,
// and the command's report and page.
#include "app/coverage_command.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/temp_story.h"
#include "support/story_builder.h"
#include "platform/core/log.h"
#include "support/file_text.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

// "Coffee" is only the second and last reply; "never" needs a flag that is always set first.
class CoverageTest : public ::testing::Test, public testing::StoryBuilder {
 protected:
  void SetUp() override {
    const Trigger& ordered = AddTrigger("ordered");
    auto& graph = Graph("cafe");
    auto& ask = Node(graph, "ask", DSDialogueType::MultipleChoice, "Tea or coffee?");
    auto& tea = Node(graph, "tea", DSDialogueType::SingleChoice, "Tea it is", &ordered);
    auto& coffee = Node(graph, "coffee", DSDialogueType::SingleChoice, "Coffee!", &ordered);
    auto& check = Node(graph, "check", DSDialogueType::BranchChoice, "", &ordered);
    auto& never = Node(graph, "never", DSDialogueType::SingleChoice, "Nothing ordered?");
    auto& bye = Node(graph, "bye", DSDialogueType::SingleChoice, "Bye");
    Link(ask, "Tea", &tea);
    Link(ask, "Coffee", &coffee);
    Then(tea, &check);
    Then(coffee, &check);
    Branch(check, &bye, &never);
    Then(never, nullptr);
    Then(bye, nullptr);
    AddActor("ana", graph);
  }

  std::vector<std::string> Unreached(const CoverageResult& result) const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < result.nodes.size(); ++i)
      if (result.nodeRuns[i] == 0) names.push_back(result.nodes[i]->DialogueName);
    return names;
  }

  LogCapture log;
};

TEST_F(CoverageTest, CountsTheRunsThatReachEachNodeAndPickEachReply) {
  CoverageOptions options;
  options.runs = 1;
  const CoverageResult first = MeasureCoverage(story, options);
  EXPECT_EQ(Unreached(first), (std::vector<std::string>{"coffee", "never"}));
  EXPECT_EQ(first.replyPicks, (std::vector<std::int64_t>{1, 0}));

  options.runs = 5;
  options.workers = 2;
  const CoverageResult many = MeasureCoverage(story, options);
  EXPECT_EQ(Unreached(many), (std::vector<std::string>{"never"}));
  EXPECT_EQ(many.nodeRuns[0], 5);
  EXPECT_EQ(many.replyPicks[0] + many.replyPicks[1], 5);
  EXPECT_GE(many.replyPicks[1], 2) << "second and last pick coffee";
  EXPECT_TRUE(many.failures.empty());
  EXPECT_TRUE(many.waits.empty());
}

TEST_F(CoverageTest, ReportsConversationsLeftWaiting) {
  // Only tea sets the flag now, and the branch waits for it.
  story.nodes[2].Attachment = nullptr;
  story.nodes[3].Choices[1].NextDialogue = nullptr;
  CoverageOptions options;
  options.runs = 3;
  const CoverageResult result = MeasureCoverage(story, options);
  ASSERT_EQ(result.waits.size(), 1u);
  EXPECT_EQ(result.waits[0].first, "Ana waits at cafe/check until the flag \"ordered\" is set");
  EXPECT_EQ(result.waits[0].second, (std::vector<int>{1, 2}));
}

TEST(CoverageCommand, ReportsPerGraphAndWritesThePage) {
  const LogCapture log;
  testing::TempFolder folder;
  const std::string page = (folder / "coverage.html").string();
  std::ostringstream out, err;
  const int exit = RunCoverageCommand({testing::FixturePath("tiny").string(), "--runs", "4", "--html", page}, out, err);
  EXPECT_EQ(exit, 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("Leo      leo_main     nodes 3/3      100%"), std::string::npos) << out.str();
  // The live stream's options count as replies, on a row of their own.
  EXPECT_NE(out.str().find("live     concert      nodes 0/0      -      replies 2/2      100%"), std::string::npos);
  EXPECT_NE(out.str().find("all                   nodes 18/18    100%   replies 7/7      100%"), std::string::npos);
  const std::string html = testing::FileText(page);
  EXPECT_NE(html.find("<svg"), std::string::npos);

  std::ostringstream none, bad;
  EXPECT_EQ(RunCoverageCommand({"x", "--runs", "0"}, none, bad), 2);
  EXPECT_NE(bad.str().find("--runs takes a whole number from 1 to 100000"), std::string::npos);
}

TEST(CoverageCommand, ExitsWithOneAndNamesTheNodeNoRunReached) {
  const LogCapture log;
  testing::FixtureCopy story("tiny");
  // Leo no longer waits for Mia's flag: he asks once, long before she sets it, and takes
  // the "False" way, which the checker cannot know.
  Json& graph = story.Edit("graphs/leo_main.json");
  graph["dialogues"][1]["choices"][1]["next"] = "leo_sad";
  graph["dialogues"].push_back({{"name", "leo_sad"}, {"type", "SingleChoice"}, {"text", "Hm"}, {"choices", {{{"text", "Next"}}}}});
  story.Save();
  std::ostringstream out, err;
  EXPECT_EQ(RunCoverageCommand({story.Root().string(), "--runs", "3"}, out, err), 1) << out.str() << err.str();
  EXPECT_NE(out.str().find("Never reached:\n  graphs/leo_main.json: /dialogues/2: node \"leo_after\"\n"), std::string::npos)
      << out.str();
  // A share below 100% is wider; the replies column stays where it is on every row.
  std::istringstream lines(out.str());
  std::set<std::size_t> columns;
  for (std::string line; std::getline(lines, line);)
    if (line.find(" nodes ") != std::string::npos) columns.insert(line.find("  replies "));
  EXPECT_EQ(columns.size(), 1u) << out.str();
}

}  // namespace
}  // namespace pl
