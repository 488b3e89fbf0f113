// ParentFitter: a view scaled to fill its parent exactly, stretching when the shapes differ,
// following a change of either size.
#include "phone/parent_fitter.h"

#include <gtest/gtest.h>

#include "platform/ui/screen.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

TEST(ParentFitter, ScalesItsViewToFillTheParentAndFollowsResizes) {
  FrameLoop loop;
  testing::ManualClock clock{loop};
  Screen screen{loop};
  auto& frame = screen.Root().Add<View>();
  frame.SetRect({10, 10, 112, 112});
  auto& art = frame.Add<View>();
  art.SetSize({256, 128});  // the picture's pixels, another shape
  art.AddComponent<ParentFitter>();
  EXPECT_FLOAT_EQ(art.Scale().x, 112.f / 256);
  EXPECT_FLOAT_EQ(art.Scale().y, 112.f / 128);
  screen.Layout();
  const Rect drawn = art.ScreenRect();
  EXPECT_NEAR(drawn.x, 10, 1e-3);
  EXPECT_NEAR(drawn.w, 112, 1e-3);
  EXPECT_NEAR(drawn.h, 112, 1e-3);

  frame.SetSize({200, 100});
  clock.Frames(1);
  EXPECT_FLOAT_EQ(art.Scale().x, 200.f / 256);
  EXPECT_FLOAT_EQ(art.Scale().y, 100.f / 128);

  art.SetSize({0, 50});  // no size: the scale is left as it is
  clock.Frames(1);
  EXPECT_FLOAT_EQ(art.Scale().x, 200.f / 256);
}

}  // namespace
}  // namespace pl
