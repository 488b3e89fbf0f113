// Scenes of the demo story's seaside town: the bookshop, the harbour, the pier, the lighthouse.
//
// Sections: shared props (lanterns, lighthouse, houses, boats, gulls), outdoor scenes,
// indoor scenes and still lifes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics.h"
#include "people.h"
#include "scene_kit.h"

namespace pl::art::kit {

namespace {

// The three brass tones go from light to dark. Brass() blends the outer two across a part, while
// the middle tone serves small flat details such as knobs, where a gradient would not show.
const Color kBrassLight = Hex(0xF4D27E), kBrass = Hex(0xD9A441), kBrassDark = Hex(0xA8742C);
const Color kShopBlue = Hex(0x4F86C6), kNavy = Hex(0x3E5A8C), kTerracotta = Hex(0xD77A5E);

// The gradient runs along x alone, since both end points have y = 0. Callers pass the left and
// right edges of the part they are filling, so each part gets its own full sweep from light to
// dark. Reusing one span for several parts would shade them as a single wide piece.
Paint Brass(double x0, double x1) { return Linear({x0, 0}, kBrassLight, {x1, 0}, kBrassDark); }

// ---------------------------------------------------------------------------------------------
// Props

// A brass lantern with glass panes standing on `base`; `s` is its height, `glow` 0 (unlit) to 1.
void BrassLantern(Canvas& c, double cx, double base, double s, double glow, double flicker = 0) {
  // The two halos go down before the metal and glass, so the lantern covers their middle. The
  // outer one grows with the glow, from radius 1.28 s at glow 0.45 to 1.5 s at glow 1. At glow 0
  // this block and the flame block below are both skipped.
  if (glow > 0) {
    c.Fill(Circle(cx, base - s * 0.38, s * (1.1 + 0.4 * glow)), WithAlpha(Hex(0xFFC45A), 0.35 * glow), s * 0.8);
    c.Fill(Circle(cx, base - s * 0.38, s * 0.6), WithAlpha(Hex(0xFFE08A), 0.45 * glow), s * 0.3);
  }
  c.Fill(RoundRect(cx - s * 0.32, base - s * 0.09, s * 0.64, s * 0.09, s * 0.03), Brass(cx - s * 0.32, cx + s * 0.32));
  const Shape glass = RoundRect(cx - s * 0.25, base - s * 0.62, s * 0.5, s * 0.54, s * 0.03);
  // A lit lantern blends each end of the glass gradient from a cold blue toward a warm tone in
  // proportion to `glow`. An unlit one has its own pair of blues, so this test must agree with the
  // ones for the halo and the flame.
  c.Fill(glass, glow > 0 ? Linear({0, base - s * 0.62}, Mix(Hex(0xCFE3EE), Hex(0xFFE08A), glow), {0, base}, Mix(Hex(0xA9C4D6), Hex(0xFF9F45), glow))
                         : Linear({0, base - s * 0.62}, Hex(0xD6E6F0), {0, base}, Hex(0x9FB9CC)));
  c.Fill(Intersect(glass, Polygon({{cx - s * 0.22, base - s * 0.6}, {cx - s * 0.1, base - s * 0.6}, {cx - s * 0.2, base - s * 0.1}, {cx - s * 0.25, base - s * 0.1}})),
         WithAlpha(pal::kWhite, 0.45));
  if (glow > 0) {
    // The flame height is 0.2 s at full glow and 0.145 s at glow 0.45, and a flicker of 1 adds a
    // tenth. Its width is derived from `fh` too, so the flame keeps its proportions as it
    // flickers.
    const double fh = s * 0.2 * (0.5 + 0.5 * glow) * (1 + 0.1 * flicker);
    const double fy = base - s * 0.2;
    // The flame is a teardrop: a round foot joined to a triangle whose tip is `fh` above `fy`. At
    // full glow and no flicker the tip is at base - 0.4 s, well under the top of the glass at base
    // - 0.62 s.
    c.Fill(Union(Circle(cx, fy, fh * 0.3), Polygon({{cx - fh * 0.29, fy - fh * 0.08}, {cx, fy - fh}, {cx + fh * 0.29, fy - fh * 0.08}})), Hex(0xFFB347));
    c.Fill(Circle(cx, fy, fh * 0.15), Hex(0xFFF4C0));
  }
  // The holder spans base - 0.26 s to base - 0.18 s. It comes after the flame so that it covers
  // the foot centred at base - 0.2 s, and the flame seems to stand on it.
  c.Fill(RoundRect(cx - s * 0.08, base - s * 0.26, s * 0.16, s * 0.08, s * 0.02), WithAlpha(kBrassDark, 0.9));
  // Stepping by 2 visits just -1 and 1, one pass for each side. The same loop form mirrors parts
  // about a centre line in many of the props and scenes below.
  for (int i = -1; i <= 1; i += 2)
    c.Fill(Rect(cx + i * s * 0.25 - s * 0.025, base - s * 0.63, s * 0.05, s * 0.56), Brass(cx + i * s * 0.25 - s * 0.03, cx + i * s * 0.25 + s * 0.03));
  c.Fill(Rect(cx - s * 0.012, base - s * 0.62, s * 0.024, s * 0.54), WithAlpha(kBrassDark, 0.8));
  // The cap is laid over the upper ends of the corner posts and the glass, which hides where they
  // stop. It tapers from 0.66 s wide at base - 0.6 s to 0.26 s at base - 0.8 s.
  c.Fill(Polygon({{cx - s * 0.33, base - s * 0.6}, {cx + s * 0.33, base - s * 0.6}, {cx + s * 0.13, base - s * 0.8}, {cx - s * 0.13, base - s * 0.8}}),
         Brass(cx - s * 0.33, cx + s * 0.33));
  c.Fill(Circle(cx, base - s * 0.82, s * 0.05), kBrass);
  // Y grows downward, so a half plane facing {0, -1} keeps the upper part of the ring and leaves
  // an arched handle. The ring is centred at base - 0.86 s; LampRoom ties a card near this height,
  // so the two have to move together.
  c.Fill(Intersect(Ring(cx, base - s * 0.86, s * 0.11, s * 0.02), HalfPlane({0, base - s * 0.86}, {0, -1})), kBrassDark);
  c.Fill(Star(cx - s * 0.2, base - s * 0.72, s * 0.06, s * 0.015, 4), WithAlpha(pal::kWhite, 0.8));
}

// A glowing paper lantern.
void PaperLantern(Canvas& c, double cx, double cy, double r, Color col, double glow) {
  // `cy` is the centre of the lantern, not its foot or hook: with its two caps it reaches 1.28 r
  // above and below. Callers that hang it or put it in a hand add their own offset. A glow of 0
  // drops the halo and leaves the paper only slightly lightened.
  if (glow > 0) c.Fill(Circle(cx, cy, r * 2.6), WithAlpha(col, 0.3 * glow), r * 2);
  const Shape body = Ellipse(cx, cy, r, r * 1.2);
  c.Fill(body, Radial({cx, cy + r * 0.2}, r * 1.3, Lighter(col, 0.45 * glow + 0.1), Darker(col, 0.1)));
  // The ribs are arcs of large rings whose centres lie 1.2 r to either side. With radius 1.05 r,
  // the arc inside the body passes 0.15 r from the middle and bends away toward top and bottom,
  // like a seam on a round surface. The Intersect cuts off the rest of the ring.
  for (int i = -1; i <= 1; i += 2) c.Fill(Intersect(body, Ring(cx + i * r * 1.2, cy, r * 1.05, r * 0.03)), WithAlpha(Darker(col, 0.3), 0.5));
  c.Fill(RoundRect(cx - r * 0.4, cy - r * 1.28, r * 0.8, r * 0.18, r * 0.05), Darker(col, 0.35));
  c.Fill(RoundRect(cx - r * 0.35, cy + r * 1.12, r * 0.7, r * 0.16, r * 0.05), Darker(col, 0.35));
}

// Callers index this table with % 5, written out as a number. Removing a colour without changing
// those places would read past the end, and an added one would go unused.
const Color kLanternColors[] = {Hex(0xFFB25E), Hex(0xFF8C6A), Hex(0xFFD36B), Hex(0xF7A1A4), Hex(0xFFC48A)};

// `base` is the foot of the tower and `h` covers nearly the whole height: the shaft takes 0.72 h,
// and gallery, lamp room and dome bring the tip to about 0.93 h. `beamPhase` is an angle in
// radians and matters just when `night` is true.
void Lighthouse(Canvas& c, double x, double base, double h, bool night, double beamPhase) {
  const double bw = h * 0.17, tw = h * 0.11, top = base - h * 0.72;
  const Shape tower = Polygon({{x - bw, base}, {x - tw, top}, {x + tw, top}, {x + bw, base}});
  c.Fill(tower, Linear({x - bw, 0}, Hex(0xFFFFFF), {x + bw, 0}, Hex(0xDCDCEA)));
  for (int i = 0; i < 3; ++i) {
    // The stripes begin 0.1 h, 0.32 h and 0.54 h below the top of the shaft and are 0.1 h tall.
    // They are cut with the tower outline, so their ends follow its sloping sides.
    const double y0 = top + h * (0.1 + 0.22 * i);
    c.Fill(Intersect(tower, Rect(x - bw, y0, bw * 2, h * 0.1)), Linear({x - bw, 0}, Hex(0xE25A55), {x + bw, 0}, Hex(0xB8403E)));
  }
  c.Fill(Union(Rect(x - h * 0.035, base - h * 0.09, h * 0.07, h * 0.09), Circle(x, base - h * 0.09, h * 0.035)), Hex(0x4F5A8A));
  // The windows start 0.26 h and 0.48 h below the shaft top, in the plain gaps at 0.2 to 0.32 h
  // and 0.42 to 0.54 h. Changing the stripe spacing above means changing these offsets as well.
  for (int i = 0; i < 2; ++i)
    c.Fill(Union(Rect(x - h * 0.015, top + h * (0.26 + 0.22 * i), h * 0.03, h * 0.04), Circle(x, top + h * (0.26 + 0.22 * i), h * 0.015)),
           night ? Hex(0xFFD66B) : Hex(0x4F5A8A));
  c.Fill(Rect(x - tw * 1.5, top - h * 0.03, tw * 3, h * 0.035), pal::kInk);
  // The inclusive bound gives nine posts, so the gallery has one at both ends: at i = 0 the post
  // is 1.45 tw left of the centre and at i = 8 it is 1.45 tw to the right.
  for (int i = 0; i <= 8; ++i)
    c.Fill(Rect(x - tw * 1.45 + tw * 2.9 * i / 8.0 - h * 0.002, top - h * 0.065, h * 0.004, h * 0.035), pal::kInk);
  c.Fill(Rect(x - tw * 1.5, top - h * 0.068, tw * 3, h * 0.006), pal::kInk);
  // The lamp room is painted over the middle of the railing, which leaves rail and posts visible
  // just at the sides. Moving it ahead of the railing would put the posts in front of the glass.
  c.Fill(Rect(x - tw * 0.9, top - h * 0.13, tw * 1.8, h * 0.1), night ? Hex(0xFFE08A) : Hex(0xBFE0F0));
  for (int i = -1; i <= 1; ++i) c.Fill(Rect(x + i * tw * 0.6 - h * 0.004, top - h * 0.13, h * 0.008, h * 0.1), pal::kInk);
  c.Fill(Intersect(Ellipse(x, top - h * 0.13, tw * 1.0, h * 0.07), HalfPlane({0, top - h * 0.13}, {0, -1})), Hex(0xC8463F));
  c.Fill(Circle(x, top - h * 0.2, h * 0.012), pal::kInk);
  if (night) {
    c.Fill(Circle(x, top - h * 0.08, h * 0.15), WithAlpha(Hex(0xFFE08A), 0.4), h * 0.1);
    // The beam is a flat wedge that imitates a turning light. The sign of the cosine picks the
    // side and its size sets the opacity, so the wedge has faded to nothing at the moment it
    // changes sides. At phase 0 it points right with alpha 0.45, at a quarter turn it is
    // invisible, and at a half turn it points left.
    const double a = beamPhase;
    const double len = h * 3.5, dir = Cos(a) >= 0 ? 1 : -1;
    // The wedge is widest when the beam would point toward or away from the viewer: the factor
    // goes from 0.08 at phase 0 to 0.12 at a quarter turn.
    const double spread = 0.08 + 0.04 * std::fabs(Sin(a));
    c.Fill(Polygon({{x, top - h * 0.08}, {x + dir * len, top - h * 0.08 - len * spread}, {x + dir * len, top - h * 0.08 + len * spread}}),
           Linear({x, 0}, WithAlpha(Hex(0xFFF1B8), 0.45 * std::fabs(Cos(a))), {x + dir * len, 0}, WithAlpha(Hex(0xFFF1B8), 0)), h * 0.02);
  }
}

void House(Canvas& c, double x, double base, double w, double h, Color wall, Color roof, bool lit) {
  c.Fill(Rect(x, base - h, w, h), wall);
  c.Fill(Polygon({{x - w * 0.06, base - h}, {x + w * 0.5, base - h - w * 0.45}, {x + w * 1.06, base - h}}), roof);
  const Color glass = lit ? Hex(0xFFD66B) : Hex(0xBFDDF0);
  c.Fill(Rect(x + w * 0.15, base - h * 0.75, w * 0.25, h * 0.25), glass);
  c.Fill(Rect(x + w * 0.6, base - h * 0.75, w * 0.25, h * 0.25), glass);
  c.Fill(RoundRect(x + w * 0.38, base - h * 0.38, w * 0.24, h * 0.38, w * 0.06), Darker(wall, 0.35));
}

// `x` is the middle of the boat, `y` the bottom edge of the hull and `s` about half the hull's
// length. The mast tops out 1.6 s above `y`, which is what to allow for when placing a boat near
// the horizon.
void DistantBoat(Canvas& c, double x, double y, double s, Color hull, Color sail) {
  c.Fill(Polygon({{x - s, y - s * 0.25}, {x + s, y - s * 0.25}, {x + s * 0.7, y}, {x - s * 0.75, y}}), hull);
  c.Fill(Rect(x - s * 0.03, y - s * 1.6, s * 0.06, s * 1.35), pal::kInk);
  c.Fill(Polygon({{x + s * 0.06, y - s * 1.55}, {x + s * 0.06, y - s * 0.35}, {x + s * 0.85, y - s * 0.35}}), sail);
  c.Fill(Polygon({{x - s * 0.06, y - s * 1.3}, {x - s * 0.06, y - s * 0.35}, {x - s * 0.6, y - s * 0.35}}), Darker(sail, 0.06));
}

void FlyingGull(Canvas& c, double x, double y, double s, double flap) {
  const Color wing = Hex(0xFFFFFF), tip = Hex(0x4A4458);
  for (int side = -1; side <= 1; side += 2) {
    // `flap` lifts the elbow of the wing by 0.25 s and its tip by 0.3 s per unit. At 1 the tip is
    // 0.35 s above the body and at -1 it is 0.25 s below, so feeding in a wave gives a full beat.
    // The shoulder stays fixed.
    const Vec2 a{x + side * s * 0.15, y}, b{x + side * s * 0.6, y - s * (0.3 + 0.25 * flap)}, e{x + side * s * 1.1, y - s * (0.05 + 0.3 * flap)};
    c.Fill(Union(Capsule(a, b, s * 0.1), Capsule(b, e, s * 0.07)), wing);
    c.Fill(Capsule({Lerp(b.x, e.x, 0.6), Lerp(b.y, e.y, 0.6)}, e, s * 0.06), tip);
  }
  // The body follows the wings and covers their inner ends, which begin just 0.15 s from the
  // centre.
  c.Fill(Ellipse(x, y, s * 0.28, s * 0.12), wing);
  c.Fill(Polygon({{x + s * 0.26, y - s * 0.02}, {x + s * 0.4, y + s * 0.03}, {x + s * 0.26, y + s * 0.05}}), Hex(0xFFC24A));
}

void Bunting(Canvas& c, Vec2 a, Vec2 b, double sag, int flags, double s, double sway) {
  // The rope is a straight line plus a parabola. The term 4u(1 - u) is 0 at both ends and 1 in the
  // middle, so the rope meets `a` and `b` exactly and hangs lowest, by `sag`, halfway along.
  auto at = [&](double u) { return Vec2{Lerp(a.x, b.x, u), Lerp(a.y, b.y, u) + sag * 4 * u * (1 - u)}; };
  for (int i = 0; i < 20; ++i) c.Fill(Capsule(at(i / 20.0), at((i + 1) / 20.0), s * 0.04), Hex(0x8A6A5A));
  for (int i = 0; i < flags; ++i) {
    // `p` is the middle of a flag's slot and `q` the end of that slot. The flag's width is 0.9 of
    // the distance between them, so it fills a little under half its slot whatever the span or the
    // number of flags, and neighbours do not touch. `s` affects the rope's thickness alone.
    const Vec2 p = at((i + 0.5) / flags), q = at((i + 0.5) / flags + 0.5 / flags);
    const double w = std::hypot(q.x - p.x, q.y - p.y) * 0.9;
    // The flag turns about the point where it hangs, so it stays attached. Multiplying the index
    // by 1.7 gives flags different angles from one `sway` value; the first has Sin(0) and hangs
    // straight.
    c.Fill(Rotated(Polygon({{p.x - w / 2, p.y}, {p.x + w / 2, p.y}, {p.x, p.y + w * 1.1}}), p.x, p.y, sway * Sin(i * 1.7)),
           pal::kAccents[i % pal::kAccentCount]);
  }
}

void StringLights(Canvas& c, Vec2 a, Vec2 b, double sag, int bulbs, double s, double twinkle) {
  // This is the same hanging curve as in Bunting: exact at both ends, `sag` lower in the middle.
  auto at = [&](double u) { return Vec2{Lerp(a.x, b.x, u), Lerp(a.y, b.y, u) + sag * 4 * u * (1 - u)}; };
  for (int i = 0; i < 20; ++i) c.Fill(Capsule(at(i / 20.0), at((i + 1) / 20.0), s * 0.03), Hex(0x3D3551));
  const Color cols[] = {Hex(0xFFE08A), Hex(0xFFB38A), Hex(0xF7A1C4), Hex(0x9EE6CF), Hex(0xB9E0FF)};
  for (int i = 0; i < bulbs; ++i) {
    const Vec2 p = at((i + 0.5) / bulbs);
    // `twinkle` counts whole turns, so adding 1 gives the same picture. The step of 0.37 a bulb
    // keeps neighbours out of step. Brightness swings between 0.4 and 1.0 and dims just the halo;
    // the bulb itself keeps its full colour.
    const double on = 0.7 + 0.3 * Sin(kTau * (twinkle + i * 0.37));
    c.Fill(Circle(p.x, p.y + s * 0.2, s * 0.9), WithAlpha(cols[i % 5], 0.25 * on), s * 0.7);
    c.Fill(Ellipse(p.x, p.y + s * 0.2, s * 0.18, s * 0.24), cols[i % 5]);
  }
}

void Water(Ctx& x, double top, double bottom, Color near, Color far) {
  // The sheet runs from -W to 2W rather than edge to edge, because Sea draws it under a tilted
  // view and a sheet of width W could leave bare corners. `far` is the colour at the top edge and
  // `near` the one at the bottom.
  x.c.Fill(Rect(-x.W, top, x.W * 3, bottom - top + 2), Linear({0, top}, far, {0, bottom}, near));
  Rng r(x.seed ^ 0x3A7E);
  for (int i = 0; i < 60; ++i) {
    // `depth` is 0 at the horizon and 1 at the near edge. It stretches the ripples from 0.4 to 1.4
    // times their drawn length and thickens them from 0.002 to 0.005 U. The max keeps the division
    // sound when the strip is less than one unit high.
    const double y = r.Range(top + 2, bottom), depth = (y - top) / std::max(1.0, bottom - top);
    const double len = x.W * r.Range(0.02, 0.06) * (0.4 + depth);
    const double px = r.Range(-0.1, 1.1) * x.W + x.W * 0.02 * x.Wave(1, r.Uniform());
    x.c.Fill(Capsule({px - len, y}, {px + len, y}, x.U * (0.002 + 0.003 * depth)), WithAlpha(pal::kWhite, 0.3));
  }
}

// Crowd silhouettes from `top` down; paper lanterns in some hands.
void Crowd(Ctx& x, double top, Color col, bool lanterns, double litLanterns, bool handsUp) {
  Rng r(x.seed ^ 0xC20D);
  for (int row = 0; row < 3; ++row) {
    // Rows go from back to front, each 0.06 H lower with one more person, bigger heads and a
    // darker colour, so nearer people overlap those behind. The middle row is shifted so its heads
    // fall between those of the other two.
    const double y = top + x.H * 0.06 * row;
    const int count = 6 + row;
    for (int i = 0; i < count; ++i) {
      const double px = x.W * (i + 0.5 + r.Range(-0.25, 0.25) + (row % 2) * 0.5) / count - x.W * 0.04 * (row % 2);
      const double hr = x.U * (0.045 + 0.01 * row);
      const Color cc = Mix(col, Darker(col, 0.35), row / 2.0);
      // An arm goes up when the person cheers or holds a lantern. `handsUp` raises the chance of
      // cheering from 0.2 to 0.7, and holding a lantern has its own even chance when `lanterns` is
      // set.
      const bool up = handsUp ? r.Chance(0.7) : r.Chance(0.2);
      const bool holds = lanterns && r.Chance(0.5);
      if (up || holds) {
        // A hand with a lantern stays at 1.6 hr above `y` and is still, while an empty hand goes
        // up to about 2.6 hr and waves with its own phase.
        const Vec2 hand{px + hr * 0.9, y - hr * (holds ? 1.6 : 2.6 + 0.4 * x.Wave(2, r.Uniform()))};
        x.c.Fill(Capsule({px + hr * 0.9, y + hr}, hand, hr * 0.32), cc);
        x.c.Fill(Circle(hand.x, hand.y, hr * 0.36), cc);
        // The lantern's centre is 1.1 hr above the hand and its lower end reaches 0.96 hr below
        // that centre, so it sits just over the fist. Spread fingers appear on empty hands alone,
        // and just when `handsUp` is set.
        if (holds) PaperLantern(x.c, hand.x, hand.y - hr * 1.1, hr * 0.75, kLanternColors[i % 5], litLanterns);
        else if (handsUp)
          for (int f = 0; f < 3; ++f)
            x.c.Fill(Capsule({hand.x, hand.y}, {hand.x + hr * (f - 1) * 0.25, hand.y - hr * 0.8}, hr * 0.1), cc);
      }
      // Head and shoulders come after the arm, so they hide where it starts.
      x.c.Fill(Circle(px, y - hr * 0.2, hr), cc);
      x.c.Fill(Ellipse(px, y + hr * 1.6, hr * 1.7, hr * 1.3), cc);
    }
  }
}

void Tandem(Canvas& c, double x, double ground, double s, Color frame) {
  // `x` is the middle of the bicycle and `ground` the line it stands on. The hubs are 0.9 s to
  // either side and 0.35 s up, so with its wheels the bicycle is close to 2.5 s long; scale `s`
  // from the space available.
  const Vec2 rear{x - s * 0.9, ground - s * 0.35}, front{x + s * 0.9, ground - s * 0.35};
  for (const Vec2& w : {rear, front}) {
    c.Fill(Ring(w.x, w.y, s * 0.33, s * 0.035), pal::kInk);
    // Each capsule crosses the whole wheel, so six of them spread over half a turn look like
    // twelve spokes. Spreading them over a full turn would draw three of them twice.
    for (int i = 0; i < 6; ++i) {
      const double a = kPi * i / 6;
      c.Fill(Capsule({w.x - Cos(a) * s * 0.31, w.y - Sin(a) * s * 0.31}, {w.x + Cos(a) * s * 0.31, w.y + Sin(a) * s * 0.31}, s * 0.006), Hex(0xB8B8C8));
    }
    c.Fill(Circle(w.x, w.y, s * 0.04), Hex(0x8C8FA8));
  }
  const Vec2 seatA{x - s * 0.55, ground - s * 0.95}, seatB{x + s * 0.25, ground - s * 0.95};
  const Vec2 crankA{x - s * 0.4, ground - s * 0.4}, crankB{x + s * 0.35, ground - s * 0.4}, bar{x + s * 0.75, ground - s * 1.05};
  const double r = s * 0.035;
  // The tubes are listed as pairs of joints, so moving a joint above moves the tubes that meet
  // there. Just the first pair names its type, and the plain braces after it are converted to that
  // type. Because the tubes follow the wheels, the fork and stays lie in front of the spokes.
  for (auto [a, b] : {std::pair{rear, seatA}, {rear, crankA}, {seatA, crankA}, {crankA, crankB}, {seatA, seatB},
                      {crankB, seatB}, {seatB, bar}, {crankB, bar}, {bar, front}})
    c.Fill(Capsule(a, b, r), frame);
  for (const Vec2& st : {seatA, seatB}) c.Fill(RoundRect(st.x - s * 0.12, st.y - s * 0.06, s * 0.24, s * 0.07, s * 0.035), pal::kInk);
  c.Fill(Capsule({x - s * 0.15, ground - s * 1.0}, {x - s * 0.05, ground - s * 1.05}, r), pal::kInk);
  c.Fill(Capsule({bar.x - s * 0.1, bar.y - s * 0.05}, {bar.x + s * 0.08, bar.y - s * 0.08}, r), pal::kInk);
  c.Fill(Circle(bar.x + s * 0.02, bar.y + s * 0.02, s * 0.035), kBrass);
}

// ---------------------------------------------------------------------------------------------
// Interiors: a wall, a floor, and a shared warm light.

void Interior(Ctx& x, double floorY, Color wallTop, Color wallBottom, Color floorTop, Color floorBottom) {
  x.c.FillAll(Linear({0, 0}, wallTop, {0, floorY}, wallBottom));
  x.c.Fill(Rect(0, floorY, x.W, x.H - floorY + 1), Linear({0, floorY}, floorTop, {0, x.H}, floorBottom));
  for (int i = 1; i < 7; ++i) {
    // Squaring i / 7 bunches the floor lines near the wall and spreads them toward the viewer: the
    // first lies at 2% of the floor's depth, the third at 18% and the last at 73%. Even spacing
    // would look like a flat wall.
    const double y = floorY + (x.H - floorY) * (i / 7.0) * (i / 7.0);
    x.c.Fill(Rect(0, y, x.W, x.U * 0.004), WithAlpha(Darker(floorTop, 0.25), 0.5));
  }
}

void Wheel(Canvas& c, double x, double y, double r) {
  c.Fill(Ring(x, y, r, r * 0.08), pal::kInk);
  // Eight full diameters over half a turn give sixteen visible spokes.
  for (int i = 0; i < 8; ++i) {
    const double a = kPi * i / 8;
    c.Fill(Capsule({x - Cos(a) * r, y - Sin(a) * r}, {x + Cos(a) * r, y + Sin(a) * r}, r * 0.012), Hex(0xA8A8B8));
  }
  c.Fill(Circle(x, y, r * 0.1), Hex(0x8C8FA8));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Outdoor scenes

void Shop(Ctx& x) {
  // The front is painted from back to front, and `street` is the line where wall, door and
  // flowerpots end. The door's height is computed from it, so moving the street keeps the door on
  // the ground.
  const double W = x.W, H = x.H, street = H * 0.86;
  x.c.FillAll(Linear({0, 0}, x.L.top, {0, H * 0.2}, x.L.low));
  // Whitewashed clapboard front.
  x.c.Fill(Rect(0, H * 0.07, W, street - H * 0.07), Linear({0, H * 0.07}, x.Tint(Hex(0xFFF6E8)), {0, street}, x.Tint(Hex(0xF3E4CF))));
  for (double y = H * 0.09; y < street; y += H * 0.022) x.c.Fill(Rect(0, y, W, x.U * 0.003), WithAlpha(Hex(0xD9C6AE), 0.6));
  x.c.Fill(Rect(0, H * 0.055, W, H * 0.025), x.Tint(kNavy));
  // Upstairs windows with shutters and flower boxes.
  for (int i = 0; i < 2; ++i) {
    // Shutters reach 0.35 ww beyond the window on either side. With ww = 0.22 W the first group
    // ends at about 0.46 W and the second starts at about 0.54 W, so a wider window soon makes the
    // shutters collide.
    const double wx = W * (0.16 + 0.46 * i), wy = H * 0.12, ww = W * 0.22, wh = H * 0.15;
    x.c.Fill(Rect(wx - ww * 0.35, wy, ww * 0.3, wh), x.Tint(kShopBlue));
    x.c.Fill(Rect(wx + ww * 1.05, wy, ww * 0.3, wh), x.Tint(kShopBlue));
    x.c.Fill(Rect(wx, wy, ww, wh), x.Tint(Hex(0xBFDDF0)));
    x.c.Fill(Rect(wx + ww / 2 - 2, wy, 4, wh), pal::kWhite);
    x.c.Fill(Rect(wx, wy + wh / 2 - 2, ww, 4), pal::kWhite);
    x.c.Fill(RoundRect(wx - ww * 0.05, wy + wh, ww * 1.1, H * 0.025, x.U * 0.01), x.Tint(pal::kWood));
    // Stepping by 3 around eight colours does not repeat within five flowers: the first box takes
    // 0, 3, 6, 1, 4 and the second 1, 4, 7, 2, 5. The literal 8 relies on pal::kAccents having at
    // least that many entries.
    for (int f = 0; f < 5; ++f) x.c.Fill(Circle(wx + ww * (0.1 + 0.2 * f), wy + wh - H * 0.002, x.U * 0.018), x.Tint(pal::kAccents[(f * 3 + i) % 8]));
  }
  // The sign.
  const double sy = H * 0.33;
  x.c.Shadow(RoundRect(W * 0.1, sy, W * 0.8, H * 0.075, x.U * 0.02), 0, H * 0.005, x.U * 0.01, 0.25);
  x.c.Fill(RoundRect(W * 0.1, sy, W * 0.8, H * 0.075, x.U * 0.02), x.Tint(kNavy));
  // Subtracting a slightly smaller board from a larger one leaves a thin frame, 0.005 W wide at
  // the sides and 0.003 H at top and bottom.
  x.c.Fill(Subtract(RoundRect(W * 0.11, sy + H * 0.006, W * 0.78, H * 0.063, x.U * 0.016), RoundRect(W * 0.115, sy + H * 0.009, W * 0.77, H * 0.057, x.U * 0.014)),
           WithAlpha(kBrassLight, 0.8));
  // The size takes the smaller of a height limit and a width limit, so the name fits the board on
  // narrow pictures. At 1000 by 1000 the height decides and gives 34; at 500 by 1000 the width
  // decides and gives 29.
  x.c.Text("The Paper Lantern", kFontBold, std::min(H * 0.034, W * 0.058), W * 0.5, sy + H * 0.0375, Solid(pal::kCream));
  // Shop window: books, lanterns and maybe a sleeping cat.
  const double wx = W * 0.06, wy = H * 0.45, ww = W * 0.5, wh = H * 0.3;
  x.c.Fill(Rect(wx - W * 0.02, wy - H * 0.015, ww + W * 0.04, wh + H * 0.04), x.Tint(kShopBlue));
  x.c.Fill(Rect(wx, wy, ww, wh), Linear({0, wy}, x.Tint(Hex(0xFFE3B8)), {0, wy + wh}, x.Tint(Hex(0xF2B98A))));
  Rng r(x.seed ^ 0xB00C);
  for (int shelf = 0; shelf < 2; ++shelf) {
    const double sb = wy + wh * (0.5 + 0.46 * shelf);
    x.c.Fill(Rect(wx, sb, ww, H * 0.008), x.Tint(pal::kWood));
    double bx = wx + ww * 0.03;
    // Books of random width are placed side by side until the shelf is nearly full. Each pass
    // advances `bx` by the width it drew, even when no book is painted, and that is what ends the
    // loop.
    while (bx < wx + ww * 0.95) {
      const double bw = ww * r.Range(0.035, 0.065), bh = wh * r.Range(0.25, 0.38);
      // On the lower shelf, books that would start between 35% and 70% of the window's width are
      // left out to make room for the cat. Its body covers 37% to 67% and its head begins near
      // 35%, so the gap and the cat have to be moved together.
      if (shelf == 1 && bx > wx + ww * 0.35 && bx < wx + ww * 0.7 && x.k.Any({"cat"})) {
        bx += bw;
        continue;
      }
      x.c.Fill(Rect(bx, sb - bh, bw - 1.5, bh), x.Tint(Mix(pal::kAccents[r.Int(0, 7)], pal::kInk, r.Range(0, 0.25))));
      x.c.Fill(Rect(bx + bw * 0.2, sb - bh * 0.8, bw * 0.5, bh * 0.06), WithAlpha(pal::kCream, 0.7));
      bx += bw;
    }
  }
  if (x.k.Any({"cat"})) {
    // A ginger cat curled up asleep between the books.
    const double cx = wx + ww * 0.52, cy = wy + wh * 0.9;
    const Color fur = Hex(0xF0A060);
    x.c.Fill(Intersect(Ring(cx + ww * 0.02, cy - wh * 0.05, ww * 0.13, ww * 0.025), HalfPlane({0, cy - wh * 0.05}, {0, 1})), Darker(fur, 0.15));
    x.c.Fill(Ellipse(cx, cy - wh * 0.08, ww * 0.15, wh * 0.09), fur);
    x.c.Fill(Circle(cx - ww * 0.1, cy - wh * 0.1, ww * 0.065), fur);
    for (int side = -1; side <= 1; side += 2)
      x.c.Fill(Polygon({{cx - ww * 0.1 + side * ww * 0.055, cy - wh * 0.13}, {cx - ww * 0.1 + side * ww * 0.045, cy - wh * 0.2}, {cx - ww * 0.1 + side * ww * 0.01, cy - wh * 0.15}}), fur);
    for (int side = -1; side <= 1; side += 2)
      x.c.Fill(Intersect(Ring(cx - ww * 0.1 + side * ww * 0.025, cy - wh * 0.11, ww * 0.014, ww * 0.004), HalfPlane({0, cy - wh * 0.11}, {0, 1})), pal::kInk);
    for (int i = 0; i < 3; ++i) x.c.Fill(Capsule({cx + ww * (0.0 + 0.04 * i), cy - wh * 0.16}, {cx + ww * (0.01 + 0.04 * i), cy - wh * 0.11}, ww * 0.008), Darker(fur, 0.2));
    // The wave is shifted from around zero to around one half, so the letter grows and rises
    // together and does not shrink below its base size.
    const double zs = x.Wave(1) * 0.5 + 0.5;
    x.c.Text("z", kFontBold, wh * (0.06 + 0.02 * zs), cx - ww * 0.02, cy - wh * (0.28 + 0.03 * zs), Solid(WithAlpha(pal::kInk, 0.6)));
  }
  for (int i = 0; i < 6; ++i) {
    const double u = (i + 0.5) / 6;
    // The lanterns follow the same 4u(1 - u) curve as the bunting, lowest in the middle of the
    // window.
    PaperLantern(x.c, wx + ww * u, wy + wh * 0.12 + wh * 0.06 * 4 * u * (1 - u), ww * 0.035, kLanternColors[i % 5], 0.8);
  }
  // The sheen is laid over books, cat and lanterns so that they look as if they were behind glass.
  // The window bar follows it and stays clear.
  x.c.Fill(Rect(wx, wy, ww, wh), Linear({wx, wy}, WithAlpha(pal::kWhite, 0.25), {wx + ww * 0.5, wy + wh}, WithAlpha(pal::kWhite, 0.0)));
  x.c.Fill(Rect(wx + ww / 2 - W * 0.006, wy, W * 0.012, wh), x.Tint(kShopBlue));
  // The blue door with a lantern bracket.
  const double dx = W * 0.64, dy = H * 0.45, dw = W * 0.27, dh = street - H * 0.45;
  x.c.Fill(RoundRect(dx - W * 0.015, dy - H * 0.012, dw + W * 0.03, dh + H * 0.012, x.U * 0.02), x.Tint(pal::kCream));
  x.c.Fill(Rect(dx, dy, dw, dh), Linear({dx, 0}, x.Tint(Lighter(kShopBlue, 0.1)), {dx + dw, 0}, x.Tint(Darker(kShopBlue, 0.1))));
  x.c.Fill(RoundRect(dx + dw * 0.15, dy + dh * 0.08, dw * 0.7, dh * 0.3, x.U * 0.01), x.Tint(Hex(0xFFE3B8)));
  x.c.Fill(Rect(dx + dw * 0.5 - 2, dy + dh * 0.08, 4, dh * 0.3), x.Tint(kShopBlue));
  x.c.Fill(RoundRect(dx + dw * 0.15, dy + dh * 0.48, dw * 0.7, dh * 0.4, x.U * 0.01), x.Tint(Darker(kShopBlue, 0.12)));
  x.c.Fill(Circle(dx + dw * 0.84, dy + dh * 0.55, x.U * 0.013), kBrass);
  x.c.Fill(Capsule({dx + dw * 1.05, dy - H * 0.03}, {dx + dw * 1.05 - W * 0.08, dy - H * 0.03}, x.U * 0.005), pal::kInk);
  // The || binds tighter than the ?:, so this reads as full glow when the light is night or warm,
  // and 0.6 otherwise. The lantern hangs near the free end of the bracket drawn just before.
  PaperLantern(x.c, dx + dw * 1.05 - W * 0.075, dy - H * 0.0, x.U * 0.04, kLanternColors[0], x.L.Night() || x.L.Warm() ? 1 : 0.6);
  // Chipped blue flowerpots.
  for (int i = 0; i < 2; ++i) {
    // One pot stands between window and door and the other at the right edge. The flowers are
    // drawn first so the pot covers their lower ends, and f % 2 lifts every second flower a
    // little.
    const double px = i == 0 ? W * 0.6 : W * 0.96, pw = W * 0.07, pt = street - H * 0.06;
    for (int f = 0; f < 4; ++f) Flower(x.c, px + (f - 1.5) * pw * 0.35, pt - H * 0.03 - f % 2 * H * 0.015, x.U * 0.014, pal::kAccents[(f + 2 * i) % 8], 0.15 * x.Wave(1, f * 0.2));
    x.c.Fill(Polygon({{px - pw / 2, pt}, {px + pw / 2, pt}, {px + pw * 0.38, street}, {px - pw * 0.38, street}}), x.Tint(kShopBlue));
    x.c.Fill(Polygon({{px + pw * 0.1, pt}, {px + pw * 0.3, pt}, {px + pw * 0.2, pt + H * 0.015}}), x.Tint(Hex(0xE8D8C8)));
  }
  // Cobbled street.
  x.c.Fill(Rect(0, street, W, H - street), x.Tint(Hex(0xC9BBAE)));
  for (int row = 0; row < 6; ++row)
    for (int i = -1; i < 9; ++i) {
      // Odd rows are shifted by half a stone. Starting at i = -1 fills the half gap this would
      // leave at the left edge. The 2 and 4 are fixed margins that leave a joint around each
      // stone.
      const double cw = W / 8.0, y = street + (H - street) * row / 6.0;
      x.c.Fill(RoundRect(i * cw + (row % 2) * cw / 2 + 2, y + 2, cw - 4, (H - street) / 6 - 4, x.U * 0.01), x.Tint(Hex(0xDCCFC2)));
    }
}

void Sea(Ctx& x) {
  const double W = x.W, H = x.H;
  const bool bow = x.k.Any({"bow", "deck", "from a sailboat"});
  // A single still keeps a level horizon: the sway starts when x.t is above 0 or when the two
  // texts differ. A frame described as tilted or dipping then replaces the sway with a fixed roll.
  const bool animated = x.t > 0 || x.d.Text() != x.k.Text();
  double roll = animated ? 0.03 * x.Wave(1) : 0.0;
  if (x.d.Any({"tilted", "dipping"})) roll = -0.07;
  const double lift = x.d.Any({"rising again"}) ? H * 0.04 : (x.d.Any({"dipping"}) ? -H * 0.04 : 0.0);
  const double hz = H * (bow ? 0.42 : 0.5);
  // Sky, island, water, dolphins and gull are drawn between this call and ResetView, so they share
  // the roll and lift. The boat's bow comes after the reset and stays steady in front of them.
  // Without a bow the view is left alone, and `roll` and `lift` have no effect.
  if (bow) x.c.SetView({W / 2, H / 2 - lift}, 1.12, roll);
  Sky(x, hz, 3, 0.3);
  // A distant island with a tiny lighthouse.
  if (x.k.Any({"island"}) || x.d.Any({"island"})) {
    // The island is an ellipse cut off 2 units below the horizon, and the water painted later
    // covers that edge. A description with "distant island" narrows it from 0.22 W to 0.12 W;
    // trees and lighthouse are placed relative to `iw` and move with it.
    const double ix = W * 0.66, iw = W * (x.d.Any({"distant island"}) ? 0.12 : 0.22);
    x.c.Fill(Intersect(Ellipse(ix, hz + 2, iw, H * 0.07), HalfPlane({0, hz + 2}, {0, -1})), x.Tint(Hex(0x7FB59A)));
    // The comparison counts as 0 or 1, so the two middle trees stand 0.02 H higher and follow the
    // hump of the island.
    for (int i = 0; i < 4; ++i) RoundTree(x.c, ix - iw * 0.5 + iw * 0.3 * i, hz - H * 0.02 * (i == 1 || i == 2), x.U * 0.06, x.Tint(pal::kPine));
    Lighthouse(x.c, ix + iw * 0.55, hz - H * 0.01, x.U * 0.1, x.L.Night(), 0);
  }
  // The water runs to 1.2 H, below the picture, so that a rolled or shifted view still finds water
  // at the bottom.
  Water(x, hz, H * 1.2, x.Tint(Hex(0x4F9FC4)), x.Tint(Mix(Hex(0x7FC4DE), x.L.low, 0.35)));
  if (x.L.Warm()) {
    Rng r(0x5A11);
    for (int i = 0; i < 26; ++i) {
      // The band of glints widens toward the viewer: `spread` is 0.04 W at the horizon and 0.07 W
      // a quarter of the height below it. Its centre, 0.3 W, repeats the last argument given to
      // Sky.
      const double y = r.Range(hz + 3, H * 0.75), spread = W * 0.04 * (1 + 3 * (y - hz) / H);
      const double px = W * 0.3 + r.Range(-spread, spread) + W * 0.01 * x.Wave(1, r.Uniform());
      x.c.Fill(Capsule({px - W * 0.03, y}, {px + W * 0.03, y}, x.U * 0.003), WithAlpha(Hex(0xFFE2A8), 0.6));
    }
  }
  if (x.k.Any({"dolphin"}) || x.d.Any({"dolphin"})) {
    for (int i = 0; i < 3; ++i) {
      // `p` is how far each dolphin is through its leap, and the offsets keep the three apart.
      // With x.t at 0 they are at 0.15, 0.45 and 0.75: one leaving the water, one near the top and
      // one coming down. As x.t goes from 0 to 1 each makes one full leap.
      const double p = Fract(0.15 + i * 0.3 + x.t);
      const double s = x.U * (0.16 - 0.03 * i), x0 = W * (0.15 + 0.25 * i), base = hz + H * (0.16 + 0.05 * i);
      // The path is half a sine wave, 1.4 s high and 2.5 s long. The angle follows the same phase:
      // -0.9 at the start points the nose up, 0 at the top is level, and 0.9 at the end points it
      // down.
      const double px = x0 + p * s * 2.5, py = base - Sin(kPi * p) * s * 1.4;
      const double ang = -Cos(kPi * p) * 0.9;
      const Color body = Hex(0x6E8FB8), belly = Hex(0xD8E6F2);
      Shape dolphin = Union(Ellipse(px, py, s * 0.6, s * 0.2), Polygon({{px - s * 0.5, py}, {px - s * 0.95, py - s * 0.22}, {px - s * 0.85, py + s * 0.02}, {px - s * 0.95, py + s * 0.22}}));
      // Union takes over the old shape and its result is assigned straight back, so `dolphin` is
      // valid again before the next use. Body, belly and eye are later turned about the same point
      // by the same angle, which keeps them together.
      dolphin = Union(std::move(dolphin), Polygon({{px - s * 0.05, py - s * 0.16}, {px - s * 0.25, py - s * 0.42}, {px + s * 0.15, py - s * 0.16}}));
      dolphin = Union(std::move(dolphin), Capsule({px + s * 0.5, py + s * 0.03}, {px + s * 0.75, py + s * 0.06}, s * 0.06));
      x.c.Fill(Rotated(dolphin, px, py, ang), Linear({0, py - s * 0.3}, body, {0, py + s * 0.3}, Darker(body, 0.15)));
      x.c.Fill(Rotated(Intersect(Ellipse(px + s * 0.05, py + s * 0.06, s * 0.5, s * 0.12), HalfPlane({0, py + s * 0.02}, {0, 1})), px, py, ang), belly);
      x.c.Fill(Rotated(Circle(px + s * 0.42, py - s * 0.04, s * 0.025), px, py, ang), pal::kInk);
      // The splash shows just in the first and last fifth of the leap, when the body is near the
      // surface. It uses `base` rather than `py`, so it stays on the water, and its outer drops
      // sit higher than the middle one.
      if (p < 0.2 || p > 0.8)
        for (int k = 0; k < 5; ++k)
          x.c.Fill(Circle(px + (k - 2) * s * 0.15, base + s * 0.05 - std::fabs(k - 2.0) * s * 0.05 - s * 0.15, s * 0.05), WithAlpha(pal::kWhite, 0.85));
    }
  }
  if (x.d.Any({"seagull", "gull"}) || x.k.Any({"gull"}))
    FlyingGull(x.c, W * (0.25 + 0.5 * x.t), H * 0.2, x.U * 0.12, x.Wave(3));
  // The view is reset before the early return below, so both variants leave the canvas unrotated.
  // Anything that should move with the horizon has to be drawn above this line.
  x.c.ResetView();
  if (!bow) {
    if (x.k.Any({"sailboat", "boat"})) DistantBoat(x.c, W * 0.3, hz + H * 0.05, x.U * 0.08, pal::kWhite, pal::kCream);
    return;
  }
  // The bow of our sailboat, seen from the deck.
  const double tip = H * 0.6 + H * 0.015 * x.Wave(1) + lift * 0.5;
  if (x.d.Any({"wave rising", "spray"})) {
    Rng r(0x59A7);
    for (int i = 0; i < 14; ++i) {
      // `u` runs evenly from -1 to 1 over the fourteen circles. Its square lowers the foam toward
      // the sides along the edges of the bow, and the circles shrink from 0.05 U in the middle to
      // 0.03 U at the ends. The hull drawn next hides their lower parts.
      const double u = (i - 6.5) / 6.5;
      x.c.Fill(Circle(W * (0.5 + 0.36 * u), tip + H * (0.03 + 0.05 * u * u), x.U * (0.05 - 0.02 * std::fabs(u))), WithAlpha(pal::kWhite, 0.75));
    }
    for (int i = 0; i < 40; ++i)
      x.c.Fill(Circle(W * 0.5 + r.Range(-0.35, 0.35) * W, tip - r.Range(0, 0.18) * H, x.U * r.Range(0.005, 0.014)), WithAlpha(pal::kWhite, 0.85));
  }
  x.c.Fill(Polygon({{-W * 0.1, H}, {W * 0.5, tip}, {W * 1.1, H}}), Linear({0, tip}, pal::kWhite, {0, H}, Hex(0xD8DCEA)));
  // The deck starts 0.04 H behind the tip and is narrower than the hull, which leaves a white rim
  // around it. The plank lines below fan out from the same point between the same corners, 0.06 W
  // and 0.94 W.
  x.c.Fill(Polygon({{W * 0.06, H}, {W * 0.5, tip + H * 0.04}, {W * 0.94, H}}), Linear({0, tip}, Hex(0xE0B48E), {0, H}, Hex(0xB98560)));
  for (int i = 1; i < 6; ++i) {
    const double u = i / 6.0;
    x.c.Fill(Capsule({W * 0.5, tip + H * 0.04}, {W * (0.06 + 0.88 * u), H}, x.U * 0.003), WithAlpha(Hex(0x9A6A4E), 0.5));
  }
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 a{W * 0.5, tip - H * 0.03}, b{W * 0.5 + side * W * 0.55, H * 0.86};
    x.c.Fill(Capsule(a, b, x.U * 0.008), Hex(0xC8CCD8));
    for (int k = 1; k < 4; ++k) {
      const Vec2 p{Lerp(a.x, b.x, k / 4.0), Lerp(a.y, b.y, k / 4.0)};
      // The rail posts get longer toward the viewer: 0.0375 H, 0.05 H and 0.0625 H.
      x.c.Fill(Capsule(p, {p.x, p.y + H * 0.05 * (0.5 + k / 4.0)}, x.U * 0.006), Hex(0xC8CCD8));
    }
  }
  x.c.Fill(Ring(W * 0.36, H * 0.9, x.U * 0.06, x.U * 0.014), Hex(0xE8D8B0));
  x.c.Fill(Ring(W * 0.36, H * 0.9, x.U * 0.035, x.U * 0.012), Hex(0xE8D8B0));
  if (x.d.Any({"bell"})) {
    const double mx = W * 0.14;
    x.c.Fill(Rect(mx - x.U * 0.02, 0, x.U * 0.04, H), Linear({mx - 10, 0}, Hex(0xE0B48E), {mx + 10, 0}, Hex(0xA87552)));
    x.c.Fill(Capsule({mx, H * 0.32}, {mx + W * 0.12, H * 0.32}, x.U * 0.01), Hex(0x8A6A5A));
    const double bx = mx + W * 0.11, by = H * 0.33, swing = 0.35 * x.Wave(2), bs = x.U * 0.14;
    Shape bell = Union(Intersect(Ellipse(bx, by + bs * 0.55, bs * 0.45, bs * 0.55), HalfPlane({0, by + bs * 0.55}, {0, -1})),
                       Polygon({{bx - bs * 0.45, by + bs * 0.55}, {bx + bs * 0.45, by + bs * 0.55}, {bx + bs * 0.6, by + bs}, {bx - bs * 0.6, by + bs}}));
    // Clapper, bell and rim turn about (bx, by), the point where the bell hangs, by the same
    // angle. The clapper is drawn first so that the bell hides its upper part.
    x.c.Fill(Rotated(Circle(bx, by + bs * 1.05, bs * 0.1), bx, by, swing), kBrassDark);
    x.c.Fill(Rotated(bell, bx, by, swing), Brass(bx - bs * 0.6, bx + bs * 0.6));
    x.c.Fill(Rotated(Rect(bx - bs * 0.6, by + bs * 0.92, bs * 1.2, bs * 0.08), bx, by, swing), kBrassDark);
  }
}

void LighthouseScene(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.55;
  Sky(x, hz, 3, 0.25);
  Water(x, hz, H, x.Tint(Hex(0x5AA8CC)), x.Tint(Hex(0x8FCBE2)));
  DistantBoat(x.c, W * 0.2, hz + H * 0.04, x.U * 0.05, pal::kWhite, pal::kCream);
  // The green cliff rises from the left and carries the lighthouse.
  auto cliff = [=](double xx) { return H * 0.66 - H * 0.08 * SmoothStep(0.1 * W, 0.55 * W, xx) + H * 0.008 * Sin(xx / W * 9); };
  x.c.Fill(Below(-10, W + 10, H + 10, [=](double xx) { return cliff(xx) + H * 0.03; }), x.Tint(Hex(0x9A8A86)));
  x.c.Fill(Below(-10, W + 10, H + 10, cliff), Linear({0, H * 0.55}, x.Tint(Hex(0x9FD39A)), {0, H}, x.Tint(Hex(0x6FAE7A))));
  // The tower's foot is 0.01 H below the ground line so that no sky shows beneath it. The path
  // starts at this same point and is drawn first, with the tower standing over its upper end.
  const double lx = W * 0.62, lb = cliff(lx) + H * 0.01;
  x.c.Fill(Polygon({{lx - W * 0.02, lb}, {lx + W * 0.02, lb}, {W * 0.5, H}, {W * 0.3, H}}), x.Tint(pal::kSand));
  // The beam makes one full turn while x.t goes from 0 to 1, so its last position joins up with
  // its first.
  Lighthouse(x.c, lx, lb, H * 0.5, x.L.Night(), kTau * x.t);
  x.c.Fill(Rect(lx + W * 0.09, lb - H * 0.05, W * 0.14, H * 0.05), x.Tint(pal::kCream));
  x.c.Fill(Polygon({{lx + W * 0.08, lb - H * 0.05}, {lx + W * 0.16, lb - H * 0.085}, {lx + W * 0.24, lb - H * 0.05}}), x.Tint(kTerracotta));
  if (x.k.Any({"tandem", "bicycle", "bike"})) Tandem(x.c, lx - W * 0.14, lb + H * 0.012, x.U * 0.11, Hex(0xD9604C));
  Rng r(x.seed ^ 0x11);
  for (int i = 0; i < 22; ++i) {
    // `fx` has to be drawn first because the upper limit for `fy` depends on the ground at that x.
    // The 0.04 H margin keeps flowers off the very edge.
    const double fx = r.Range(0, W), fy = r.Range(cliff(fx) + H * 0.04, H);
    Flower(x.c, fx, fy, x.U * 0.01, x.Tint(pal::kAccents[r.Int(0, 7)]), 0.2 * x.Wave(1, r.Uniform()));
  }
  for (int i = 0; i < 2; ++i) FlyingGull(x.c, W * (0.2 + 0.25 * i) + W * 0.03 * x.Wave(1, i * 0.3), H * (0.16 + 0.06 * i), x.U * 0.05, x.Wave(2, i * 0.4));
}

void LanternNight(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.6;
  // This scene is night whatever light it was given. `x` is a reference, so the change remains in
  // the context after the function returns.
  x.L = MakeLight(Time::Night);
  x.c.FillAll(Linear3({0, 0}, Hex(0x161A3E), Hex(0x2E2F6A), {0, hz}, Hex(0x6A4E86)));
  // The number of stars follows the area of the sky: a picture of 1000 by 1000 has 600,000 units
  // above the horizon and gets 400.
  Stars(x, hz, int(W * hz / 1500));
  // The far shore with village lights and the lighthouse.
  const uint64_t seed = x.seed;
  x.c.Fill(Below(-10, W + 10, hz + 2, [=](double xx) { return HillCurve(xx, hz - H * 0.025, H * 0.02, W, seed); }), Hex(0x2A2A5A));
  Rng r(x.seed ^ 0x7A11);
  for (int i = 0; i < 30; ++i) x.c.Fill(Circle(r.Range(0, W), hz - r.Range(0.002, 0.025) * H, x.U * 0.004), Hex(0xFFD66B));
  Lighthouse(x.c, W * 0.88, hz - H * 0.02, x.U * 0.14, true, kTau * (x.t + 0.1));
  Water(x, hz, H, Hex(0x2A2C5E), Hex(0x4A3E76));
  // Paper lanterns: a few, a dozen or hundreds, rising with the phase.
  int count = 70;
  if (x.d.Any({"first"})) count = 7;
  if (x.d.Any({"dozen"})) count = 14;
  if (x.d.Any({"hundreds", "full", "filled"}) || x.k.Any({"hundreds"})) count = 90;
  if (x.d.Any({"lit brass lantern at the end"})) count = 0;
  Rng lr(x.seed ^ 0x1A27);
  std::vector<std::pair<double, int>> order;
  for (int i = 0; i < count; ++i) order.push_back({lr.Uniform(), i});
  for (int i = 0; i < count; ++i) {
    // Each lantern has its own generator seeded from its index. Lantern 3 therefore gets the same
    // random values whether 7 or 90 are drawn, and raising the count adds lanterns without
    // reshuffling the earlier ones.
    Rng one(x.seed + uint64_t(i) * 7919);
    const double depth = one.Uniform();
    const double rise = Fract(one.Uniform() + x.t * 0.25);
    const double px = one.Range(0.02, 0.98) * W + W * 0.01 * Sin(kTau * (x.t + one.Uniform()));
    // With many lanterns, `rise` spreads them from the water line to the top of the sky. With
    // fewer than 20 they stay lower, at most 0.85 of the way up and then 0.05 H down, which is
    // about 0.17 H from the top. They are also drawn twice as large so that a handful still fills
    // the view.
    const double py = Lerp(hz - H * 0.02, H * 0.04, count < 20 ? rise * 0.5 + 0.35 * depth : rise) + (count < 20 ? H * 0.05 : 0);
    const double size = x.U * (0.006 + 0.016 * depth * depth) * (count < 20 ? 2.0 : 1.0);
    const Color col = kLanternColors[i % 5];
    PaperLantern(x.c, px, py, size, col, 1.0);
    // Every second lantern in the lowest quarter of the height above the water gets a reflection.
    // It mirrors about the horizon with a small extra drop: a lantern 0.1 H above the horizon is
    // reflected 0.12 H below it.
    if (py > hz - H * 0.25 && i % 2 == 0)
      x.c.Fill(Ellipse(px, 2 * hz - py + H * 0.02, size * 0.8, size * 2.5), WithAlpha(col, 0.3), size);
  }
  // The pier from the bottom left to a light at its end.
  const double ex = W * 0.58, ey = hz + H * 0.06;
  x.c.Fill(Polygon({{-W * 0.1, H}, {ex - W * 0.02, ey}, {ex + W * 0.02, ey}, {W * 0.55, H}}), Hex(0x3A2E4A));
  for (int i = 0; i < 8; ++i) {
    const double u = i / 8.0;
    const double px = Lerp(W * 0.55, ex + W * 0.02, u * u), py = Lerp(H, ey, u * u);
    x.c.Fill(Capsule({px, py}, {px, py + H * 0.04 * (1 - u)}, x.U * 0.006 * (1.2 - u)), Hex(0x2A2038));
  }
  BrassLantern(x.c, ex, ey - H * 0.005, x.U * 0.06, 1.0, x.Wave(3));
  if (x.k.Any({"crowd", "people"}) || x.d.Any({"hands"})) {
    // People along the pier, far ones first, some holding up their lanterns.
    Rng cr(x.seed ^ 0xC0);
    std::vector<std::pair<double, double>> spots;  // depth along the pier, place across it
    // The values in braces are evaluated from left to right, so the depth is drawn before the
    // place across.
    for (int i = 0; i < 16; ++i) spots.push_back({cr.Range(0.1, 0.85), cr.Range(0.2, 0.8)});
    // Sorting by falling depth puts the far people first, so nearer and larger ones are painted
    // over them.
    std::sort(spots.begin(), spots.end(), [](auto a, auto b) { return a.first > b.first; });
    for (size_t i = 0; i < spots.size(); ++i) {
      const double u = spots[i].first;
      // `left` and `right` are the pier's edges at this depth, and the second number picks a place
      // between them. It ranges from 0.2 to 0.8, which keeps people away from the sides.
      const double left = Lerp(-W * 0.1, ex - W * 0.02, u), right = Lerp(W * 0.55, ex + W * 0.02, u);
      const double px = Lerp(left, right, spots[i].second), py = Lerp(H, ey, u);
      const double hr = x.U * 0.035 * (1.05 - u);
      const Color body = Mix(Hex(0x141022), Hex(0x241C36), u);
      x.c.Fill(Union(Circle(px, py - hr * 2.6, hr), Ellipse(px, py - hr * 0.6, hr * 1.4, hr * 1.5)), body);
      // Two out of three people hold up a lantern, counted after sorting so that holders are
      // spread along the pier.
      if (i % 3 != 1 && count > 0) {
        x.c.Fill(Capsule({px + hr * 0.9, py - hr * 1.2}, {px + hr * 1.2, py - hr * 3.6}, hr * 0.3), body);
        PaperLantern(x.c, px + hr * 1.2, py - hr * 4.7, hr * 0.8, kLanternColors[i % 5], 1);
      }
    }
  }
  // The window frame is painted last, so the whole night lies behind it. The frame is the full
  // picture with a rounded opening cut out.
  if (x.k.Any({"window"})) {
    const double b = x.U * 0.05;
    const Color frame = Hex(0x3A2A3A);
    x.c.Fill(Subtract(Rect(0, 0, W, H), RoundRect(b, b, W - 2 * b, H - 2 * b, x.U * 0.02)), frame);
    x.c.Fill(Rect(W / 2 - b / 3, 0, b * 0.66, H), frame);
    x.c.Fill(Rect(0, H * 0.42, W, b * 0.66), frame);
    x.c.Fill(Rect(0, H - b * 1.6, W, b * 1.6), Hex(0x4A3848));
  }
}

void Pier(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.46;
  Sky(x, hz, 2, 0.2);
  const uint64_t seed = x.seed;
  x.c.Fill(Below(-10, W + 10, hz + 2, [=](double xx) { return HillCurve(xx, hz - H * 0.02, H * 0.015, W, seed); }), x.Tint(Hex(0x7A84B0)));
  Water(x, hz, H, x.Tint(Hex(0x4F8FB8)), x.Tint(Hex(0x7FB2D2)));
  // Planks converge on the lantern post at the far end.
  const double vx = W * 0.5, vy = hz + H * 0.06;
  x.c.Fill(Polygon({{-W * 0.2, H}, {vx - W * 0.05, vy}, {vx + W * 0.05, vy}, {W * 1.2, H}}), x.Tint(Hex(0xC99A6E)));
  for (int i = 0; i <= 10; ++i) {
    const double u = i / 10.0;
    x.c.Fill(Capsule({vx + (u - 0.5) * W * 0.1, vy}, {-W * 0.2 + W * 1.4 * u, H}, x.U * 0.003), WithAlpha(Hex(0x8A6044), 0.6));
  }
  for (int i = 1; i < 9; ++i) {
    // Squaring crowds the cross lines at the far end: the first is about 1% of the way down and
    // the last 79%. They also thicken as they come closer.
    const double u = (i / 9.0) * (i / 9.0), y = Lerp(vy, H, u);
    x.c.Fill(Rect(0, y, W, x.U * 0.002 * (1 + 3 * u)), WithAlpha(Hex(0x8A6044), 0.35));
  }
  // Index 0 collects the tops of the left posts and index 1 those of the right, both from far to
  // near. The bunting below pairs entries with the same index, so both sides need the same number
  // of posts in the same order.
  std::vector<Vec2> tops[2];
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 a{vx + side * W * 0.05, vy - H * 0.02}, b{vx + side * W * 0.7, H * 0.62};
    x.c.Fill(Capsule(a, b, x.U * 0.006), x.Tint(Hex(0x8A6044)));
    for (int k = 0; k < 5; ++k) {
      const double u = k / 4.0;
      // Spacing, height and thickness all use u squared, so the posts shrink together with
      // distance. The farthest is 0.02 H tall and the nearest 0.22 H.
      const Vec2 p{Lerp(a.x, b.x, u * u), Lerp(a.y, b.y, u * u)};
      const double ph = H * (0.02 + 0.2 * u * u);
      x.c.Fill(Capsule(p, {p.x, p.y - ph}, x.U * (0.004 + 0.01 * u * u)), x.Tint(Hex(0x8A6044)));
      x.c.Fill(Capsule(p, {p.x, p.y + H * (0.02 + 0.12 * u * u)}, x.U * (0.004 + 0.01 * u * u)), x.Tint(Hex(0x8A6044)));
      tops[side > 0].push_back({p.x, p.y - ph});
    }
  }
  // Bunting strung across the pier from post to post.
  for (int k = 1; k < 5; ++k) {
    // The loop skips the farthest pair of posts, where flags would be tiny. Sag and rope grow
    // toward the viewer: the sag is about 0.013 H at k = 1 and 0.06 H at k = 4.
    const double u = k / 4.0;
    Bunting(x.c, tops[0][k], tops[1][k], H * 0.05 * (0.2 + u * u), 7, x.U * (0.02 + 0.12 * u * u), 0.1 * x.Wave(1, k * 0.2));
  }
  // The brass lantern on its post: unlit, catching a flame, then glowing.
  double glow = 0;
  if (x.d.Any({"tiny flame", "catching"})) glow = 0.45;
  if (x.d.Any({"glowing", "lifting", "sky full", "goodbye"})) glow = 1;
  const double px = vx, pb = vy + H * 0.005, ls = H * 0.07;
  x.c.Fill(Rect(px - x.U * 0.006, pb - H * 0.06, x.U * 0.012, H * 0.06), Hex(0x5A4038));
  BrassLantern(x.c, px, pb - H * 0.06, ls, glow, x.Wave(3));
  if (x.d.Any({"match"})) {
    // The match head is 0.36 ls to the right of the lantern's centre, just past its 0.33 ls half
    // width, so the flame is beside the glass. Stick, flame and hand are measured from this point,
    // and the hand is drawn last to cover the end of the stick.
    const Vec2 tipPt{px + ls * 0.36, pb - H * 0.06 - ls * 0.3};
    x.c.Fill(Capsule(tipPt, {tipPt.x + ls * 1.6, tipPt.y + ls * 0.5}, ls * 0.025), Hex(0xE8C890));
    x.c.Fill(Circle(tipPt.x, tipPt.y, ls * 0.05), Hex(0xB8403E));
    x.c.Fill(Union(Circle(tipPt.x, tipPt.y - ls * 0.03, ls * 0.05), Polygon({{tipPt.x - ls * 0.05, tipPt.y - ls * 0.04}, {tipPt.x, tipPt.y - ls * 0.2}, {tipPt.x + ls * 0.05, tipPt.y - ls * 0.04}})), Hex(0xFFB347));
    x.c.Fill(Circle(tipPt.x, tipPt.y - ls * 0.05, ls * 0.25), WithAlpha(Hex(0xFFD27A), 0.3), ls * 0.15);
    x.c.Fill(Ellipse(tipPt.x + ls * 1.75, tipPt.y + ls * 0.55, ls * 0.22, ls * 0.15), Hex(0xF0C8A0));
    x.c.Fill(Ellipse(tipPt.x + ls * 2.2, tipPt.y + ls * 0.7, ls * 0.4, ls * 0.2), Hex(0xE0B890));
  }
  if (x.d.Any({"lifting", "sky full"})) {
    // Seeding each lantern by its index makes the 10 in the "lifting" frame the first 10 of the 40
    // in the "sky full" frame. The sky fills up around them and they do not jump.
    for (int i = 0; i < (x.d.Any({"sky full"}) ? 40 : 10); ++i) {
      Rng one(x.seed + uint64_t(i) * 104729);
      const double ly = one.Range(0.05, 0.42) * H - H * 0.03 * x.t;
      PaperLantern(x.c, one.Range(0.05, 0.95) * W, ly, x.U * one.Range(0.012, 0.03), kLanternColors[i % 5], 1);
    }
  }
  if (x.d.Any({"tandem", "bicycle"})) Tandem(x.c, W * 0.8, H * 0.86, x.U * 0.22, Hex(0xD9604C));
  // The lanterns in the crowd light up for three of the four phrases that give the post lantern
  // its full glow. "goodbye" lights just the one on the post.
  const bool lit = x.d.Any({"lifting", "sky full", "glowing"});
  Crowd(x, H * 0.82, x.Tint(Hex(0x4A3E6A)), true, lit ? 1.0 : 0.0, x.d.Any({"counting", "fingers"}));
}

void Market(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.44, ground = H * 0.7;
  Sky(x, hz, 2, 0.8);
  Rng r(x.seed ^ 0x3A2);
  // Houses across the harbour, then the water with boats.
  for (double hx = -W * 0.02; hx < W; hx += W * 0.16) {
    // Houses are 0.12 to 0.15 W wide and placed every 0.16 W, so there is a gap even between the
    // widest. Their feet are 2 units below the horizon and the water covers that edge.
    const double hw = W * r.Range(0.12, 0.15), hh = H * r.Range(0.06, 0.1);
    House(x.c, hx, hz + 2, hw, hh, x.Tint(pal::kAccents[r.Int(0, 7)]), x.Tint(kTerracotta), x.L.Night() || x.L.Warm());
  }
  Water(x, hz, ground, x.Tint(Hex(0x4F8FB8)), x.Tint(Hex(0x6FA8CC)));
  for (int i = 0; i < 3; ++i)
    DistantBoat(x.c, W * (0.15 + 0.33 * i), hz + H * (0.09 + 0.03 * (i % 2)) + H * 0.005 * x.Wave(1, i * 0.3), x.U * 0.09,
                x.Tint(i == 1 ? Hex(0xE25A55) : kShopBlue), x.Tint(pal::kCream));
  x.c.Fill(Rect(0, ground, W, H - ground), Linear({0, ground}, x.Tint(Hex(0xB0946E)), {0, H}, x.Tint(Hex(0x8E7456))));
  for (int i = 0; i < 8; ++i) x.c.Fill(Rect(0, ground + (H - ground) * i / 8.0, W, x.U * 0.003), WithAlpha(Hex(0x6E5A44), 0.5));
  // Two stalls with striped awnings and fish on ice.
  for (int s = 0; s < 2; ++s) {
    const double sx = s == 0 ? W * 0.02 : W * 0.54, sw = W * 0.44, top = ground - H * 0.22;
    x.c.Fill(Rect(sx + sw * 0.02, top, sw * 0.96, H * 0.22), x.Tint(Hex(0x7A5A4A)));
    for (int p = 0; p < 2; ++p) x.c.Fill(Rect(sx + sw * (0.02 + 0.93 * p), top, x.U * 0.02, H * 0.22), x.Tint(pal::kWood));
    // The awning is wider at its hem than at its top. The stripes are upright rectangles cut to
    // this outline, so the outer ones follow the slant.
    const Shape awning = Polygon({{sx - W * 0.02, top}, {sx + sw + W * 0.02, top}, {sx + sw, top - H * 0.06}, {sx, top - H * 0.06}});
    x.c.Fill(awning, x.Tint(pal::kCream));
    for (int k = 0; k < 8; k += 2)
      x.c.Fill(Intersect(awning, Rect(sx - W * 0.02 + (sw + W * 0.04) * k / 8.0, top - H * 0.07, (sw + W * 0.04) / 8.0, H * 0.08)), x.Tint(s == 0 ? pal::kCoral : kShopBlue));
    // Eight half-hidden circles form the scalloped hem. They use the same eight slots as the
    // stripes and colour the even ones, so every scallop continues the stripe above it.
    for (int k = 0; k < 8; ++k)
      x.c.Fill(Circle(sx - W * 0.02 + (sw + W * 0.04) * (k + 0.5) / 8.0, top, (sw + W * 0.04) / 16.0), x.Tint(k % 2 ? pal::kCream : (s == 0 ? pal::kCoral : kShopBlue)));
    const double counter = ground - H * 0.07;
    x.c.Fill(Rect(sx + sw * 0.02, top + H * 0.06, sw * 0.96, H * 0.008), x.Tint(Hex(0x5A4038)));
    for (int j = 0; j < 3; ++j)
      PaperLantern(x.c, sx + sw * (0.25 + 0.25 * j), top + H * 0.035, x.U * 0.022, kLanternColors[(j + s) % 5], 0.8);
    x.c.Fill(Rect(sx, counter, sw, H * 0.1), x.Tint(Hex(0x9A6A4E)));
    x.c.Fill(Rect(sx, counter - H * 0.015, sw, H * 0.02), x.Tint(Hex(0xE8F2F8)));
    for (int f = 0; f < 6; ++f) {
      // The sixth fish is centred at 0.87 of the stall's width and its tail adds 0.09, ending at
      // 0.96. Another fish at this spacing would hang over the end of the counter.
      const double fx = sx + sw * (0.12 + 0.15 * f), fy = counter - H * 0.018;
      x.c.Fill(Rotated(Union(Ellipse(fx, fy, sw * 0.06, H * 0.009), Polygon({{fx + sw * 0.05, fy}, {fx + sw * 0.09, fy - H * 0.01}, {fx + sw * 0.09, fy + H * 0.01}})), fx, fy, 0.15 * (f % 2 ? 1 : -1)),
               Linear({0, fy - H * 0.01}, x.Tint(Hex(0x5E7FA8)), {0, fy + H * 0.01}, x.Tint(Hex(0xC8D8E8))));
    }
    x.c.Fill(RoundRect(sx + sw * 0.15, counter + H * 0.028, sw * 0.7, H * 0.044, x.U * 0.01), x.Tint(pal::kCream));
    x.c.Text(s == 0 ? "FRESH FISH" : "MACKEREL", kFontBold, H * 0.018, sx + sw * 0.5, counter + H * 0.05, Solid(x.Tint(kNavy)));
  }
  StringLights(x.c, {-W * 0.05, H * 0.1}, {W * 0.55, H * 0.2}, H * 0.06, 9, x.U * 0.03, x.t);
  // The extra 0.5 is half a turn, so a bulb here is brightest when the bulb with the same number
  // in the other string is dimmest.
  StringLights(x.c, {W * 0.45, H * 0.2}, {W * 1.05, H * 0.08}, H * 0.06, 9, x.U * 0.03, x.t + 0.5);
  // Crates of fish on ice in front, and a lamp post.
  for (int i = 0; i < 3; ++i) {
    // The crates are centred at 0.18, 0.5 and 0.82 W and are 0.26 W wide, which leaves a gap of
    // 0.06 W between them.
    const double bx = W * (0.18 + 0.32 * i), bt = H * 0.86, bw = W * 0.26, bh = H * 0.1;
    x.c.Shadow(Rect(bx - bw / 2, bt, bw, bh), 0, H * 0.01, x.U * 0.02, 0.25);
    x.c.Fill(Rect(bx - bw / 2, bt, bw, bh), x.Tint(pal::kWood));
    for (int k = 0; k < 3; ++k) x.c.Fill(Rect(bx - bw / 2, bt + bh * (0.3 + 0.3 * k), bw, x.U * 0.005), WithAlpha(Hex(0x6E4A34), 0.6));
    x.c.Fill(Ellipse(bx, bt, bw * 0.5, H * 0.012), x.Tint(Hex(0xE8F2F8)));
    for (int f = 0; f < 4; ++f) {
      const double fx = bx - bw * 0.3 + bw * 0.2 * f, fy = bt - H * 0.006;
      x.c.Fill(Rotated(Union(Ellipse(fx, fy, bw * 0.09, H * 0.008), Polygon({{fx + bw * 0.08, fy}, {fx + bw * 0.13, fy - H * 0.009}, {fx + bw * 0.13, fy + H * 0.009}})), fx, fy, 0.2 * (f % 2 ? 1 : -1)),
               Linear({0, fy - H * 0.01}, x.Tint(Hex(0x5E7FA8)), {0, fy + H * 0.01}, x.Tint(Hex(0xC8D8E8))));
    }
  }
  const double lx = W * 0.5;
  x.c.Fill(Capsule({lx, ground + H * 0.02}, {lx, H * 0.3}, x.U * 0.008), Hex(0x3D3551));
  BrassLantern(x.c, lx, H * 0.3, H * 0.05, 0.9, x.Wave(3));
}

// ---------------------------------------------------------------------------------------------
// Indoor scenes and still lifes

void OldPhoto(Ctx& x) {
  // Nothing here depends on x.t or the seed, and the colours bypass Tint. The photograph therefore
  // looks the same in all frames and in any light.
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, Hex(0x7A5A44), {0, H}, Hex(0x5A4232)));
  for (int i = 0; i < 12; ++i) x.c.Fill(Rect(0, H * i / 12.0, W, x.U * 0.004), WithAlpha(Hex(0x4A3426), 0.5));
  const double px = W * 0.1, py = H * 0.14, pw = W * 0.8, ph = H * 0.62;
  x.c.Shadow(Rect(px, py, pw, ph), x.U * 0.01, x.U * 0.02, x.U * 0.03, 0.45);
  x.c.Fill(Rect(px, py, pw, ph), Hex(0xF2E6CC));
  // The image leaves a border of 0.06 pw at the sides and top and 0.14 pw at the bottom, like an
  // old print. `inner` is then used to clip the hill, the path and the crease.
  const double ix = px + pw * 0.06, iy = py + pw * 0.06, iw = pw * 0.88, ih = ph - pw * 0.2;
  const Shape inner = Rect(ix, iy, iw, ih);
  x.c.Fill(inner, Linear({0, iy}, Hex(0xE8D2A8), {0, iy + ih}, Hex(0xC9A87A)));
  const double hillTop = iy + ih * 0.35;
  x.c.Fill(Intersect(inner, Below(ix, ix + iw, iy + ih, [=](double xx) { return hillTop + ih * 0.4 * SmoothStep(ix + iw * 0.75, ix, xx); })), Hex(0xA88A62));
  x.c.Fill(Intersect(inner, Polygon({{ix + iw * 0.7, hillTop + 4}, {ix + iw * 0.76, hillTop + 4}, {ix + iw * 0.45, iy + ih}, {ix + iw * 0.3, iy + ih}})), Hex(0xC8AE84));
  // The lighthouse on the hill, in sepia.
  const double lx = ix + iw * 0.8, lb = hillTop + ih * 0.02, lh = ih * 0.36;
  // Lighthouse() has its red and white built in, so the sepia tower is drawn by hand here. The
  // outline is written out a second time for the stripes, and both copies must match.
  x.c.Fill(Polygon({{lx - lh * 0.14, lb}, {lx - lh * 0.09, lb - lh * 0.75}, {lx + lh * 0.09, lb - lh * 0.75}, {lx + lh * 0.14, lb}}), Hex(0xF0E0C0));
  for (int i = 0; i < 3; ++i) x.c.Fill(Intersect(Polygon({{lx - lh * 0.14, lb}, {lx - lh * 0.09, lb - lh * 0.75}, {lx + lh * 0.09, lb - lh * 0.75}, {lx + lh * 0.14, lb}}), Rect(lx - lh, lb - lh * (0.65 - 0.22 * i), lh * 2, lh * 0.1)), Hex(0x8A6A48));
  x.c.Fill(Rect(lx - lh * 0.08, lb - lh * 0.88, lh * 0.16, lh * 0.13), Hex(0xE8D2A8));
  x.c.Fill(Intersect(Ellipse(lx, lb - lh * 0.88, lh * 0.1, lh * 0.08), HalfPlane({0, lb - lh * 0.88}, {0, -1})), Hex(0x6E5238));
  // Two men in oilskins carrying the lantern between them.
  const double my = iy + ih * 0.78, ms = ih * 0.3;
  for (int m = 0; m < 2; ++m) {
    const double mx = ix + iw * (0.36 + 0.3 * m);
    x.c.Fill(Capsule({mx - ms * 0.06, my}, {mx - ms * 0.08, my + ms * 0.35}, ms * 0.05), Hex(0x5A4430));
    x.c.Fill(Capsule({mx + ms * 0.06, my}, {mx + ms * 0.08, my + ms * 0.35}, ms * 0.05), Hex(0x5A4430));
    x.c.Fill(RoundRect(mx - ms * 0.16, my - ms * 0.45, ms * 0.32, ms * 0.5, ms * 0.1), Hex(0x9A7A52));
    x.c.Fill(Circle(mx, my - ms * 0.55, ms * 0.1), Hex(0xD8BC94));
    x.c.Fill(Intersect(Ellipse(mx, my - ms * 0.6, ms * 0.17, ms * 0.09), HalfPlane({0, my - ms * 0.58}, {0, -1})), Hex(0x7A5C3C));
    x.c.Fill(Rect(mx - ms * 0.18, my - ms * 0.6, ms * 0.36, ms * 0.025), Hex(0x7A5C3C));
  }
  // The lantern hangs at 0.51 iw, midway between the men at 0.36 and 0.66 iw, and below the pole
  // that spans 0.38 to 0.64 iw.
  const double bx = ix + iw * 0.51;
  x.c.Fill(Capsule({ix + iw * 0.38, my - ms * 0.3}, {ix + iw * 0.64, my - ms * 0.3}, ms * 0.02), Hex(0x5A4430));
  const double s = ms * 0.5;
  x.c.Fill(RoundRect(bx - s * 0.25, my - ms * 0.3, s * 0.5, s * 0.55, s * 0.04), Hex(0xB89A70));
  x.c.Fill(Rect(bx - s * 0.2, my - ms * 0.3 + s * 0.06, s * 0.4, s * 0.4), Hex(0xE8D8B8));
  x.c.Fill(Circle(bx, my - ms * 0.3 + s * 0.3, s * 0.08), Hex(0xF8ECD0));
  x.c.Fill(Polygon({{bx - s * 0.3, my - ms * 0.3}, {bx + s * 0.3, my - ms * 0.3}, {bx + s * 0.12, my - ms * 0.3 - s * 0.18}, {bx - s * 0.12, my - ms * 0.3 - s * 0.18}}), Hex(0x8A6A48));
  x.c.Text("1974", kFontBold, ih * 0.055, ix + iw * 0.14, iy + ih * 0.07, Solid(WithAlpha(Hex(0x6E4A2E), 0.85)));
  // Age: a soft vignette and a crease.
  x.c.Fill(inner, Radial({ix + iw / 2, iy + ih / 2}, iw * 0.75, WithAlpha(Hex(0x7A5A3A), 0.0), WithAlpha(Hex(0x7A5A3A), 0.5)));
  x.c.Fill(Intersect(inner, Capsule({ix + iw * 0.2, iy}, {ix + iw * 0.05, iy + ih}, x.U * 0.002)), WithAlpha(pal::kWhite, 0.4));
  // A weathered hand holding the corner.
  const Color skin = Hex(0xC98E67);
  x.c.Fill(Ellipse(px + pw * 0.92, py + ph * 1.02, pw * 0.2, ph * 0.11), skin);
  // The thumb and its nail turn by 0.5 about the same point, so the nail stays in place. The hand
  // comes after the print and covers its lower right corner.
  x.c.Fill(Rotated(RoundRect(px + pw * 0.78, py + ph * 0.84, pw * 0.08, ph * 0.16, pw * 0.04), px + pw * 0.82, py + ph * 0.92, 0.5), Lighter(skin, 0.08));
  x.c.Fill(Rotated(Ellipse(px + pw * 0.8, py + ph * 0.86, pw * 0.025, ph * 0.02), px + pw * 0.82, py + ph * 0.92, 0.5), Lighter(skin, 0.3));
  for (int i = 0; i < 3; ++i) x.c.Fill(Capsule({px + pw * (0.86 + 0.04 * i), py + ph * 0.98}, {px + pw * (0.9 + 0.04 * i), py + ph * 1.0}, x.U * 0.002), Darker(skin, 0.25));
}

