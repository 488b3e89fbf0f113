// The tutorial docs/FIRST_STORY.md: its listings are the files of the fixture story it
// builds, and that story checks clean and plays to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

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

// Each code block that follows a "MARKER FILE -->" line, by FILE: the text between the
// block's `open` fence and its `close`.
std::map<std::string, std::string> Listings(const std::string& markdown, std::string_view marker,
                                            std::string_view open, std::string_view close) {
  std::map<std::string, std::string> listings;
  for (std::size_t at = markdown.find(marker); at != std::string::npos; at = markdown.find(marker, at + 1)) {
    const std::size_t nameEnd = markdown.find(" -->", at);
    const std::size_t start = markdown.find(open, nameEnd) + open.size();
    listings[markdown.substr(at + marker.size(), nameEnd - at - marker.size())] =
        markdown.substr(start, markdown.find(close, start) - start);
  }
  return listings;
}

// The JSON listings, each "<!-- fixture: FILE -->" and a json block.
std::map<std::string, std::string> FixtureListings(const std::string& markdown) {
  return Listings(markdown, "<!-- fixture: ", "```json\n", "\n```");
}

// The script listings, each "<!-- script fixture: FILE -->" and a plain block, its last line
// break kept as the file has it.
std::map<std::string, std::string> ScriptListings(const std::string& markdown) {
  return Listings(markdown, "<!-- script fixture: ", "```\n", "```");
}

// Autoplay's transcript of a play-through with `pick`, which reaches the story's end.
std::string PlayedToTheEnd(Story& story, PickPolicy pick) {
  LogCapture log;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  AutoplayOptions options;
  options.pick = pick;
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplay(story, store, system, options, out, err), kAutoplayDone);
  return out.str();
}

TEST(FirstStoryTest, TheTutorialsListingsAreTheFixtureStory) {
  const std::filesystem::path docs = std::filesystem::path(POCKETLINE_SOURCE_DIR) / "docs" / "FIRST_STORY.md";
  const auto listings = FixtureListings(FileText(docs));
  const std::filesystem::path story = testing::FixturePath("first_story");
  std::size_t graphs = 0;
  // Adds 1 for each regular file, and does not look into subfolders.
  for (const auto& entry : std::filesystem::directory_iterator(story / "graphs")) graphs += entry.is_regular_file();
  // The extra one is story.json: two graph files need three listings. This catches a graph that
  // the tutorial leaves out, which the loop below, going by the listings, would not notice.
  ASSERT_EQ(listings.size(), graphs + 1) << "story.json and every graph file are listed";
  for (const auto& [file, listing] : listings) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(story / file));
    // Compared as parsed JSON, so indentation and a missing line break at the end make no
    // difference.
    EXPECT_EQ(Json::parse(listing), Json::parse(FileText(story / file)));
  }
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
  for (const PickPolicy pick : {PickPolicy::First, PickPolicy::Second, PickPolicy::Last})
    EXPECT_EQ(PlayedToTheEnd(*scripted, pick), PlayedToTheEnd(*json, pick));
}

TEST(FirstStoryTest, TheTutorialStoryChecksCleanAndPlaysToItsEnd) {
  const CheckReport report = CheckStory(testing::FixturePath("first_story"));
  EXPECT_TRUE(report.errors.empty());
  for (const ContentIssue& warning : report.warnings)
    EXPECT_TRUE(warning.message.ends_with("translation")) << FormatIssue(warning);

  const std::unique_ptr<Story> story = testing::LoadFixtureStory("first_story");
  ASSERT_TRUE(story);
  for (const PickPolicy pick : {PickPolicy::First, PickPolicy::Second}) {
    const std::string transcript = PlayedToTheEnd(*story, pick);
    // Ana waits for Ben's flag, so her last lines come after his.
    EXPECT_LT(transcript.find("[flag met_ben]"), transcript.find("<- Ana: [time-skip two_hours]"));
    EXPECT_TRUE(transcript.ends_with("<- Ana: Emoji Smile\nCOMING SOON\n")) << transcript;
  }
}

}  // namespace
}  // namespace pl
