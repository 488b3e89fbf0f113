// The gallery's tiles and what they open, and the photo viewer.
#include <gtest/gtest.h>

#include "phone/phone_fixture.h"
#include "progress/save_load_service.h"
#include "windows/gallery_window.h"
#include "windows/photo_window.h"

namespace pl {
namespace {

using testing::FindAsset;

class GalleryTest : public testing::PhoneTest {
 protected:
  const Photo& PhotoOf(std::string_view asset) { return *FindAsset(story->photos, asset); }
  const VideoFrames& VideoOf(std::string_view asset) { return *FindAsset(story->videos, asset); }

  // The tiles as shown: the picture's file name, with "(video)" on tiles with a play mark.
  std::vector<std::string> Tiles() {
    std::vector<std::string> tiles;
    for (const GalleryPhoto* tile : scene->Gallery().spawned)
      tiles.push_back(std::filesystem::path(tile->Image->Picture()).stem().string() +
                      (tile->ImagePlayIcon->IsShown() ? " (video)" : ""));
    return tiles;
  }
  GalleryPhoto& TileAt(std::size_t index) { return *scene->Gallery().spawned.at(index); }
};

TEST_F(GalleryTest, TilesShowTheDefaultsFirstThenWhatWasReceivedInOrderEachOnce) {
  scene->OpenApp(PhoneApp::Gallery);
  EXPECT_EQ(Tiles(), std::vector<std::string>{"home"});
  scene->Gallery().Hide();

  GameState& state = Progress();
  state.SavePhoto(PhotoOf("beach"));
  state.SaveVideoFrames(VideoOf("rain"));
  state.SaveVideoFrames(*FindAsset(story->lives, "concert"));  // a live stream: no tile
  state.SavePhoto(PhotoOf("city"));
  state.SavePhoto(PhotoOf("beach"));
  state.SavePhoto(PhotoOf("home"));  // a default photo keeps its place in front
  scene->OpenApp(PhoneApp::Gallery);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"home", "beach", "frame0 (video)", "city"}));
}

TEST_F(GalleryTest, AVideoTileOpensTheVideoPlayerAndAPhotoTileTheViewerOverTheGallerysPhotos) {
  GameState& state = Progress();
  state.SavePhoto(PhotoOf("beach"));
  state.SaveVideoFrames(VideoOf("rain"));
  state.SavePhoto(PhotoOf("city"));
  scene->OpenApp(PhoneApp::Gallery);
  clock.Seconds(0.3);

  Tap(*TileAt(2).Button);
  EXPECT_TRUE(scene->Video().IsVisible());
  EXPECT_EQ(scene->Video().FramesPlayer->VideoFrames, &VideoOf("rain"));
  EXPECT_FALSE(scene->PhotoViewer().IsShown());
  scene->Video().CloseButton().OnClick.Emit();
  clock.Seconds(0.5);

  Tap(*TileAt(1).Button);
  PhotoWindow& viewer = scene->PhotoViewer();
  ASSERT_TRUE(viewer.IsVisible());
  EXPECT_EQ(viewer.currentPhoto, &PhotoOf("beach"));
  EXPECT_EQ(viewer.Counter().Text(), "2 / 3");
  // The arrow keys and the side controls walk the photos and skip the video; the ends stop.
  GetScreen().PressKey(Key::Right);
  EXPECT_EQ(viewer.currentPhoto, &PhotoOf("city"));
  EXPECT_FALSE(viewer.NextControl().IsShown());
  GetScreen().PressKey(Key::Right);
  EXPECT_EQ(viewer.currentPhoto, &PhotoOf("city"));
  Tap(viewer.PreviousControl());
  Tap(viewer.PreviousControl());
  EXPECT_EQ(viewer.currentPhoto, &PhotoOf("home"));

  // A swipe to the left moves on; a short drag does not.
  auto drag = [&](float dx) {
    GetScreen().Layout();
    const Vec2 from = viewer.Photo->ScreenRect().Center();
    GetScreen().PointerDown(from);
    GetScreen().PointerMove(from + Vec2{dx / 2, 0});
    GetScreen().PointerUp(from + Vec2{dx, 0});
  };
  drag(-30);
  EXPECT_EQ(viewer.currentPhoto, &PhotoOf("home"));
  drag(-160);
  EXPECT_EQ(viewer.currentPhoto, &PhotoOf("beach"));

  // The back key closes the viewer, then the gallery.
  GetScreen().PressBack();
  clock.Frames(1);
  EXPECT_FALSE(viewer.IsShown());
  EXPECT_TRUE(scene->Gallery().IsShown());
}

TEST_F(GalleryTest, TheWallpaperButtonFollowsTheChosenWallpaperAndSettingItSavesAtOnce) {
  PhotoWindow& viewer = scene->PhotoViewer();
  auto offersButton = [&](std::string_view asset) {
    viewer.Show();
    viewer.SetPhoto(PhotoOf(asset));
    return viewer.SetButton->IsShown();
  };
  // None chosen: only the photos that are not the phone's own offer it.
  EXPECT_FALSE(offersButton("home"));
  EXPECT_TRUE(offersButton("beach"));

  system.now = {2025, 11, 2, 8, 4};
  EXPECT_EQ(viewer.SetButton->Text(), "Set as wallpaper");
  Tap(*viewer.SetButton);
  EXPECT_EQ(scene->Home().Wallpaper().Picture(), PhotoOf("beach").Image);
  EXPECT_TRUE(viewer.SetButton->IsShown()) << "until the next photo is shown";
  EXPECT_EQ(viewer.SetButton->Text(), "Wallpaper set");
  EXPECT_FALSE(viewer.SetButton->IsUsable());
  EXPECT_EQ(scene->Session().Slots().GetSlotDateTime(0), "02.11.2025 08:04");
  EXPECT_EQ(scene->Session().Slots().Load(0).Wallpaper, PhotoOf("beach").Id);

  // Chosen: every photo but that one, the phone's own included.
  EXPECT_FALSE(offersButton("beach"));
  EXPECT_TRUE(offersButton("home"));
  EXPECT_TRUE(offersButton("city"));
  EXPECT_EQ(viewer.SetButton->Text(), "Set as wallpaper");
  EXPECT_TRUE(viewer.SetButton->IsUsable());
}

}  // namespace
}  // namespace pl