void PhoneScreen(Ctx& x) {
  const double W = x.W, H = x.H;
  // The complete market scene is painted as the backdrop, then dimmed by the veil on the next
  // line. Changes to Market therefore show up behind the phone too.
  Market(x);
  x.c.Fill(Rect(0, 0, W, H), WithAlpha(Hex(0x2A2440), 0.55));
  const double px = W * 0.17, py = H * 0.12, pw = W * 0.66, ph = H * 0.74;
  x.c.Shadow(RoundRect(px, py, pw, ph, x.U * 0.06), 0, x.U * 0.02, x.U * 0.04, 0.5);
  x.c.Fill(RoundRect(px, py, pw, ph, x.U * 0.06), pal::kInk);
  const double sx = px + pw * 0.05, sy = py + pw * 0.08, sw = pw * 0.9, sh = ph - pw * 0.16;
  x.c.Fill(RoundRect(sx, sy, sw, sh, x.U * 0.035), Linear({0, sy}, Hex(0xF6F0FA), {0, sy + sh}, Hex(0xEDE4F6)));
  x.c.Fill(RoundRect(sx, sy, sw, sh * 0.09, x.U * 0.035), pal::kLavender);
  x.c.Fill(Circle(sx + sw * 0.1, sy + sh * 0.045, sh * 0.028), pal::kRose);
  x.c.Text("Mira Sol", kFontBold, sh * 0.03, sx + sw * 0.36, sy + sh * 0.045, Solid(pal::kWhite));
  Rng r(0xB0B);
  double y = sy + sh * 0.13;
  // Bubbles are stacked until seven are drawn or the next would start below 90% of the screen.
  // Starting at 0.13 sh and adding 0.13 or 0.10 each time, the seventh starts at 0.82 and ends at
  // 0.92, so all seven fit.
  for (int i = 0; i < 7 && y < sy + sh * 0.9; ++i) {
    // The second and fifth messages are set on the right, by subtracting the bubble's width from a
    // fixed right edge. The others start at a fixed left edge and have a round portrait beside
    // them.
    const bool right = i % 3 == 1;
    const double bw = sw * r.Range(0.45, 0.7), bh = sh * (i % 2 ? 0.07 : 0.1);
    const double bx = right ? sx + sw * 0.95 - bw : sx + sw * 0.16;
    if (!right) x.c.Fill(Circle(sx + sw * 0.08, y + bh * 0.5, sw * 0.045), pal::kAccents[r.Int(0, 7)]);
    x.c.Fill(RoundRect(bx, y, bw, bh, sh * 0.025), right ? pal::kRose : pal::kWhite);
    for (int l = 0; l < (i % 2 ? 1 : 2); ++l)
      x.c.Fill(Capsule({bx + bw * 0.08, y + bh * (0.35 + 0.3 * l)}, {bx + bw * r.Range(0.5, 0.9), y + bh * (0.35 + 0.3 * l)}, sh * 0.006), WithAlpha(pal::kInk, 0.4));
    if (r.Chance(0.4)) x.c.Fill(Heart(bx + bw - sw * 0.02, y + bh, sw * 0.06), pal::kBerry);
    y += bh + sh * 0.03;
  }
  for (int i = 0; i < 6; ++i) {
    // Six hearts are spread evenly over a climb from 0.9 to 0.4 of the screen's height. Fract
    // sends a heart that reaches the top back to the start.
    const double hy = sy + sh * (0.9 - Fract(i / 6.0 + x.t) * 0.5);
    x.c.Fill(Heart(sx + sw * (0.85 + 0.05 * Sin(i * 2.0)), hy, sw * 0.07), WithAlpha(i % 2 ? pal::kBerry : pal::kRose, 0.9));
  }
  x.c.Fill(Ellipse(W * 0.5, H * 0.98, W * 0.3, H * 0.1), Hex(0xF0C8A0));
  x.c.Fill(Rotated(RoundRect(px - W * 0.05, py + ph * 0.55, W * 0.1, H * 0.06, W * 0.05), px, py + ph * 0.58, -0.4), Hex(0xF0C8A0));
}

