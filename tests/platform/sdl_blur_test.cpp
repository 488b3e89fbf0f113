// The blur panel drawn by the SDL backend: it softens an edge beneath it, leaves flat areas
// as they were, colours by its material, and leaves what lies outside it alone.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_blur.h"
#include "platform/ui/ui.h"
#include "support/headless_screen.h"

namespace pl {
namespace {

int Red(std::uint32_t rgba) { return static_cast<int>(rgba >> 24); }

TEST(SdlBlur, AnEdgeBeneathABlurPanelSoftensAndFlatAreasKeepTheirColour) {
  testing::HeadlessScreen screen;
  ASSERT_TRUE(screen.Ok());
  // Black on the left half, white on the right.
  screen.Root().Add<Panel>(Color::White()).FillParent();
  screen.Root().Add<Panel>(Color::Black()).SetRect({0, 0, 270, 960});
  auto& blur = screen.Root().Add<Image>();
  blur.SetColor(Color::White());
  blur.SetRect({0, 100, 540, 400});
  blur.SetMaterialFloat("_Size", 2);
  screen.Render();
  const PixelBuffer pixels = screen.Pixels();

  EXPECT_EQ(Red(pixels.At(268, 50)), 0) << "above the panel the edge stays sharp";
  EXPECT_EQ(Red(pixels.At(272, 50)), 255);
  const int nearLeft = Red(pixels.At(266, 300)), nearRight = Red(pixels.At(274, 300));
  EXPECT_GT(nearLeft, 20) << "white bleeds left across the edge";
  EXPECT_LT(nearRight, 235) << "black bleeds right";
  EXPECT_LT(nearLeft, nearRight);
  EXPECT_LE(Red(pixels.At(40, 300)), 2) << "far from the edge the colour is unchanged";
  EXPECT_GE(Red(pixels.At(500, 300)), 253);

  blur.SetMaterialColor("_MultiplyColor", Color{0.5f, 0.5f, 0.5f, 1});
  blur.SetMaterialColor("_AdditiveColor", Color{0.2f, 0, 0, 1});
  screen.Render();
  const std::uint32_t tinted = screen.Pixels().At(500, 300);
  EXPECT_NEAR(Red(tinted), 255 * 0.5 + 255 * 0.2, 3);
  EXPECT_NEAR(static_cast<int>((tinted >> 16) & 0xff), 128, 3);
}

TEST(SdlBlur, TheSmallPictureIsAThirdOfTheRadiusToAPixel) {
  std::vector<std::uint32_t> grey(90 * 60, 0xff808080u);
  SmallPicture small;
  BlurDown(grey.data(), 90, 60, 90 * 4, 30, Color{0, 0, 0, 1}, Color::White(), small);
  EXPECT_EQ(small.width, 9);
  EXPECT_EQ(small.height, 6);
  for (std::uint32_t p : small.argb) EXPECT_EQ(p, 0xff808080u);
  BlurDown(grey.data(), 90, 60, 90 * 4, 0.5f, Color{0, 0, 0, 1}, Color::White(), small);
  EXPECT_EQ(small.width, 90) << "never less than a pixel a block";
}

}  // namespace
}  // namespace pl
