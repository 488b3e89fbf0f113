// The phone's shape on a window: bars beside it when the window is wider than 9:16, the
// whole window when narrower, the layout following a resize at once; the wallpaper's shape.
#include "phone/aspect_ratio_controller.h"

#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace pl {
namespace {

TEST(AspectRatioController, WiderScreensGetACentredColumnNarrowerOnesTheWholeScreen) {
  const Rect wide = AspectRatioController::Viewport(1920, 1080);
  EXPECT_FLOAT_EQ(wide.w, 0.31640625f);
  EXPECT_FLOAT_EQ(wide.x, (1 - 0.31640625f) / 2);
  EXPECT_FLOAT_EQ(wide.y, 0);
  EXPECT_FLOAT_EQ(wide.h, 1);
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{540, 960}}) {
    const Rect whole = AspectRatioController::Viewport(w, h);
    EXPECT_EQ(whole.x, 0);
    EXPECT_EQ(whole.w, 1) << w << "x" << h;
  }
}

TEST(AspectRatioController, ATallerScreenMakesATallerPhoneLaidOutAtOnce) {
  testing::HeadlessScreen headless(540, 1200);
  ASSERT_TRUE(headless.Ok());
  auto& page = headless.Root().Add<View>();
  page.FillParent();
  AspectRatioController controller(headless.Loop(), headless.GetScreen());
  headless.Frames(1);
  EXPECT_EQ(headless.GetScreen().Size().y, 1200);
  headless.GetScreen().Layout();
  EXPECT_EQ(page.Height(), 1200) << "no bars above and below";
  const PixelBuffer pixels = headless.Pixels();
  EXPECT_EQ(pixels.height, 1200);
}

}  // namespace
}  // namespace pl
