// The tutorial docs/FIRST_STORY.md: its listings are the files of the fixture story it
// builds, and that story checks clean and plays to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/autoplay_command.h"
#include "content/story_checker.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/core/json.h"
#include "platform/core/preferences_store.h"
#include "support/file_text.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

using testing::FileText;

// Each code block that follows a "<!-- fixture: FILE -->" line, by FILE.
std::map<std::string, std::string> FixtureListings(const std::string& markdown) {
  std::map<std::string, std::string> listings;
  const std::string marker = "<!-- fixture: ";
  for (std::size_t at = markdown.find(marker); at != std::string::npos; at = markdown.find(marker, at + 1)) {
    const std::size_t nameEnd = markdown.find(" -->", at);
    const std::string file = markdown.substr(at + marker.size(), nameEnd - at - marker.size());
    const std::size_t open = markdown.find("```json\n", nameEnd);
    const std::size_t close = markdown.find("\n```", open + 8);
    listings[file] = markdown.substr(open + 8, close - open - 8);
  }
  return listings;
}

TEST(FirstStoryTest, TheTutorialsListingsAreTheFixtureStory) {
  const std::filesystem::path docs = std::filesystem::path(POCKETLINE_SOURCE_DIR) / "docs" / "FIRST_STORY.md";
  const auto listings = FixtureListings(FileText(docs));
  const std::filesystem::path story = testing::FixturePath("first_story");
  std::size_t graphs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(story / "graphs")) graphs += entry.is_regular_file();
  ASSERT_EQ(listings.size(), graphs + 1) << "story.json and every graph file are listed";
  for (const auto& [file, listing] : listings) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(story / file));
    EXPECT_EQ(Json::parse(listing), Json::parse(FileText(story / file)));
  }
}

// Each code block after a "<!-- script fixture: FILE -->" line, by FILE.
std::map<std::string, std::string> ScriptListings(const std::string& markdown) {
  std::map<std::string, std::string> listings;
  const std::string marker = "<!-- script fixture: ";
  for (std::size_t at = markdown.find(marker); at != std::string::npos; at = markdown.find(marker, at + 1)) {
    const std::size_t nameEnd = markdown.find(" -->", at);
    const std::size_t open = markdown.find("```\n", nameEnd) + 4;
    listings[markdown.substr(at + marker.size(), nameEnd - at - marker.size())] =
        markdown.substr(open, markdown.find("```", open) - open);
  }
  return listings;
}

TEST(FirstStoryTest, TheTutorialsScriptsAreTheScriptFixtureAndPlayAsItsJson) {
  const std::filesystem::path docs = std::filesystem::path(POCKETLINE_SOURCE_DIR) / "docs" / "FIRST_STORY.md";
  const auto listings = ScriptListings(FileText(docs));
  const std::filesystem::path story = testing::FixturePath("first_script");
  ASSERT_EQ(listings.size(), 2u);
  for (const auto& [file, listing] : listings) EXPECT_EQ(listing, FileText(story / file)) << file;
  EXPECT_EQ(FileText(story / "story.json"), FileText(testing::FixturePath("first_story") / "story.json"));

  const auto scripted = testing::LoadFixtureStory("first_script");
  const auto json = testing::LoadFixtureStory("first_story");
  ASSERT_TRUE(scripted && json);
  for (const PickPolicy pick : {PickPolicy::First, PickPolicy::Second, PickPolicy::Last}) {
    std::string transcripts[2];
    for (int i = 0; i < 2; ++i) {
      LogCapture log;
      MemoryPreferencesStore store;
      FixedClockSystem system;
      AutoplayOptions options;
      options.pick = pick;
      std::ostringstream out, err;
      EXPECT_EQ(RunAutoplay(i ? *json : *scripted, store, system, options, out, err), kAutoplayDone);
      transcripts[i] = out.str();
    }
    EXPECT_EQ(transcripts[0], transcripts[1]);
  }
}

TEST(FirstStoryTest, TheTutorialStoryChecksCleanAndPlaysToItsEnd) {
  const CheckReport report = CheckStory(testing::FixturePath("first_story"));
  EXPECT_TRUE(report.errors.empty());
  for (const ContentIssue& warning : report.warnings)
    EXPECT_TRUE(warning.message.ends_with("translation")) << FormatIssue(warning);

  const std::unique_ptr<Story> story = testing::LoadFixtureStory("first_story");
  ASSERT_TRUE(story);
  for (const PickPolicy pick : {PickPolicy::First, PickPolicy::Second}) {
    LogCapture log;
    MemoryPreferencesStore store;
    FixedClockSystem system;
    AutoplayOptions options;
    options.pick = pick;
    std::ostringstream out, err;
    EXPECT_EQ(RunAutoplay(*story, store, system, options, out, err), kAutoplayDone);
    const std::string transcript = out.str();
    // Ana waits for Ben's flag, so her last lines come after his.
    EXPECT_LT(transcript.find("[flag met_ben]"), transcript.find("<- Ana: [time-skip two_hours]"));
    EXPECT_TRUE(transcript.ends_with("<- Ana: Emoji Smile\nCOMING SOON\n")) << transcript;
  }
}

}  // namespace
}  // namespace pl
