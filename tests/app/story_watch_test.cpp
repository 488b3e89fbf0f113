// play --watch: a broken edit is reported and keeps the running story, a fixed one reloads.
#include "app/story_watch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_story.h"
#include "platform/core/log.h"

namespace pl {
namespace {

// One watch on a copied story folder goes through three states: untouched, broken and mended. Each
// save rewrites the same graph file, ticking the loop lets the watch notice it, and the two
// callbacks append to the vectors whose sizes are checked. The starting scan is taken before the
// first save, so both saves count as changes against it.
TEST(StoryWatch, ABrokenEditIsReportedAndAFixedOneReloads) {
  const LogCapture log;
  const testing::FixtureCopy story("tiny");
  const std::filesystem::path graph = story.Root() / "graphs" / "leo_main.json";
  std::ifstream in(graph, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  FrameLoop loop;
  std::vector<std::unique_ptr<Story>> reloads;
  std::vector<std::vector<std::string>> failures;
  StoryWatch watch(loop, story.Root(), StoryWatch::Scan(story.Root()),
                   {[&](std::unique_ptr<Story> s) { reloads.push_back(std::move(s)); },
                    [&](const std::vector<std::string>& errors) { failures.push_back(errors); }},
                   0.25);
  const auto save = [&](const std::string& text) {
    std::ofstream(graph, std::ios::binary | std::ios::trunc) << text;
    // Each save a moment later, as an editor's would be, whatever the clock's resolution.
    static auto stamp = std::filesystem::file_time_type::clock::now();
    // The stamp is static, so the second save is dated one second after the first. The temporary
    // stream has already closed here; a later flush would overwrite the time set below.
    stamp += std::chrono::seconds(1);
    std::filesystem::last_write_time(graph, stamp);
  };
  // Thirty frames make half a second, twice the 0.25 given to the watch.
  for (int frame = 0; frame < 30; ++frame) loop.Tick(1.0 / 60);
  EXPECT_TRUE(reloads.empty() && failures.empty()) << "nothing changed";

  std::string broken = good;
  broken.replace(broken.find("\"leo_wait\""), 10, "\"leo_nowhere\"");
  save(broken);
  for (int frame = 0; frame < 30; ++frame) loop.Tick(1.0 / 60);
  // Exactly one: the broken folder is not reported again while it stays unchanged.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(reloads.empty());
  ASSERT_FALSE(failures[0].empty());
  EXPECT_NE(failures[0][0].find("graphs/leo_main.json"), std::string::npos) << failures[0][0];
  EXPECT_NE(failures[0][0].find("leo_nowhere"), std::string::npos) << failures[0][0];

  save(good);
  for (int frame = 0; frame < 30; ++frame) loop.Tick(1.0 / 60);
  ASSERT_EQ(reloads.size(), 1u);
  ASSERT_TRUE(reloads[0]);
  EXPECT_TRUE(reloads[0]->FindActor("leo"));
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_FALSE(watch.CheckNow()) << "the fixed folder is the one seen";
}

}  // namespace
}  // namespace pl