void Logbook(Ctx& x) {
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, Hex(0xB57A55), {0, H}, Hex(0x8E5A3E)));
  for (int i = 0; i < 10; ++i) x.c.Fill(Rect(0, H * i / 10.0 + H * 0.03, W, x.U * 0.003), WithAlpha(Hex(0x7A4A30), 0.5));
  const double bx = W * 0.06, by = H * 0.22, bw = W * 0.88, bh = H * 0.5;
  x.c.Shadow(RoundRect(bx, by, bw, bh, x.U * 0.02), 0, x.U * 0.02, x.U * 0.03, 0.4);
  x.c.Fill(RoundRect(bx - W * 0.015, by - H * 0.01, bw + W * 0.03, bh + H * 0.02, x.U * 0.02), Hex(0x5A3A4A));
  for (int side = 0; side < 2; ++side) {
    const double pxx = bx + bw * 0.5 * side;
    // On both pages the darker end of the gradient is at the fold in the middle. The conditions
    // swap the end points: the left page darkens toward its right edge, the right page toward its
    // left.
    x.c.Fill(RoundRect(pxx, by, bw * 0.5, bh, x.U * 0.01), Linear({pxx + (side ? 0 : bw * 0.5), 0}, Hex(0xE8DCC0), {pxx + (side ? bw * 0.5 : 0), 0}, Hex(0xFBF4E2)));
  }
  x.c.Fill(Rect(bx + bw * 0.5 - x.U * 0.01, by, x.U * 0.02, bh), Linear({bx + bw * 0.5 - 10, 0}, WithAlpha(Hex(0x8A6A48), 0.0), {bx + bw * 0.5 + 10, 0}, WithAlpha(Hex(0x8A6A48), 0.5)));
  // Handwriting on the left page.
  Rng r(0x10C);
  for (int l = 0; l < 12; ++l) {
    const double ly = by + bh * (0.1 + 0.07 * l);
    double lx = bx + bw * 0.05;
    const double end = bx + bw * r.Range(0.35, 0.46);
    // A line is filled with words of random width until the next would start past `end`. The last
    // word can run beyond it, which gives the ragged right margin.
    while (lx < end) {
      const double ww = bw * r.Range(0.03, 0.07);
      for (int k = 0; k < 4; ++k) {
        const double a = lx + ww * k / 4.0, b = lx + ww * (k + 1) / 4.0;
        // A word is four short strokes along a sine wave. Each stroke ends at the phase where the
        // next begins, since k + 1 adds the same 2.1, so the pieces join into one line. Adding `l`
        // makes the rows differ.
        x.c.Fill(Capsule({a, ly + bh * 0.008 * Sin(k * 2.1 + l)}, {b, ly + bh * 0.008 * Sin(k * 2.1 + l + 2.1)}, x.U * 0.0025), WithAlpha(Hex(0x2E3A6A), 0.8));
      }
      lx += ww + bw * 0.015;
    }
  }
  // A pencil drawing of the lighthouse and a cat on the right page.
  const Color pencil = WithAlpha(Hex(0x5A5A66), 0.85);
  const double lx = bx + bw * 0.68, lb = by + bh * 0.8, lh = bh * 0.55;
  const Shape tower = Polygon({{lx - lh * 0.14, lb}, {lx - lh * 0.09, lb - lh * 0.75}, {lx + lh * 0.09, lb - lh * 0.75}, {lx + lh * 0.14, lb}});
  // Growing and shrinking the shape by the same amount and subtracting gives a pencil outline
  // 0.006 U wide, centred on the edge. The lamp room and the cat are outlined in the same way.
  x.c.Fill(Subtract(Grown(tower, x.U * 0.003), Grown(tower, -x.U * 0.003)), pencil);
  for (int i = 0; i < 3; ++i) x.c.Fill(Intersect(tower, Rect(lx - lh, lb - lh * (0.65 - 0.22 * i), lh * 2, lh * 0.1)), WithAlpha(Hex(0x5A5A66), 0.3));
  const Shape room = Rect(lx - lh * 0.08, lb - lh * 0.9, lh * 0.16, lh * 0.14);
  x.c.Fill(Subtract(Grown(room, x.U * 0.003), Grown(room, -x.U * 0.003)), pencil);
  for (int i = -1; i <= 1; i += 2) x.c.Fill(Capsule({lx + i * lh * 0.12, lb - lh * 0.84}, {lx + i * lh * 0.4, lb - lh * (0.84 + 0.06)}, x.U * 0.002), pencil);
  x.c.Fill(Capsule({lx - lh * 0.5, lb}, {lx + lh * 0.5, lb}, x.U * 0.003), pencil);
  const double cx = bx + bw * 0.88, cy = lb - bh * 0.07, cs = bh * 0.07;
  const Shape head = Circle(cx, cy - cs * 1.2, cs * 0.55);
  const Shape body = Ellipse(cx, cy, cs * 0.7, cs * 0.9);
  for (const Shape* s : {&head, &body}) x.c.Fill(Subtract(Grown(*s, x.U * 0.003), Grown(*s, -x.U * 0.003)), pencil);
  for (int i = -1; i <= 1; i += 2) x.c.Fill(Polygon({{cx + i * cs * 0.5, cy - cs * 1.4}, {cx + i * cs * 0.45, cy - cs * 2.0}, {cx + i * cs * 0.15, cy - cs * 1.65}}), pencil);
  x.c.Fill(Intersect(Ring(cx + cs * 0.9, cy + cs * 0.2, cs * 0.5, x.U * 0.003), HalfPlane({cx + cs * 0.9, 0}, {1, 0})), pencil);
  // Reading glasses and a pencil.
  const double gx = bx + bw * 0.3, gy = by + bh * 1.08;
  for (int i = -1; i <= 1; i += 2) {
    x.c.Fill(Circle(gx + i * W * 0.07, gy, W * 0.055), WithAlpha(Hex(0xDDEEF8), 0.5));
    x.c.Fill(Ring(gx + i * W * 0.07, gy, W * 0.055, x.U * 0.006), Hex(0x4A3A3A));
    x.c.Fill(Capsule({gx + i * W * 0.125, gy - H * 0.005}, {gx + i * W * 0.2, gy - H * 0.04}, x.U * 0.005), Hex(0x4A3A3A));
  }
  x.c.Fill(Intersect(Ring(gx, gy + W * 0.02, W * 0.025, x.U * 0.005), HalfPlane({0, gy + W * 0.01}, {0, -1})), Hex(0x4A3A3A));
  x.c.Fill(Rotated(RoundRect(W * 0.58, H * 0.8, W * 0.36, H * 0.018, x.U * 0.008), W * 0.76, H * 0.81, -0.25), pal::kMustard);
  // The pencil's point uses the same centre and angle as its shaft, so the two stay joined.
  x.c.Fill(Rotated(Polygon({{W * 0.58, H * 0.8}, {W * 0.58, H * 0.818}, {W * 0.54, H * 0.809}}), W * 0.76, H * 0.81, -0.25), Hex(0xF0D8B0));
}

