// `pocketline graph` as an author runs it: dot text, an SVG drawn by Graphviz, and the
// mistakes of a command line.
#include "app/graph_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/log.h"
#include "support/file_text.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

// Runs the graph command in-process and judges it by its exit status, output and error text.
// Graph() hands RunGraphCommand two string streams and returns what they caught together with the
// status. One test takes the tiny story through plain dot text, a drawing narrowed to one contact
// and an SVG file; the other walks a table of argument lists that must be refused.
struct CommandRun {
  int exit;
  std::string out, err;
};

CommandRun Graph(const std::vector<std::string>& args) {
  const LogCapture log;
  std::ostringstream out, err;
  const int exit = RunGraphCommand(args, out, err);
  return {exit, out.str(), err.str()};
}

TEST(GraphCommand, WritesDotTextOrAnSvgDrawing) {
  const std::string tiny = testing::FixturePath("tiny").string();
  const CommandRun dot = Graph({tiny});
  EXPECT_EQ(dot.exit, 0) << dot.err;
  EXPECT_TRUE(dot.out.starts_with("digraph story {"));
  EXPECT_NE(dot.out.find("\"mia_main/card\" -> \"zoe_main/zoe_hi\""), std::string::npos);

  const CommandRun zoe = Graph({tiny, "--contact", "zoe"});
  EXPECT_EQ(zoe.exit, 0);
  EXPECT_EQ(zoe.out.find("cluster_mia_main"), std::string::npos);

  testing::TempFolder folder;
  const std::string svg = (folder / "tiny.svg").string();
  const CommandRun drawn = Graph({tiny, "--out", svg});
  // Stops the test on failure, because the checks below read the file this run should have
  // written.
  ASSERT_EQ(drawn.exit, 0) << drawn.err;
  const std::string text = testing::FileText(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("leo_main (Leo)"), std::string::npos);
}

TEST(GraphCommand, RefusesWhatItCannotDo) {
  const std::string tiny = testing::FixturePath("tiny").string();
  const struct {
    std::vector<std::string> args;
    // 2 answers a command line that cannot be used, 1 a well-formed one that the story cannot
    // satisfy, such as an unknown contact or a folder that does not load.
    int exit;
    const char* says;
  } cases[] = {
      {{}, 2, "no story folder given"},
      {{tiny, "--out", "picture.png"}, 2, "--out takes a file ending in .dot or .svg"},
      {{tiny, "--contact"}, 2, "--contact needs a value"},
      {{tiny, "--contact", "nobody"}, 1, "the story has no contact named 'nobody'"},
      {{"/nonexistent/story"}, 1, "does not load"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Graph(c.args);
    EXPECT_EQ(run.exit, c.exit) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace pl
