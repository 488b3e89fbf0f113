// The renderer's shortcuts (opaque pictures and fills without blending, nothing drawn under
// them, cached shapes) give exactly the pixels of drawing every command the plain way: the
// same frames are drawn by a renderer with them and one without, into outputs with and
// without alpha (a window's surface has none) and at a scale where every edge falls between
// pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Bands of colour, with or without an alpha channel (then half of it see-through).
std::string WriteBands(const testing::TempFolder& folder, const std::string& name, bool alpha) {
  // The bands are solid without alpha because SDL_MapRGBA drops the alpha value for a format that
  // has no such channel, so one loop serves both pictures.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, alpha ? 32 : 24,
                                                        alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  // Eight bands of 6 rows fill the height of 48 exactly, so no row is left unpainted. Red goes up
  // to 7 * 30 = 210, which fits a Uint8. Even bands get alpha 100 and odd ones 255, so the
  // see-through picture also has solid rows.
  for (int band = 0; band < 8; ++band) {
    const SDL_Rect rect{0, band * 6, 64, 6};
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, static_cast<Uint8>(band * 30), 200, 90,
                                             static_cast<Uint8>(band % 2 ? 255 : 100)));
  }
  const fs::path path = folder / name;
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  return path.string();
}

// One set of drawing commands. The draw function runs once per renderer and frame, so it must
// issue the same commands each time: a state kept between calls would show up as differing pixels.
// It takes the paths of the two band pictures and leaves BeginFrame and Flush to the test.
struct Scene {
  const char* name;
  std::function<void(Renderer&, const std::string& opaque, const std::string& seeThrough)> draw;
};

const Scene kScenes[] = {
    {"bubbles at fractional places, some reaching past the edges",
     [](Renderer& r, const std::string&, const std::string&) {
       // The screen is 540 wide: the first column starts 20 to its left, and the last ends at
       // 480.25 + 120.4 = 600.65, past the right edge. The first bubble also starts above the top,
       // at y = -10.
       const float xs[] = {-20.f, 0.2f, 0.7f, 13.3f, 101.55f, 480.25f};
       for (int i = 0; i < 6; ++i) {
         const float y = -10.f + static_cast<float>(i) * 161.37f;
         r.FillRect({xs[i], y, 120.4f, 70.f}, Color::Rgb(40, 120, 230), 22);
         r.FillRect({xs[i] + 3, y + 80.5f, 96, 40.25f}, Color::Rgb(250, 250, 250, 0.7f), 18);
         // The same shape again, a whole pixel further: drawn from the cache.
         r.FillRect({xs[i] + 1, y + 1, 120.4f, 70.f}, Color::Rgb(40, 120, 230, 0.5f), 22);
       }
     }},
    {"pills, small radii and clipped shapes", [](Renderer& r, const std::string&, const std::string&) {
       // The radii cover the limits: 40 is more than half the height of 30, 6 is exactly half of
       // 12 and makes a circle, and 0.6 is less than a pixel.
       r.FillRect({30.5f, 40, 200, 30}, Color::Rgb(10, 200, 100), 40);
       r.FillRect({30, 90.25f, 12, 12}, Color::Rgb(200, 10, 100), 6);
       r.FillRect({60, 90, 80, 20}, Color::Rgb(90, 90, 90), 0.6f);
       // The clip lies wholly inside the rounded shape, so the edges that show are the clip's own,
       // at half pixels.
       r.PushClip({100.5f, 300.5f, 150, 60});
       r.FillRect({80, 280, 200, 120}, Color::Rgb(255, 180, 0, 0.8f), 30);
       r.PopClip();
     }},
    {"opaque and faded fills over shapes", [](Renderer& r, const std::string&, const std::string&) {
       r.FillRect({50, 50, 300, 200}, Color::Rgb(0, 90, 200), 24);
       // This opaque fill covers part of the rounded shape and ends between pixels, where what
       // lies beneath may still show. The faded fill after it has to blend with both.
       r.FillRect({100.4f, 100.6f, 300, 60.5f}, Color::Rgb(230, 40, 40), 0);
       r.FillRect({120, 120, 300, 300}, Color::Rgb(30, 220, 40, 0.4f), 0);
     }},
    {"thin lines along the edges of opaque covers", [](Renderer& r, const std::string& opaque, const std::string&) {
       // The offset d runs from -2 to 2 in half pixels, so lines land just outside, across and
       // just inside each edge of the cover. Near its left edge at x = 100 they start at 98, 98.5
       // and so on to 102. Hiding one that still shows would change the pixels.
       for (int i = -4; i <= 4; ++i) {
         const float d = static_cast<float>(i) * 0.5f;
         for (const float x : {100.f + d, 300.5f + d}) r.FillRect({x, 250, 1, 200}, Color::Rgb(250, 0, 0), 0);
         for (const float y : {200.f + d, 500.f + d}) r.FillRect({150, y, 100, 1}, Color::Rgb(0, 0, 250), 0);
         r.FillRect({400.f + d, 600.f + d, 1, 1}, Color::Rgb(0, 250, 0), 0);
       }
       // The covers come after the lines, since a cover can only hide what was drawn before it.
       r.FillRect({100, 200, 200.5f, 300}, Color::Rgb(20, 20, 20), 0);
       r.DrawImage(opaque, {399.5f, 599.5f, 64.5f, 48.5f}, Color::White(), 0, {0, 0, 1, 1});
     }},
    {"pictures with and without alpha, faded, tinted, scaled and past the edge",
     [](Renderer& r, const std::string& opaque, const std::string& seeThrough) {
       r.FillRect({0, 0, 540, 960}, Color::Rgb(200, 60, 60), 0);
       const Rect whole{0, 0, 1, 1};
       r.DrawImage(opaque, {10, 10, 64, 48}, Color::White(), 0, whole);
       r.DrawImage(opaque, {90.5f, 10.5f, 64, 48}, Color::White().WithAlpha(0.5f), 0, whole);
       r.DrawImage(opaque, {170, 10, 64, 48}, Color::Rgb(120, 255, 255), 0, whole);
       r.DrawImage(opaque, {10, 100, 200.5f, 150.5f}, Color::White(), 0, whole);
       // Reaches past three edges: x runs from -40.3 to 599.7 on a width of 540, and y from 700 to
       // 1180 on a height of 960.
       r.DrawImage(opaque, {-40.3f, 700, 640, 480}, Color::White(), 0, whole);
       r.DrawImage(opaque, {250, 100, 120, 90}, Color::White(), 16, whole);
       r.DrawImage(seeThrough, {250, 300, 64, 48}, Color::White(), 0, whole);
       r.DrawImage(seeThrough, {250, 400, 128, 96}, Color::White(), 0, whole);
     }},
};

