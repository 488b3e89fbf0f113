// Every text label of the home screen, the contacts list and a chat stands out from what is
// drawn behind it by at least 4.5:1 (the usual reading threshold), on the demo story's pale
// wallpaper: the phone is drawn as it is and again with each text transparent in turn, and
// each label's colour is compared with every pixel behind its glyphs and two pixels around.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/phone_scene.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "support/headless_screen.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

double Linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double LuminanceOf(std::uint32_t rgba) {
  return Luminance((rgba >> 24 & 0xff) / 255.0, (rgba >> 16 & 0xff) / 255.0, (rgba >> 8 & 0xff) / 255.0);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A text's glyph shows here: more than a rounding's worth apart (a label under a window
// that is nearly opaque does not count).
bool Differs(std::uint32_t a, std::uint32_t b) {
  for (int shift : {24, 16, 8})
    if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 24) return true;
  return false;
}

// Fails for every visible text of the scene that reads below 4.5:1 on what is behind it.
void ExpectReadableTexts(PhoneScene& scene, SdlRenderer& renderer) {
  auto draw = [&] {
    scene.GetScreen().Draw(renderer);
    return renderer.ReadPixels();
  };
  const PixelBuffer shown = draw();
  std::vector<Label*> labels;
  for (Label* label : scene.GetScreen().FindViews<Label>())
    if (label->IsVisible() && !IsBlank(label->Text())) labels.push_back(label);
  const float scale = renderer.PixelScale();
  for (Label* label : labels) {
    SCOPED_TRACE(label->Text());
    // One label at a time, so a text covered by another view's text is not blamed for it.
    const float alpha = label->Alpha();
    label->SetAlpha(0);
    const PixelBuffer behind = draw();
    label->SetAlpha(alpha);
    const Color c = label->GetColor();
    const double text = Luminance(c.r, c.g, c.b);
    // The box of the glyphs' pixels (where the two frames differ), two pixels wider.
    const Rect r = label->ScreenRect();
    const int x0 = std::max(0, int(r.x * scale)), x1 = std::min(shown.width, int(r.Right() * scale));
    const int y0 = std::max(0, int(r.y * scale)), y1 = std::min(shown.height, int(r.Bottom() * scale));
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Differs(shown.At(x, y), behind.At(x, y))) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (left >= right) continue;  // off screen or under another view
    double worst = 1e9;
    for (int y = std::max(y0, top - 2); y <= std::min(y1 - 1, bottom + 2); ++y)
      for (int x = std::max(x0, left - 2); x <= std::min(x1 - 1, right + 2); ++x)
        worst = std::min(worst, Contrast(text, LuminanceOf(behind.At(x, y))));
    EXPECT_GE(worst, 4.5);
  }
}

TEST(PhoneContrast, EveryTextOnTheHomeScreenTheListAndAChatReadsAtLeastFourAndAHalfToOne) {
  testing::HeadlessScreen headless;
  ASSERT_TRUE(headless.Ok());
  const std::unique_ptr<Story> demo = testing::LoadDemoStory();
  ASSERT_NE(demo, nullptr);
  headless.Renderer().SetImageRoot(demo->root);
  MemoryPreferencesStore store;
  FixedClockSystem system;
  PhoneScene scene(headless.Loop(), *demo, store, system,
                   PhoneDevices{&headless.Text(), &headless.Renderer(), nullptr});
  headless.Clock().Seconds(12);  // the clocks' first update, a few messages and their badges

  {
    SCOPED_TRACE("home");
    ExpectReadableTexts(scene, headless.Renderer());
  }
  scene.OpenContacts();
  headless.Clock().Seconds(1);
  {
    SCOPED_TRACE("contacts");
    ExpectReadableTexts(scene, headless.Renderer());
  }
  scene.OpenChat(*demo->FindActor("rosa"));
  headless.Clock().Seconds(1);
  {
    SCOPED_TRACE("chat");
    ExpectReadableTexts(scene, headless.Renderer());
  }
}

}  // namespace
}  // namespace pl
