// The damage between two recorded frames: what changed, moved, went or changed its order,
// and the whole commands it must take in.
#include "platform/sdl/draw_record.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

DrawCommand Fill(int x, int y, int w, int h, bool whole = false) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Fill;
  c.whole = whole;
  c.clip = {0, 0, 540, 960};
  c.pixels = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  c.bounds = {x, y, w, h};
  c.color = Color::White();
  c.Seal();
  return c;
}

std::vector<PixelRect> DamageOf(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after) {
  Damage damage;
  FindDamage(before, after, damage);
  return damage.Rects();
}

TEST(DrawRecord, TheDamageHoldsWhatChangedAndNothingElse) {
  const DrawCommand a = Fill(0, 0, 10, 10), b = Fill(100, 100, 10, 10), c = Fill(300, 300, 10, 10);
  DrawCommand recoloured = b;
  recoloured.color = Color::Black();
  recoloured.Seal();
  EXPECT_TRUE(DamageOf({a, b, c}, {a, b, c}).empty());
  EXPECT_EQ(DamageOf({a, b, c}, {a, recoloured, c}), (std::vector<PixelRect>{{100, 100, 10, 10}}));
  EXPECT_EQ(DamageOf({a, c}, {a, b, c}), (std::vector<PixelRect>{{100, 100, 10, 10}}));  // came
  EXPECT_EQ(DamageOf({a, b, c}, {a, c}), (std::vector<PixelRect>{{100, 100, 10, 10}}));  // went
  // Moved: where it was and where it is, merged where they overlap.
  EXPECT_EQ(DamageOf({a}, {Fill(5, 0, 10, 10)}), (std::vector<PixelRect>{{0, 0, 15, 10}}));
  // Drawn in another order: whatever overlaps may show differently.
  EXPECT_FALSE(DamageOf({a, b, c}, {a, c, b}).empty());
}

TEST(DrawRecord, AWholeCommandTouchedJoinsTheDamageWithAllOfItsBounds) {
  const DrawCommand blur = Fill(0, 0, 200, 200, true), dot = Fill(50, 50, 4, 4);
  const DrawCommand moved = Fill(60, 50, 4, 4);
  EXPECT_EQ(DamageOf({dot, blur}, {moved, blur}), (std::vector<PixelRect>{{0, 0, 200, 200}}));
  // Untouched, it stays out, and so does what lies between two changes.
  EXPECT_EQ(DamageOf({Fill(300, 300, 4, 4), blur}, {Fill(310, 300, 4, 4), blur}),
            (std::vector<PixelRect>{{310, 300, 4, 4}, {300, 300, 4, 4}}));
}

TEST(DrawRecord, DamageMergesOverlapsAndBoundsItsCount) {
  Damage damage;
  damage.Add({0, 0, 10, 10});
  damage.Add({20, 0, 10, 10});
  damage.Add({5, 0, 20, 5});  // bridges both
  EXPECT_EQ(damage.Rects(), (std::vector<PixelRect>{{0, 0, 30, 10}}));
  for (int i = 0; i < static_cast<int>(Damage::kMaxRects); ++i) damage.Add({100 + 20 * i, 100, 5, 5});
  EXPECT_EQ(damage.Rects().size(), 1u);  // one too many: all become one
  EXPECT_TRUE(damage.Holds({0, 0, 30, 10}));
  EXPECT_TRUE(damage.Holds({240, 100, 5, 5}));
}

DrawCommand Opaque(float x, float y, float w, float h) {
  DrawCommand c = Fill(0, 0, 1, 1);
  c.opaque = true;
  c.pixels = {x, y, w, h};
  c.bounds = PixelRect::Around(c.pixels).Intersect(c.clip);
  return c;
}

TEST(DrawRecord, AnOpaqueCommandCoversTheWholePixelsTheRendererSurelyFills) {
  const struct {
    Rect pixels;
    PixelRect covers;
  } cases[] = {
      {{10, 20, 30, 40}, {10, 20, 30, 40}},              // whole pixels: exactly them
      {{10.5f, 20, 30, 40}, {11, 20, 29, 40}},           // cut either way: a pixel less each side
      {{10.5f, 20, 30.6f, 40.2f}, {11, 20, 29, 40}},     // the size is cut on its own
      {{-10.3f, -5, 560, 970}, {0, 0, 540, 960}},        // past the output: its clip
      {{3.9f, 3.9f, 1.2f, 1.2f}, {}},                    // too thin to be sure of any
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels.x << "," << c.pixels.y << " " << c.pixels.w << "x" << c.pixels.h);
    EXPECT_EQ(Opaque(c.pixels.x, c.pixels.y, c.pixels.w, c.pixels.h).Covers(), c.covers);
  }
  DrawCommand faded = Opaque(10, 20, 30, 40);
  faded.opaque = false;
  EXPECT_TRUE(faded.Covers().Empty());
}

std::vector<char> HiddenIn(const std::vector<DrawCommand>& commands, const PixelRect& area = {0, 0, 540, 960}) {
  std::vector<char> hidden;
  FindHidden(commands, area, hidden);
  return hidden;
}

TEST(DrawRecord, WhatALaterOpaqueCommandCoversIsHidden) {
  const DrawCommand under = Fill(100, 100, 50, 50), cover = Opaque(90, 90, 100, 100);
  DrawCommand blur = Fill(0, 0, 540, 300, true);
  blur.kind = DrawCommand::Kind::Blur;
  DrawCommand clipped = Opaque(90, 90, 100, 100);
  clipped.clip = {0, 0, 540, 120};
  const struct {
    const char* name;
    std::vector<DrawCommand> commands;
    PixelRect area;
    std::vector<char> hidden;
  } cases[] = {
      {"covered", {under, cover}, {0, 0, 540, 960}, {1, 0}},
      {"drawn after the cover", {cover, under}, {0, 0, 540, 960}, {0, 0}},
      {"reaching past it", {Fill(80, 100, 50, 50), cover}, {0, 0, 540, 960}, {0, 0}},
      {"past it, but not in the area drawn", {Fill(80, 100, 50, 50), cover}, {100, 0, 440, 960}, {1, 0}},
      {"at a fractional cover's uncertain edge", {Fill(89, 100, 10, 10), Opaque(89.5f, 90, 100, 100)},
       {0, 0, 540, 960}, {0, 0}},
      {"under a cover cut off by its clip", {under, clipped}, {0, 0, 540, 960}, {0, 0}},
      {"read by a blur before the cover", {under, blur, cover}, {0, 0, 540, 960}, {0, 0, 0}},
      {"under the smaller of two later covers", {under, cover, Fill(0, 0, 5, 5), Opaque(95, 95, 60, 60)},
       {0, 0, 540, 960}, {1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HiddenIn(c.commands, c.area), c.hidden);
  }
}

}  // namespace
}  // namespace pl