void KeyCushion(Ctx& x) {
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, Hex(0xC99A6E), {0, H}, Hex(0xA8764E)));
  for (int i = 1; i < 8; ++i) x.c.Fill(Rect(W * i / 8.0, 0, x.U * 0.005, H), WithAlpha(Hex(0x7A5236), 0.5));
  // The little opened panel in the wall.
  const double ox = W * 0.55, oy = H * 0.1, ow = W * 0.32, oh = H * 0.22;
  x.c.Fill(Rect(ox, oy, ow, oh), Hex(0x3A2620));
  x.c.Fill(Polygon({{ox + ow, oy}, {ox + ow * 1.3, oy + oh * 0.06}, {ox + ow * 1.3, oy + oh * 0.94}, {ox + ow, oy + oh}}), Hex(0xD9A878));
  x.c.Fill(Circle(ox + ow * 1.22, oy + oh * 0.5, x.U * 0.01), kBrass);
  // The red velvet cushion with its tufts.
  const double cx = W * 0.5, cy = H * 0.62, cw = W * 0.86, ch = H * 0.4;
  x.c.Shadow(RoundRect(cx - cw / 2, cy - ch / 2, cw, ch, x.U * 0.12), 0, x.U * 0.03, x.U * 0.05, 0.35);
  x.c.Fill(RoundRect(cx - cw / 2, cy - ch / 2, cw, ch, x.U * 0.12), Radial({cx - cw * 0.15, cy - ch * 0.2}, cw * 0.7, Hex(0xD86A6A), Hex(0x9A3A44)));
  for (int i = 0; i < 4; ++i) {
    // The tufts alternate above and below the middle, 0.2 cw apart, and make a zigzag across the
    // cushion.
    const double tx = cx + cw * (-0.3 + 0.2 * i), ty = cy + ch * ((i % 2) ? 0.18 : -0.18);
    x.c.Fill(Circle(tx, ty, x.U * 0.02), Hex(0x8A2E3A), x.U * 0.02);
    x.c.Fill(Circle(tx, ty, x.U * 0.01), Hex(0x7A2632));
  }
  x.c.Fill(Subtract(RoundRect(cx - cw / 2, cy - ch / 2, cw, ch, x.U * 0.12), RoundRect(cx - cw / 2 + x.U * 0.015, cy - ch / 2 + x.U * 0.015, cw - x.U * 0.03, ch - x.U * 0.03, x.U * 0.11)),
           Hex(0xE8B85C));
  // The brass key on its ring.
  const double kx = cx - cw * 0.18, ky = cy - ch * 0.02, ks = x.U * 0.6, a = -0.35;
  // The key is built lying straight and turned once as a whole, so shadow and fill share one
  // outline. The hole is cut before the other parts are joined, and the shaft starts at 0.1 ks,
  // outside the hole's radius of 0.06 ks, so the hole stays open.
  Shape key = Subtract(Circle(kx, ky, ks * 0.12), Circle(kx, ky, ks * 0.06));
  key = Union(std::move(key), Rect(kx + ks * 0.1, ky - ks * 0.025, ks * 0.55, ks * 0.05));
  key = Union(std::move(key), Rect(kx + ks * 0.5, ky, ks * 0.05, ks * 0.12));
  key = Union(std::move(key), Rect(kx + ks * 0.58, ky, ks * 0.04, ks * 0.09));
  key = Union(std::move(key), Rect(kx + ks * 0.16, ky - ks * 0.04, ks * 0.03, ks * 0.08));
  x.c.Shadow(Rotated(key, kx, ky, a), x.U * 0.008, x.U * 0.015, x.U * 0.015, 0.4);
  x.c.Fill(Rotated(key, kx, ky, a), Linear({kx, ky - ks * 0.1}, kBrassLight, {kx + ks * 0.4, ky + ks * 0.2}, kBrassDark));
  x.c.Fill(Ring(kx - ks * 0.12, ky + ks * 0.08, ks * 0.12, ks * 0.012), Hex(0xC8CCD8));
  x.c.Fill(Star(kx + ks * 0.3, ky - ks * 0.12, ks * 0.04, ks * 0.01, 4), WithAlpha(pal::kWhite, 0.9));
}

