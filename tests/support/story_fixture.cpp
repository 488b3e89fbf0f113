// Loading fixture stories for tests.
#include "support/story_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/story_loader.h"

namespace pl::testing {

// Finds fixture and demo stories under folders fixed at build time and loads them with the real
// loader. The loading functions share one path that turns each content error into a failure of the
// running test, and TinyStory keeps one loaded story for reuse.
std::filesystem::path FixturePath(std::string_view name) {
  return std::filesystem::path(POCKETLINE_FIXTURES) / name;
}

std::unique_ptr<Story> LoadStoryReportingErrors(const std::filesystem::path& folder, std::string_view label) {
  StoryLoadResult result = LoadStory(folder);
  for (const ContentIssue& error : result.errors) ADD_FAILURE() << label << ": " << FormatIssue(error);
  return std::move(result.story);
}

std::unique_ptr<Story> LoadFixtureStory(std::string_view name) {
  return LoadStoryReportingErrors(FixturePath(name), "fixture " + std::string(name));
}

std::unique_ptr<Story> LoadDemoStory() {
  return LoadStoryReportingErrors(std::filesystem::path(POCKETLINE_SOURCE_DIR) / "content" / "demo", "demo story");
}

const Story& TinyStory() {
  // Loaded on the first call only; later calls return the same story.
  static const std::unique_ptr<Story> story = LoadFixtureStory("tiny");
  if (!story) {
    // Nothing can run without it; the failures above say why.
    std::fprintf(stderr, "the tiny fixture story does not load\n");
    // The function returns a reference, so it has no null to give back.
    std::abort();
  }
  return *story;
}

}  // namespace pl::testing
