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

}  // namespace
}  // namespace pl
