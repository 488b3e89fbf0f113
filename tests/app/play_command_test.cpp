// `play --open`: the views of `screenshot --open`, refused before any window opens when the
// name is unknown, and naming the record when the story lacks it.
#include "app/play_command.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pl