struct Output {
  const char* name;
  std::uint32_t format;
  int width, height;
};

// The last size fits by height: 1001 / 960 is about 1.043, less than 613 / 540, about 1.135, so
// bars are left beside the picture.
const Output kOutputs[] = {
    {"RGBA, phone size", SDL_PIXELFORMAT_RGBA32, 540, 960},
    {"RGB, phone size", SDL_PIXELFORMAT_RGB888, 540, 960},
    {"RGB, scaled", SDL_PIXELFORMAT_RGB888, 613, 1001},
};

TEST(RendererShortcuts, GiveThePixelsOfDrawingEveryCommandPlainly) {
  SdlRuntime runtime;
  auto text = SdlTextEngine::Open();
  ASSERT_NE(text, nullptr);
  const testing::TempFolder folder;
  const std::string opaque = WriteBands(folder, "opaque.png", false);
  const std::string seeThrough = WriteBands(folder, "see-through.png", true);
  for (const Output& output : kOutputs) {
    auto fast = SdlRenderer::CreateOffscreen(*text, output.width, output.height, output.format);
    auto plain = SdlRenderer::CreateOffscreen(*text, output.width, output.height, output.format);
    ASSERT_TRUE(fast && plain);
    plain->SetShortcuts(false);
    // Both frames of a scene are the same. With partial redraw on, the second could keep what the
    // first left on the output, and the cached shapes would go untested.
    for (SdlRenderer* r : {fast.get(), plain.get()}) r->SetPartialRedraw(false);
    for (const Scene& scene : kScenes) {
      SCOPED_TRACE(std::string(output.name) + ": " + scene.name);
      // Twice: the second frame draws the shapes from the cache the first one filled.
      for (int frame = 0; frame < 2; ++frame) {
        for (SdlRenderer* r : {fast.get(), plain.get()}) {
          r->BeginFrame(Color::Rgb(235, 235, 240));
          scene.draw(*r, opaque, seeThrough);
          r->Flush();
        }
        const PixelBuffer expected = plain->ReadPixels(), shown = fast->ReadPixels();
        // The loop below indexes both buffers by the size of one, so a mismatch has to end the
        // test here.
        ASSERT_EQ(shown.rgba.size(), expected.rgba.size());
        int differing = 0;
        // Differences are counted with no tolerance and reported once per frame, not once for each
        // of up to 613 * 1001 pixels.
        for (std::size_t p = 0; p < shown.rgba.size(); ++p) differing += shown.rgba[p] != expected.rgba[p];
        EXPECT_EQ(differing, 0) << "frame " << frame;
      }
    }
  }
}

}  // namespace
}  // namespace pl