void LampRoom(Ctx& x) {
  const double W = x.W, H = x.H, sill = H * 0.62;
  x.c.FillAll(Linear({0, 0}, x.L.top, {0, H * 0.35}, x.L.low));
  Water(x, H * 0.35, sill, x.Tint(Hex(0x5AA8CC)), x.Tint(Hex(0x8FCBE2)));
  Cloud(x.c, W * 0.25 + W * 0.02 * x.Wave(1), H * 0.14, x.U * 0.12, WithAlpha(pal::kWhite, 0.9));
  FlyingGull(x.c, W * 0.75, H * 0.2, x.U * 0.05, x.Wave(2));
  // Window mullions of the round room.
  for (int i = 0; i < 5; ++i) {
    const double mx = W * (0.1 + 0.2 * i);
    x.c.Fill(Rect(mx - x.U * 0.02, 0, x.U * 0.04, sill), Hex(0x4A4A6A));
  }
  x.c.Fill(Rect(0, 0, W, H * 0.06), Hex(0x3D3551));
  x.c.Fill(Rect(0, H * 0.06, W, H * 0.015), Hex(0x5A5A7A));
  x.c.Fill(Rect(0, sill, W, H - sill), Linear({0, sill}, Hex(0x8C8FA8), {0, H}, Hex(0x5A5A7A)));
  x.c.Fill(Ellipse(W * 0.5, H * 0.86, W * 0.5, H * 0.08), Hex(0x6E6E8E));
  x.c.Fill(Ellipse(W * 0.5, H * 0.86, W * 0.4, H * 0.06), Hex(0x7E7EA0));
  // The slanting light lies on the floor and wall but is drawn before the lantern, so the lantern
  // keeps its own colours.
  for (int i = 0; i < 3; ++i)
    x.c.Fill(Polygon({{W * (0.1 + 0.3 * i), 0}, {W * (0.22 + 0.3 * i), 0}, {W * (0.5 + 0.2 * i), H}, {W * (0.3 + 0.2 * i), H}}), WithAlpha(Hex(0xFFF4D0), 0.12), x.U * 0.02);
  BrassLantern(x.c, W * 0.5, H * 0.88, H * 0.42, 0.35, x.Wave(2));
  if (x.k.Any({"card"}) || x.d.Any({"card"})) {
    // A hand-written card on a string from the handle; scribbles, not words, so it reads in any language.
    const double s = H * 0.42, ringX = W * 0.5 + s * 0.08, ringY = H * 0.88 - s * 0.84;
    const double cx = W * 0.5 + s * 0.24, cy = H * 0.88 - s * 0.66, cw = s * 0.2, ch = s * 0.13;
    x.c.Fill(Capsule({ringX, ringY}, {cx - cw * 0.3, cy - ch * 0.45}, s * 0.004), Hex(0x8A6A48));
    x.c.Shadow(Rotated(Rect(cx - cw / 2, cy - ch / 2, cw, ch), cx, cy, 0.12), 0, s * 0.01, s * 0.015, 0.3);
    x.c.Fill(Rotated(Rect(cx - cw / 2, cy - ch / 2, cw, ch), cx, cy, 0.12), pal::kCream);
    for (int line = 0; line < 3; ++line) {
      // The first two lines run across 0.68 of the card's width and the third stops just past the
      // middle, like the end of a note. They turn with the card about its centre.
      const double ly = cy - ch * 0.22 + line * ch * 0.22, half = cw * (line == 2 ? 0.18 : 0.34);
      x.c.Fill(Rotated(Capsule({cx - cw * 0.34, ly}, {cx - cw * 0.34 + 2 * half, ly}, s * 0.005), cx, cy, 0.12), Hex(0x3A4A7A));
    }
  }
  Rng r(0x5BA);
  for (int i = 0; i < 8; ++i)
    x.c.Fill(Star(W * r.Range(0.3, 0.7), H * r.Range(0.5, 0.85), x.U * r.Range(0.01, 0.025), x.U * 0.004, 4), WithAlpha(pal::kWhite, 0.5 + 0.4 * x.Wave(1, r.Uniform())));
}

