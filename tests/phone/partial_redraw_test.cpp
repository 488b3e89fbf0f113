// Drawing only what changed gives the pixels of drawing everything: the demo phone is played
// through a scripted sequence (banners over the home screen, the contacts list dragged, a
// chat filling, a blurring window over it, the video window and a live stream), drawn every
// frame the way the window draws it, and compared now and then with a whole redraw of the
// same frame into a second renderer.
#include <gtest/gtest.h>

#include <functional>

#include "app/phone_scene.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "support/headless_screen.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

class PartialRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.Ok());
    demo = testing::LoadDemoStory();
    ASSERT_NE(demo, nullptr);
    headless.Renderer().SetImageRoot(demo->root);
    whole = SdlRenderer::CreateOffscreen(headless.Text());
    ASSERT_NE(whole, nullptr);
    whole->SetImageRoot(demo->root);
    whole->SetPartialRedraw(false);
    whole->SetShortcuts(false);
    scene = std::make_unique<PhoneScene>(headless.Loop(), *demo, store, system,
                                         PhoneDevices{&headless.Text(), &headless.Renderer(), nullptr});
  }
  void TearDown() override { scene.reset(); }

  // `frames` frames, each drawn as the window draws it (only when the screen says something
  // changed); every `every`-th compared with the whole frame. `between` runs before each.
  void Play(const char* step, int frames, int every, const std::function<void(int)>& between = {}) {
    SCOPED_TRACE(step);
    Screen& screen = scene->GetScreen();
    for (int i = 0; i < frames; ++i) {
      if (between) between(i);
      headless.Frames(1);
      if (screen.IsDirty()) {
        screen.Draw(headless.Renderer());
        screen.ClearDirty();
        headless.Renderer().Flush();
        drawnPixels += headless.Renderer().LastFramePixels();
      }
      if (i % every != every - 1) continue;
      screen.Draw(*whole);
      const PixelBuffer expected = whole->ReadPixels();
      const PixelBuffer shown = headless.Renderer().ReadPixels();
      ASSERT_EQ(shown.rgba.size(), expected.rgba.size());
      int differing = 0;
      for (std::size_t p = 0; p < shown.rgba.size(); ++p) differing += shown.rgba[p] != expected.rgba[p];
      ASSERT_EQ(differing, 0) << "frame " << i;
    }
  }

  testing::HeadlessScreen headless;
  std::unique_ptr<Story> demo;
  std::unique_ptr<SdlRenderer> whole;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  std::unique_ptr<PhoneScene> scene;
  std::size_t drawnPixels = 0;
};

TEST_F(PartialRedraw, EveryFrameMatchesAWholeRedrawAcrossTheScenesAPlayerSees) {
  constexpr std::size_t kFrame = 540 * 960;
  Play("home, banners coming and going", 12 * 60, 20);
  scene->OpenContacts();
  Play("contacts, dragged down and back", 90, 9, [&](int i) {
    Screen& screen = scene->GetScreen();
    if (i == 0) screen.PointerDown({270, 600});
    if (i > 0 && i < 60) screen.PointerMove({270, 600.f + static_cast<float>(i < 30 ? i : 60 - i) * 6});
    if (i == 60) screen.PointerUp({270, 600});
  });
  scene->OpenChat(*demo->FindActor("rosa"));
  Play("a chat filling", 8 * 60, 16);
  scene->ChapterWindow().ShowNewChapter(demo->chapters.at(1));
  Play("a blurring window over the chat", 90, 10);
  scene->OpenVideo(demo->videos.at(0));
  Play("the video window", 40, 10);
  scene->GetScreen().PressBack();
  Play("back to the chat", 30, 10);
  scene->OpenLive(demo->lives.at(0));
  Play("a live stream", 100, 20);
  // Not a whole frame each time: the test would pass, and prove nothing, if it were.
  EXPECT_LT(drawnPixels, kFrame * 300);
}

}  // namespace
}  // namespace pl
