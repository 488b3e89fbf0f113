// `play --open`: the views of `screenshot --open`, refused before any window opens when the
// name is unknown, and naming the record when the story lacks it; a story that does not load.
#include "app/play_command.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

TEST(PlayOpen, AnUnknownViewIsAUsageErrorAndAMissingRecordFailsNamingIt) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunPlayCommand({"--open", "kitchen"}), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open 'kitchen'"), std::string::npos);

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  testing::TempFolder data;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunPlayCommand({"--content", testing::FixturePath("tiny").string(), "--data", data.Path().string(),
                            "--open", "contacts,chat:nobody"}),
            1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the story has no contact 'nobody'"), std::string::npos);
}

// A story that does not load ends the command before the saves open: no data folder is made
// for it (the story is read beside SDL's start, the saves only once it has loaded).
TEST(PlayOpen, AStoryThatDoesNotLoadMakesNoDataFolder) {
  const testing::TempFolder temp;
  const std::filesystem::path data = temp / "data";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunPlayCommand({"--content", (temp / "no-story").string(), "--data", data.string()}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("does not exist"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace pl