void GullCloseUp(Ctx& x) {
  const double W = x.W, H = x.H, roof = H * 0.78;
  Sky(x, roof, 3, 0.2);
  // Roof tiles and a chimney pot.
  x.c.Fill(Rect(W * 0.75, roof - H * 0.16, W * 0.14, H * 0.18), x.Tint(Hex(0xB86A50)));
  x.c.Fill(Rect(W * 0.73, roof - H * 0.18, W * 0.18, H * 0.03), x.Tint(Hex(0x9A5540)));
  x.c.Fill(Rect(0, roof, W, H - roof), x.Tint(kTerracotta));
  for (int row = 0; row < 5; ++row)
    for (int i = -1; i < 8; ++i) {
      // The tiles are lower half circles, shifted by half a tile on odd rows. At 1000 by 1000 they
      // hang 71 units down while rows are 44 apart, so each row overlaps the one above and hides
      // its lower ends.
      const double tw = W / 7.0, y = roof + (H - roof) * row / 5.0;
      x.c.Fill(Intersect(Circle(i * tw + (row % 2) * tw / 2 + tw / 2, y, tw / 2), HalfPlane({0, y}, {0, 1})), x.Tint(row % 2 ? Hex(0xC96A50) : Hex(0xE08A6A)));
    }
  // The gull, face on, not amused.
  const double cx = W * 0.5, s = x.U * 0.9;
  const Color white = Hex(0xFCFCFF), grey = Hex(0xA9ADC4), shade = Hex(0xDADCEA);
  // Legs and wings come before the body, which covers the places where they join it.
  x.c.Fill(Capsule({cx - s * 0.08, roof - s * 0.02}, {cx - s * 0.1, roof + s * 0.08}, s * 0.02), Hex(0xF0A05A));
  x.c.Fill(Capsule({cx + s * 0.08, roof - s * 0.02}, {cx + s * 0.1, roof + s * 0.08}, s * 0.02), Hex(0xF0A05A));
  for (int side = -1; side <= 1; side += 2) {
    x.c.Fill(Rotated(Ellipse(cx + side * s * 0.24, roof - s * 0.28, s * 0.13, s * 0.3), cx + side * s * 0.24, roof - s * 0.28, side * 0.15), grey);
    x.c.Fill(Rotated(Ellipse(cx + side * s * 0.27, roof - s * 0.08, s * 0.07, s * 0.14), cx + side * s * 0.27, roof - s * 0.08, side * 0.25), pal::kInk);
  }
  x.c.Fill(Ellipse(cx, roof - s * 0.3, s * 0.24, s * 0.32), Radial({cx - s * 0.05, roof - s * 0.4}, s * 0.35, white, shade));
  const double hy = roof - s * 0.68, hr = s * 0.2;
  x.c.Fill(Circle(cx, hy, hr), Radial({cx - hr * 0.3, hy - hr * 0.3}, hr * 1.3, white, shade));
  const double stare = 0.03 * x.Wave(1);
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * hr * 0.42, ey = hy - hr * 0.12;
    // The eye is built from shrinking discs: red rim, yellow iris, dark pupil and highlight. Just
    // the pupil moves, and both pupils shift the same way, so the gull seems to glance sideways.
    x.c.Fill(Circle(ex, ey, hr * 0.17), Hex(0xE05A4A));
    x.c.Fill(Circle(ex, ey, hr * 0.14), Hex(0xFFE08A));
    x.c.Fill(Circle(ex + stare * hr, ey + hr * 0.02, hr * 0.07), pal::kInk);
    x.c.Fill(Circle(ex + hr * 0.04, ey - hr * 0.03, hr * 0.025), pal::kWhite);
    // Heavy, suspicious lids.
    x.c.Fill(Intersect(Circle(ex, ey, hr * 0.18), Rotated(HalfPlane({ex, ey - hr * 0.02}, {0, -1}), ex, ey, -side * 0.35)), grey);
    x.c.Fill(Rotated(Capsule({ex - hr * 0.2, ey - hr * 0.06}, {ex + hr * 0.2, ey - hr * 0.06}, hr * 0.03), ex, ey, -side * 0.35), Hex(0x6E7290));
  }
  x.c.Fill(Polygon({{cx - hr * 0.18, hy + hr * 0.12}, {cx + hr * 0.18, hy + hr * 0.12}, {cx + hr * 0.06, hy + hr * 0.75}, {cx, hy + hr * 0.85}, {cx - hr * 0.06, hy + hr * 0.75}}), Hex(0xFFC24A));
  x.c.Fill(Circle(cx, hy + hr * 0.66, hr * 0.06), Hex(0xE05A4A));
  x.c.Fill(Capsule({cx - hr * 0.15, hy + hr * 0.35}, {cx + hr * 0.15, hy + hr * 0.35}, hr * 0.012), WithAlpha(Hex(0xB8862A), 0.8));
}

