// Fixture stories of tests/fixtures, loaded through the real story loader.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "content/story.h"

namespace pl::testing {

// tests/fixtures/NAME
std::filesystem::path FixturePath(std::string_view name);

// The tiny story (tests/fixtures/tiny), loaded once per test binary and shared. Its records
// never change, but tests that set its progress (SetProgress) must set it back to null.
// A story that does not load fails the calling test and aborts it.
const Story& TinyStory();

// A fresh load of a fixture story, owned by the caller. Null, with every error added to the
// running test's failures, when it does not load.
std::unique_ptr<Story> LoadFixtureStory(std::string_view name);

// A fresh load of the story at `folder`, reported like LoadFixtureStory; `label` names the
// story in the failures.
std::unique_ptr<Story> LoadStoryReportingErrors(const std::filesystem::path& folder, std::string_view label);

// A fresh load of the demo story the game ships (content/demo), owned by the caller, reported
// like LoadFixtureStory.
std::unique_ptr<Story> LoadDemoStory();

}  // namespace pl::testing
