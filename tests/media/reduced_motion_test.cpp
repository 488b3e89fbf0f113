// Reduced motion: the video's drift holds still and its cross-fades are cuts while the frames
// still play; an animator's slide and a window's fade land in one frame.
#include <gtest/gtest.h>

#include "media/video_window.h"
#include "media_fixture.h"
#include "platform/ui/animator.h"
#include "platform/ui/modal_window.h"

namespace pl {
namespace {

// SetUp turns reduced motion on for the whole screen before a test adds its first widget, so the
// widgets meet the setting from the start. One test then samples a looping video after each frame;
// the other starts a slide and a window's fade together and looks one frame later.
class ReducedMotionTest : public testing::MediaTest {
 protected:
  void SetUp() override {
    Accessibility accessibility;
    accessibility.reducedMotion = true;
    screen->SetAccessibility(accessibility);
  }
};

TEST_F(ReducedMotionTest, AVideoPlaysItsFramesWithoutDriftOrCrossFades) {
  const VideoFrames video = testing::MakeVideo(4);
  auto& window = screen->Root().Add<VideoWindow>(look, settings);
  window.Open(video);
  FramesPlayer& player = *window.FramesPlayer;
  std::vector<int> shown{player.frameNumber};
  for (int i = 0; i < 600; ++i) {
    clock.Frames(1);
    EXPECT_EQ(player.CurrentFrame().Parent()->Offset(), Vec2{}) << "no drift";
    // A value above 0 and up to 1, such as 0.5, would be a picture caught part way through its
    // fade.
    EXPECT_TRUE(player.value == 0 || player.value > 1) << "never between two frames";
    if (player.frameNumber != shown.back()) shown.push_back(player.frameNumber);
  }
  // An entry is added only when the number changes, so with four pictures a fifth entry means the
  // video came round again.
  EXPECT_GE(shown.size(), 5u) << "the frames go on, and loop";
  EXPECT_EQ(shown[1], 1);
}

TEST_F(ReducedMotionTest, ASlideAndAWindowsFadeLandInOneFrame) {
  auto& banner = screen->Root().Add<View>();
  banner.SetRect({0, 0, 540, 100});
  banner.Hide();
  auto& animator = banner.AddComponent<Animator>();
  animator.Configure("shown", {Motion::SlideFromTop, 0.4});
  auto& window = screen->Root().Add<ModalWindow>("Title", "Text");
  animator.SetBool("shown", true);
  window.Open();
  clock.Frames(1);
  EXPECT_FALSE(animator.IsAnimating());
  EXPECT_EQ(banner.Offset(), Vec2{});
  EXPECT_EQ(window.Alpha(), 1.f);
}

}  // namespace
}  // namespace pl