void Workshop(Ctx& x) {
  const double W = x.W, H = x.H, floorY = H * 0.74;
  Interior(x, floorY, Hex(0xF2DEC0), Hex(0xE6C9A4), Hex(0x9A8A80), Hex(0x7A6A62));
  // Pegboard with tools.
  const double bx = W * 0.08, by = H * 0.18, bw = W * 0.84, bh = H * 0.3;
  x.c.Fill(RoundRect(bx, by, bw, bh, x.U * 0.015), Hex(0xD9A878));
  for (double yy = by + bh * 0.06; yy < by + bh; yy += bh * 0.1)
    for (double xx = bx + bw * 0.03; xx < bx + bw; xx += bw * 0.04) x.c.Fill(Circle(xx, yy, x.U * 0.004), Hex(0xA87A52));
  const Color steel = Hex(0x9AA0B8);
  for (int i = 0; i < 3; ++i) {
    const double wx = bx + bw * (0.08 + 0.07 * i), wt = by + bh * 0.15, wl = bh * (0.5 + 0.12 * i);
    x.c.Fill(Capsule({wx, wt + bh * 0.06}, {wx, wt + wl}, x.U * 0.012), steel);
    // Cutting a slot that reaches above the middle of the disc leaves an open jaw, which turns it
    // into the head of a spanner.
    x.c.Fill(Subtract(Circle(wx, wt + bh * 0.04, x.U * 0.028), Rect(wx - x.U * 0.011, wt - x.U * 0.01, x.U * 0.022, x.U * 0.04)), steel);
  }
  const double hx = bx + bw * 0.38;
  x.c.Fill(Capsule({hx, by + bh * 0.25}, {hx, by + bh * 0.85}, x.U * 0.014), pal::kWood);
  x.c.Fill(RoundRect(hx - x.U * 0.06, by + bh * 0.14, x.U * 0.12, x.U * 0.04, x.U * 0.01), Hex(0x5A5A6E));
  for (int i = 0; i < 3; ++i) {
    const double sx = bx + bw * (0.52 + 0.07 * i);
    x.c.Fill(RoundRect(sx - x.U * 0.015, by + bh * 0.15, x.U * 0.03, bh * 0.28, x.U * 0.012), pal::kAccents[(i * 3) % 8]);
    x.c.Fill(Capsule({sx, by + bh * 0.43}, {sx, by + bh * 0.75}, x.U * 0.005), steel);
  }
  x.c.Fill(Circle(bx + bw * 0.85, by + bh * 0.45, bh * 0.25), Hex(0x3D3551));
  // The hole in the ring is not cut out but painted in the colour of the board behind it. Changing
  // the board's colour means changing it here too.
  x.c.Fill(Circle(bx + bw * 0.85, by + bh * 0.45, bh * 0.17), Hex(0xD9A878));
  // Wheels hanging from the ceiling and a lamp.
  for (int i = 0; i < 3; ++i) {
    const double wx = W * (0.18 + 0.3 * i), wy = H * 0.09;
    x.c.Fill(Capsule({wx, 0}, {wx, wy - H * 0.06}, x.U * 0.003), pal::kInk);
    Wheel(x.c, wx, wy, H * 0.055);
  }
  x.c.Fill(Circle(W * 0.5, H * 0.16, x.U * 0.2), WithAlpha(pal::kMustard, 0.18), x.U * 0.15);
  // Workbench and the red tandem on its stand.
  x.c.Fill(Rect(0, H * 0.52, W, H * 0.03), Hex(0xA8764E));
  x.c.Fill(Rect(W * 0.05, H * 0.55, W * 0.04, floorY - H * 0.55), Hex(0x8A5A3C));
  x.c.Fill(Rect(W * 0.91, H * 0.55, W * 0.04, floorY - H * 0.55), Hex(0x8A5A3C));
  x.c.Fill(RoundRect(W * 0.15, H * 0.49, W * 0.12, H * 0.03, x.U * 0.01), pal::kCoral);
  x.c.Fill(Capsule({W * 0.5, floorY + H * 0.02}, {W * 0.5, H * 0.75}, x.U * 0.01), Hex(0x5A5A6E));
  x.c.Fill(Capsule({W * 0.42, floorY + H * 0.04}, {W * 0.58, floorY + H * 0.04}, x.U * 0.01), Hex(0x5A5A6E));
  // The size is taken from the width: with wheels the tandem reaches about 1.23 times `s` to
  // either side, so it covers roughly 0.17 W to 0.83 W at any picture shape.
  Tandem(x.c, W * 0.5, H * 0.86, W * 0.27, Hex(0xD9604C));
}

