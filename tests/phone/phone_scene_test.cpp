// The phone scene's own wiring: what the services raise reaches the windows that show it.
#include "app/phone_scene.h"

#include <gtest/gtest.h>

#include "phone/phone_fixture.h"

namespace pl {
namespace {

using testing::FindAsset;

class PhoneSceneTest : public testing::PhoneTest {};

TEST_F(PhoneSceneTest, ANewChapterOpensTheChapterWindowAndClosingItReleasesTheDriver) {
  const Chapter* evening = FindAsset(story->chapters, "ch2");
  ASSERT_NE(evening, nullptr);
  scene->Session().newChapter.ShowNewChapter(*evening);
  PlaceholderWindow& window = scene->ChapterWindow();
  EXPECT_TRUE(window.IsOpen());
  EXPECT_EQ(window.Description(), "2. Evening");
  EXPECT_EQ(window.Picture().Picture(), evening->Icon);

  window.Close();
  clock.Seconds(1);
  EXPECT_FALSE(scene->Session().newChapter.IsOpen());
}

TEST_F(PhoneSceneTest, TheSavedWallpaperShowsOnTheHomeScreenFromTheStart) {
  const Photo* sunset = FindAsset(story->photos, "sunset");
  ASSERT_NE(sunset, nullptr);
  GameState::Instance->SetStateWallpaper(*sunset);
  GameState::Instance->SaveState(0);

  Build();
  EXPECT_EQ(scene->Home().Wallpaper().Picture(), sunset->Image);
}

}  // namespace
}  // namespace pl