void Storeroom(Ctx& x) {
  const double W = x.W, H = x.H, floorY = H * 0.82;
  Interior(x, floorY, Hex(0xC9AE92), Hex(0xB09478), Hex(0x9A7A5E), Hex(0x7A5E48));
  // Light from a little window, with dust in the beam.
  x.c.Fill(Rect(W * 0.72, H * 0.04, W * 0.18, H * 0.1), Hex(0xFFF0C8));
  x.c.Fill(Rect(W * 0.805, H * 0.04, W * 0.01, H * 0.1), Hex(0x8A6A4E));
  x.c.Fill(Polygon({{W * 0.72, H * 0.14}, {W * 0.9, H * 0.14}, {W * 0.55, H}, {W * 0.1, H}}), WithAlpha(Hex(0xFFF0C8), 0.14), x.U * 0.03);
  Rng r(x.seed ^ 0xD057);
  for (int i = 0; i < 40; ++i) {
    // `v` is the position along the beam and increases with x.t, so the dust drifts down and
    // starts again at the window. The motes follow the middle of the beam, from about 0.8 W at the
    // top to 0.32 W near the floor.
    const double u = r.Uniform(), v = Fract(r.Uniform() + x.t * 0.2);
    x.c.Fill(Circle(Lerp(W * 0.8, W * 0.32, v) + r.Range(-0.12, 0.12) * W, Lerp(H * 0.16, H * 0.95, v), x.U * 0.003 * (1 + u)), WithAlpha(pal::kCream, 0.6));
  }
  // Three shelves.
  for (int s = 0; s < 3; ++s) {
    const double sy = H * (0.26 + 0.2 * s);
    x.c.Fill(Rect(W * 0.04, sy, W * 0.62, H * 0.018), Hex(0x8A5A3C));
    x.c.Fill(Polygon({{W * 0.08, sy + H * 0.018}, {W * 0.11, sy + H * 0.018}, {W * 0.08, sy + H * 0.05}}), Hex(0x6E4630));
    x.c.Fill(Polygon({{W * 0.6, sy + H * 0.018}, {W * 0.63, sy + H * 0.018}, {W * 0.63, sy + H * 0.05}}), Hex(0x6E4630));
    double bx = W * 0.06;
    // The shelves continue with the generator the dust used, so a different number of motes would
    // rearrange everything on them. Each branch moves `bx` forward, which ends the loop.
    while (bx < W * 0.62) {
      const int kind = r.Int(0, 3);
      const double bw = W * r.Range(0.06, 0.12), bh = H * r.Range(0.06, 0.11);
      // The blanket takes the left part of the top shelf. Setting `bx` to 0.36 W, past the 0.35 W
      // limit, makes sure it is drawn once.
      if (s == 0 && bx < W * 0.35) {
        // The folded green blanket, with a question of where its lantern went.
        for (int f = 0; f < 3; ++f)
          x.c.Fill(RoundRect(W * 0.07, sy - H * (0.025 + 0.025 * f), W * 0.26, H * 0.028, x.U * 0.012), f % 2 ? Hex(0x6FA88A) : Hex(0x7FB59A));
        bx = W * 0.36;
        continue;
      }
      // The first item on the middle shelf starts at 0.06 W and is 0.06 to 0.12 W wide, so the
      // next starts between 0.12 and 0.18 W. That lies within these limits, and the globe follows
      // the first item whatever was drawn.
      if (s == 1 && bx < W * 0.3 && bx > W * 0.1) {
        const double gx = bx + W * 0.07, gy = sy - H * 0.075, gr = W * 0.06;
        x.c.Fill(Capsule({gx, gy + gr}, {gx, sy}, x.U * 0.006), kBrassDark);
        x.c.Fill(RoundRect(gx - W * 0.035, sy - H * 0.01, W * 0.07, H * 0.01, 3), kBrassDark);
        x.c.Fill(Circle(gx, gy, gr), Hex(0x7FB2E8));
        x.c.Fill(Intersect(Circle(gx, gy, gr), Union(Ellipse(gx - gr * 0.3, gy - gr * 0.2, gr * 0.35, gr * 0.5), Ellipse(gx + gr * 0.45, gy + gr * 0.3, gr * 0.3, gr * 0.4))), Hex(0x8CCB9B));
        x.c.Fill(Intersect(Ring(gx, gy, gr * 1.08, x.U * 0.004), HalfPlane({gx, 0}, {1, 0})), kBrassDark);
        bx = gx + gr * 1.4;
        continue;
      }
      if (kind == 0) x.c.Fill(Rect(bx, sy - bh, bw - 3, bh), Hex(0xD9B88A));
      else if (kind == 1) {
        x.c.Fill(RoundRect(bx, sy - bh, bw * 0.7, bh, x.U * 0.01), WithAlpha(Hex(0xBFE0E8), 0.8));
        x.c.Fill(Rect(bx - 2, sy - bh - H * 0.01, bw * 0.7 + 4, H * 0.012), Hex(0x8C8FA8));
      } else {
        for (int k = 0; k < 4; ++k) x.c.Fill(Rect(bx + k * bw * 0.2, sy - bh * 0.9, bw * 0.18, bh * 0.9), pal::kAccents[r.Int(0, 7)]);
      }
      bx += bw;
    }
  }
  // An umbrella stand.
  const double ux = W * 0.8, ub = H * 0.92;
  // The umbrellas come before the stand. Their lower ends are 0.08 H above the ground while the
  // stand is 0.12 H tall, so they disappear into it.
  for (int i = 0; i < 3; ++i) {
    const double x0 = ux + (i - 1) * W * 0.04, top = ub - H * (0.34 + 0.03 * i);
    const Color col = i == 0 ? pal::kCoral : (i == 1 ? pal::kLavender : Hex(0x5E9C84));
    x.c.Fill(Polygon({{x0 - W * 0.03, top + H * 0.08}, {x0 + W * 0.03, top + H * 0.08}, {x0 + W * 0.008, ub - H * 0.08}, {x0 - W * 0.008, ub - H * 0.08}}), col);
    x.c.Fill(Capsule({x0, top + H * 0.08}, {x0, top}, x.U * 0.006), pal::kInk);
    x.c.Fill(Intersect(Ring(x0 - W * 0.02, top, W * 0.02, x.U * 0.007), HalfPlane({0, top}, {0, -1})), Hex(0x8A5A3C));
  }
  x.c.Fill(RoundRect(ux - W * 0.09, ub - H * 0.12, W * 0.18, H * 0.12, x.U * 0.02), Hex(0x5A6E8C));
}

void Lane(Ctx& x) {
  const double W = x.W, H = x.H, top = H * 0.26;
  Sky(x, top + H * 0.05, 2, 0.8);
  Lighthouse(x.c, W * 0.5, top + H * 0.01, H * 0.16, x.L.Night(), 0);
  x.c.Fill(Below(-10, W + 10, H + 10, [=](double xx) { return top + H * 0.005 * Sin(xx / W * 7); }),
           Linear({0, top}, x.Tint(Hex(0x9FD39A)), {0, H}, x.Tint(Hex(0x7FB97A))));
  // The lane climbs between the houses.
  const auto edge = [=](double y, int side) { return W * 0.5 + side * Lerp(W * 0.04, W * 0.42, (y - top) / (H - top)); };
  x.c.Fill(Polygon({{edge(top, -1), top}, {edge(top, 1), top}, {edge(H, 1), H}, {edge(H, -1), H}}), x.Tint(Hex(0xD8C8B8)));
  Rng cr(0x1A4E);
  for (int i = 0; i < 60; ++i) {
    // Squaring `v` gathers the stones toward the far end, where they are also smaller. `half` is
    // half the lane's width at that height, and the factor 0.9 keeps their centres inside it.
    const double v = cr.Uniform(), y = Lerp(top, H, v * v), half = edge(y, 1) - W * 0.5;
    x.c.Fill(Ellipse(W * 0.5 + cr.Range(-0.9, 0.9) * half, y, x.U * 0.03 * (0.2 + v), x.U * 0.012 * (0.2 + v)), x.Tint(Hex(0xC4B2A2)));
  }
  Rng r(x.seed ^ 0x1A2E);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 7; i >= 0; --i) {
      const double v = (i + 0.6) / 8.0, yb = Lerp(top, H, v * v) + H * 0.02;
      // `k` scales the houses with distance. For the farthest row v squared is about 0.006 and k
      // about 0.23; for the nearest they are about 0.90 and 1.57, nearly seven times as large.
      const double k = 0.22 + 1.5 * v * v, hw = W * 0.15 * k, hh = H * 0.085 * k;
      const double ex = edge(yb, side) + side * W * 0.01;
      for (int j = 0; j < 3; ++j) {
        // House() expects a left edge. On the left side the whole width has to be subtracted,
        // hence j + 1, so that the first house ends at the lane; on the right the first house
        // starts there.
        const double hx = side < 0 ? ex - hw * (j + 1) : ex + hw * j;
        const double jh = hh * (1 + 0.15 * ((i + j) % 3));
        House(x.c, hx, yb - j * hh * 0.08, hw * 0.98, jh, x.Tint(pal::kAccents[(i * 3 + j + (side > 0) * 5) % 8]), x.Tint(j % 2 ? Hex(0xB86A50) : kTerracotta), false);
      }
    }
  if (x.d.Any({"cat"})) {
    const double wx = W * 0.72, wy = H * 0.7;
    x.c.Fill(Rect(wx, wy, W * 0.3, H * 0.05), x.Tint(Hex(0xB8A898)));
    const Color fur = Hex(0x4A4458);
    x.c.Fill(Ellipse(wx + W * 0.12, wy - H * 0.02, W * 0.04, H * 0.025), fur);
    x.c.Fill(Circle(wx + W * 0.12, wy - H * 0.05, W * 0.028), fur);
    for (int s = -1; s <= 1; s += 2) x.c.Fill(Polygon({{wx + W * 0.12 + s * W * 0.025, wy - H * 0.055}, {wx + W * 0.12 + s * W * 0.02, wy - H * 0.08}, {wx + W * 0.12 + s * W * 0.005, wy - H * 0.065}}), fur);
    for (int s = -1; s <= 1; s += 2) x.c.Fill(Circle(wx + W * 0.12 + s * W * 0.01, wy - H * 0.052, W * 0.005), Hex(0xFFE08A));
    x.c.Fill(Capsule({wx + W * 0.15, wy}, {wx + W * 0.17, wy + H * 0.05}, W * 0.008), fur);
  }
  if (x.d.Any({"gate"})) {
    const double gx = W * 0.62, gy = H * 0.58;
    for (int i = 0; i < 5; ++i) x.c.Fill(Rect(gx + i * W * 0.03, gy - H * 0.08, W * 0.012, H * 0.08), x.Tint(pal::kWhite));
    x.c.Fill(Rect(gx, gy - H * 0.065, W * 0.13, H * 0.008), x.Tint(pal::kWhite));
  }
  // The tandem seen from behind, wobbling.
  double lean = 0.05 * x.Wave(1);
  if (x.d.Any({"left"})) lean = -0.14;
  if (x.d.Any({"right"})) lean = 0.14;
  if (x.d.Any({"stopping"})) lean = 0.0;
  const double bx = W * 0.5, gb = H * 0.92, s = x.U * 0.5;
  const double up = x.d.Any({"standing"}) ? s * 0.08 : 0.0;
  // Every part of the bicycle and riders goes through this, turning about the point where the
  // wheel meets the ground, so they lean as one. A part drawn without it would come loose in the
  // turns. The shadow is left out on purpose of staying flat on the road.
  auto R = [&](Shape sh) { return Rotated(std::move(sh), bx, gb, lean); };
  x.c.Fill(Ellipse(bx, gb, s * 0.25, s * 0.04), WithAlpha(pal::kInk, 0.2), s * 0.03);
  // Front rider (further up the lane) first, then the rear rider.
  const Look front{Hex(0xE8B48E), Hex(0xCFCBD6), Hex(0xFFCF3A), {}, {}};
  const Look rear{Hex(0xF6CFAE), Hex(0x5A4A40), Hex(0x8CCB9B), {}, {}};
  // The front rider is a little to the right and higher up, which is farther along the lane, and
  // shows past the rear rider who is drawn later.
  const double fx = bx + s * 0.16, fy = gb - s * 0.22 - up;
  x.c.Fill(R(RoundRect(fx - s * 0.16, fy - s * 1.22, s * 0.32, s * 0.4, s * 0.12)), front.shirt);
  x.c.Fill(R(Circle(fx, fy - s * 1.32, s * 0.11)), front.hair);
  x.c.Fill(R(Intersect(Ellipse(fx, fy - s * 1.4, s * 0.16, s * 0.09), HalfPlane({0, fy - s * 1.4}, {0, -1}))), Hex(0xE9D08A));
  x.c.Fill(R(Ellipse(fx, fy - s * 1.4, s * 0.24, s * 0.04)), Hex(0xE9D08A));
  x.c.Fill(R(Ellipse(bx, gb - s * 0.28, s * 0.05, s * 0.3)), pal::kInk);
  x.c.Fill(R(Ellipse(bx, gb - s * 0.28, s * 0.03, s * 0.27)), Hex(0x5A5A6E));
  x.c.Fill(R(Capsule({bx, gb - s * 0.58}, {bx, gb - s * 0.85}, s * 0.03)), Hex(0xD9604C));
  x.c.Fill(R(RoundRect(bx - s * 0.12, gb - s * 0.92, s * 0.24, s * 0.08, s * 0.04)), pal::kInk);
  for (int side = -1; side <= 1; side += 2)
    x.c.Fill(R(Capsule({bx + side * s * 0.1, gb - s * 0.85 - up}, {bx + side * s * 0.16, gb - s * 0.45 - up * 0.5}, s * 0.065)), Hex(0x4A5A7A));
  x.c.Fill(R(RoundRect(bx - s * 0.22, gb - s * 1.3 - up, s * 0.44, s * 0.5, s * 0.15)), rear.shirt);
  x.c.Fill(R(Circle(bx, gb - s * 1.42 - up, s * 0.14)), rear.hair);
  x.c.Fill(R(Circle(bx - s * 0.04, gb - s * 1.48 - up, s * 0.05)), WithAlpha(Lighter(rear.hair, 0.3), 0.6));
}

void WindowSeat(Ctx& x) {
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, x.Tint(Hex(0x9CB8E0)), {0, H}, x.Tint(Hex(0x7E9CC8))));
  const double wx = W * 0.14, wy = H * 0.08, ww = W * 0.72, wh = H * 0.56;
  const Shape pane = Rect(wx, wy, ww, wh);
  x.c.Fill(pane, Linear({0, wy}, x.L.top, {0, wy + wh * 0.5}, x.L.low));
  const double hz = wy + wh * 0.5;
  x.c.Fill(Rect(wx, hz, ww, wh * 0.5), Linear({0, hz}, x.Tint(Hex(0x8FCBE2)), {0, wy + wh}, x.Tint(Hex(0x5AA8CC))));
  for (int i = 0; i < 14; ++i) {
    // Each ripple has its own generator seeded by its index, so changing their number leaves the
    // existing ones in place.
    Rng r(0xA1 + i);
    const double y = r.Range(hz + 4, wy + wh), px = wx + r.Range(0.05, 0.95) * ww + ww * 0.01 * x.Wave(1, r.Uniform());
    x.c.Fill(Capsule({px - ww * 0.03, y}, {px + ww * 0.03, y}, x.U * 0.003), WithAlpha(pal::kWhite, 0.35));
  }
  x.c.Fill(Intersect(pane, Ellipse(wx + ww * 0.85, hz + 2, ww * 0.22, wh * 0.1)), x.Tint(Hex(0x7FB59A)));
  Lighthouse(x.c, wx + ww * 0.82, hz - wh * 0.05, wh * 0.35, x.L.Night(), 0);
  Cloud(x.c, wx + ww * 0.3, wy + wh * 0.2, ww * 0.08, WithAlpha(pal::kWhite, 0.9));
  const double b = x.U * 0.03;
  // The frame is a larger rectangle with the pane cut out. Being drawn after the view, it covers
  // whatever reaches a little past the glass.
  x.c.Fill(Subtract(Rect(wx - b, wy - b, ww + 2 * b, wh + 2 * b), pane), pal::kWhite);
  x.c.Fill(Rect(wx + ww / 2 - b / 3, wy, b * 0.66, wh), pal::kWhite);
  x.c.Fill(Rect(wx, wy + wh * 0.45, ww, b * 0.66), pal::kWhite);
  // Sunlight on the wall and the window seat with its faded red cushion.
  x.c.Fill(Polygon({{wx, wy + wh}, {wx + ww, wy + wh}, {wx + ww * 1.15, H}, {wx + ww * 0.1, H}}), WithAlpha(Hex(0xFFF4D0), 0.18), x.U * 0.02);
  const double seat = wy + wh + H * 0.1;
  x.c.Fill(Rect(0, seat, W, H - seat), x.Tint(pal::kCream));
  x.c.Fill(Rect(0, seat, W, H * 0.02), x.Tint(Hex(0xE8DCC8)));
  // The cushion's top is 0.7 of its height above the seat line, so the rest overlaps the front of
  // the seat and it looks as if it rests there.
  const double cx = W * 0.14, cw = W * 0.72, ch = H * 0.09, cy = seat - ch * 0.7;
  x.c.Shadow(RoundRect(cx, cy, cw, ch, ch * 0.45), 0, ch * 0.1, ch * 0.2, 0.25);
  x.c.Fill(RoundRect(cx, cy, cw, ch, ch * 0.45), Linear({0, cy}, x.Tint(Hex(0xE09A90)), {0, cy + ch}, x.Tint(Hex(0xC87A72))));
  const double dx = W * 0.45, dy = cy + ch * 0.35;
  // A flat oval with two small spots at its upper left forms the dent in the cushion. It is darker
  // than the cloth and partly transparent, so the cushion's shading still shows through.
  x.c.Fill(Ellipse(dx, dy, cw * 0.14, ch * 0.28), WithAlpha(Hex(0xA85A55), 0.45), ch * 0.1);
  for (int s = -1; s <= 1; s += 2) x.c.Fill(Circle(dx - cw * 0.13 + s * cw * 0.02, dy - ch * 0.2, ch * 0.08), WithAlpha(Hex(0xA85A55), 0.4), ch * 0.05);
  // The mug's height equals its distance above the seat line, so it stands on the seat. It is
  // drawn after the cushion, and the steam starts 0.01 H above its rim.
  x.c.Fill(RoundRect(W * 0.78, seat - H * 0.08, W * 0.06, H * 0.08, x.U * 0.01), kNavy);
  Steam(x, W * 0.81, seat - H * 0.09, x.U * 0.12);
}

}  // namespace pl::art::kit
