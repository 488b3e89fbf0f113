// Illustrated scenes (lake, beach, city, cake, cat, concert...) drawn from shapes; all motion loops.
//
// Sections: light and sky, landscape pieces, one function per scene, weather overlays, choice.
#include "scenes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "graphics.h"
#include "people.h"
#include "scene_kit.h"

namespace pl::art {

namespace kit {

// Paints one frame of an illustrated scene, picked by keywords. DrawScene matches the shot's words
// against the kMotifs table, settles the time of day, camera and loop phase, and runs the scene
// function; weather, people and the live tag follow on top. The scene functions share the sky,
// hill, tree and window pieces and read canvas, light and phase from one Ctx. Positions come from
// generators re-created with the same seed for each frame, so the layout holds, and whole numbers
// of cycles let loops close. Later fills cover earlier ones, so call order is depth.
Light MakeLight(Time t) {
  switch (t) {
    case Time::Dusk: return {t, Hex(0x6E6AB8), Hex(0xF29A9A), Hex(0xFFD29A)};
    case Time::Dawn: return {t, Hex(0x9DB8E8), Hex(0xF7B7C4), Hex(0xFFE3B8)};
    case Time::Night: return {t, Hex(0x1A1E44), Hex(0x2E3570), Hex(0x5A5A9A)};
    default: return {t, Hex(0x7FBCEB), Hex(0xAED8F2), Hex(0xFFE9CF)};
  }
}

// The tests are in order of priority, so night words beat the rest: "evening under the moon" is
// Night, although "evening" alone gives Dusk. DrawScene passes the result of one call as the
// fallback of another, so this must return `fallback` untouched when no time word is present.
Time TimeFrom(const Keywords& k, Time fallback) {
  if (k.Any({"night", "stars", "starry", "moon", "midnight", "fireflies", "late"})) return Time::Night;
  if (k.Any({"sunset", "dusk", "evening", "golden hour"})) return Time::Dusk;
  if (k.Any({"dawn", "sunrise", "morning"})) return Time::Dawn;
  if (k.Any({"day", "noon", "sunny", "afternoon"})) return Time::Day;
  return fallback;
}


// ---------------------------------------------------------------------------------------------
// Light and sky

void Cloud(Canvas& c, double x, double y, double s, Color col) {
  // The puffs are joined into one shape before filling. Night clouds are see-through (alpha 0.35),
  // and separate fills would show denser patches where the circles overlap. The highlight is cut
  // to the middle puff and scales with the cloud's own alpha.
  Shape puff = Union(Union(Circle(x - 0.45 * s, y, 0.32 * s), Circle(x, y - 0.18 * s, 0.46 * s)),
                     Union(Circle(x + 0.48 * s, y - 0.02 * s, 0.34 * s),
                           RoundRect(x - 0.8 * s, y - 0.1 * s, 1.6 * s, 0.42 * s, 0.21 * s)));
  c.Fill(puff, col);
  c.Fill(Intersect(Circle(x - 0.05 * s, y - 0.3 * s, 0.3 * s), Circle(x, y - 0.18 * s, 0.46 * s)),
         WithAlpha(pal::kWhite, col.a * 0.45), 0.12 * s);
}

void Stars(Ctx& x, double bottom, int count) {
  // The same seed in each frame keeps the stars in place; only `tw` depends on the phase. It
  // swings between 0.1 and 1.0 and makes a whole number of cycles, so the twinkle at the end of
  // the loop meets its start.
  Rng r(x.seed ^ 0x57A25);
  for (int i = 0; i < count; ++i) {
    const double px = r.Range(0, x.W), py = r.Range(0, bottom), size = r.Range(0.6, 1.8) * x.U / 400;
    const double tw = 0.55 + 0.45 * Sin(kTau * (x.t * r.Int(1, 3) + r.Uniform()));
    x.c.Fill(Circle(px, py, size), WithAlpha(pal::kCream, (0.35 + 0.6 * r.Uniform()) * tw));
    if (size > 1.5 * x.U / 400)
      x.c.Fill(Circle(px, py, size * 4), WithAlpha(pal::kCream, 0.12 * tw), size * 3);
  }
}

// Sky gradient, sun or moon, stars, drifting clouds; the horizon is at y = horizon.
void Sky(Ctx& x, double horizon, int clouds, double sunX) {
  // Call this before other drawing: FillAll covers the whole canvas. Scenes paint land or water
  // from the horizon down afterwards, which also hides the part of a low sun that hangs below it.
  Canvas& c = x.c;
  c.FillAll(Linear3({0, 0}, x.L.top, x.L.mid, {0, horizon}, x.L.low));
  const double U = x.U;
  if (x.L.Night()) {
    // Star count follows the sky area: 800 by 440 pixels give 352000 / 2200 = 160 stars.
    Stars(x, horizon, int(x.W * horizon / 2200));
    const double mx = x.W * sunX, my = horizon * 0.3, mr = U * 0.075;
    c.Fill(Circle(mx, my, mr * 3.2), WithAlpha(Hex(0xFFF1C9), 0.12), mr * 2.5);
    c.Fill(Subtract(Circle(mx, my, mr), Circle(mx + mr * 0.45, my - mr * 0.25, mr * 0.85)), Hex(0xFFF1C9));
  } else {
    const bool warm = x.L.Warm();
    // At dusk and dawn the sun moves towards the middle and sits on the horizon. The default sunX
    // of 0.72 lands at 0.5, and 0.62 at 0.5 - 0.05 = 0.45. With a radius of 0.11 U and its centre
    // 0.05 U above the horizon, its lower part reaches 0.06 U below it.
    const double sx = x.W * (warm ? 0.5 + (sunX - 0.72) * 0.5 : sunX);
    const double sy = warm ? horizon - U * 0.05 : horizon * 0.32;
    const double sr = U * (warm ? 0.11 : 0.075);
    const Color sun = warm ? Hex(0xFFE2A8) : Hex(0xFFF3C4);
    c.Fill(Circle(sx, sy, sr * 2.6), WithAlpha(sun, 0.28), sr * 2.0);
    c.Fill(Circle(sx, sy, sr), sun);
  }
  Rng r(x.seed ^ 0xC10D);
  for (int i = 0; i < clouds; ++i) {
    // Clouds drift 3% of the width to each side and come back within the loop; crossing the frame
    // would make them jump when it restarts.
    const double cx = r.Range(0.1, 0.9) * x.W + x.W * 0.03 * x.Wave(1, r.Uniform());
    const double cy = r.Range(0.12, 0.6) * horizon;
    const double s = r.Range(0.09, 0.16) * U;
    const Color col = x.L.Night() ? WithAlpha(Hex(0x8C8FC4), 0.35) : WithAlpha(x.Tint(pal::kWhite), 0.88);
    Cloud(c, cx, cy, s, col);
  }
}

// ---------------------------------------------------------------------------------------------
// Landscape pieces

double HillCurve(double xx, double base, double amp, double W, uint64_t seed) {
  // Rebuilding the generator on each call makes this a pure function of its arguments. That is
  // what lets scenes ask for the ground height under a tree or house: with the values given to
  // Hill they get the very same curve. The weights 0.6 and 0.4 add up to 1, so the result stays
  // within `amp` of `base`.
  Rng r(seed);
  const double p1 = r.Uniform(), p2 = r.Uniform(), f1 = r.Range(0.8, 1.6), f2 = r.Range(2.0, 3.5);
  return base - amp * (0.6 * Sin(kTau * (xx / W * f1 + p1)) + 0.4 * Sin(kTau * (xx / W * f2 + p2)));
}

void Hill(Ctx& x, double base, double amp, Color top, Color bottom, uint64_t seed) {
  const double W = x.W;
  x.c.Fill(Below(-20, W + 20, x.H + 20, [=](double xx) { return HillCurve(xx, base, amp, W, seed); }),
           Linear({0, base - amp}, x.Tint(top), {0, x.H}, x.Tint(bottom)));
}

std::vector<Vec2> RangePoints(Ctx& x, double base, double lo, double hi, int peaks, uint64_t seed) {
  Rng r(seed);
  // Two points on the left and two on the right close the outline outside the frame; Mountains
  // relies on exactly two at each end. Between them peaks (even i) and saddles (odd i) alternate.
  // Saddles reach at most 0.7 lo and peaks at least lo, so each peak stands above its neighbours.
  std::vector<Vec2> pts{{-x.W * 0.1, x.H + 10}, {-x.W * 0.1, base}};
  const double step = x.W * 1.2 / (peaks * 2);
  double px = -x.W * 0.1;
  for (int i = 0; i < peaks * 2; ++i) {
    px += step * r.Range(0.7, 1.3);
    const double h = (i % 2 == 0) ? r.Range(lo, hi) : r.Range(lo * 0.35, lo * 0.7);
    pts.push_back({px, base - h});
  }
  pts.push_back({x.W * 1.1, base - r.Range(lo * 0.3, lo * 0.6)});
  pts.push_back({x.W * 1.1, x.H + 10});
  return pts;
}

void Mountains(Ctx& x, double base, double lo, double hi, int peaks, Color col, bool snow, uint64_t seed,
               bool reflect, double waterTop, double waterBottom) {
  std::vector<Vec2> pts = RangePoints(x, base, lo, hi, peaks, seed);
  const Color body = x.Tint(col);
  if (reflect) {
    std::vector<Vec2> mirrored;
    // Mirrors the outline at the water line: with waterTop 400 a peak at y 300 lands at 500. It is
    // then cut to the strip of water, because the mirrored outline also reaches above the line.
    for (const Vec2& p : pts) mirrored.push_back({p.x, 2 * waterTop - p.y});
    x.c.Fill(Intersect(Polygon(mirrored), Rect(0, waterTop, x.W, waterBottom - waterTop)),
             WithAlpha(Mix(body, x.L.mid, 0.25), 0.45));
  }
  x.c.Fill(Polygon(pts), Linear({0, base - hi}, Lighter(body, 0.12), {0, base}, body));
  // The light side of each peak, then the snow caps.
  for (size_t i = 2; i + 2 < pts.size(); ++i) {
    if (pts[i].y >= pts[i - 1].y || pts[i].y >= pts[i + 1].y) continue;
    const Vec2 p = pts[i], a = pts[i - 1], b = pts[i + 1];
    x.c.Fill(Polygon({p, b, {Lerp(p.x, b.x, 0.2), base}, {p.x, Lerp(p.y, base, 0.9)}}), WithAlpha(Darker(body, 0.25), 0.35));
    if (!snow) continue;
    // The snow reaches 28% of the way down each slope. Its lower edge runs back from right to left
    // through three points, moved up, down and up, for a ragged line.
    const double f = 0.28;
    const Vec2 l{Lerp(p.x, a.x, f), Lerp(p.y, a.y, f)}, rr{Lerp(p.x, b.x, f), Lerp(p.y, b.y, f)};
    std::vector<Vec2> cap{p, rr};
    for (int j = 3; j >= 1; --j) {
      const double u = j / 4.0;
      cap.push_back({Lerp(l.x, rr.x, u), Lerp(l.y, rr.y, u) + ((j % 2) ? -1 : 1) * x.U * 0.018});
    }
    cap.push_back(l);
    x.c.Fill(Polygon(cap), x.Tint(pal::kSnow));
  }
}

void Pine(Canvas& c, double x, double base, double h, Color col, bool snowy) {
  c.Fill(Rect(x - h * 0.04, base - h * 0.2, h * 0.08, h * 0.22), Darker(pal::kWood, 0.3));
  // Tiers are painted from the tip down and overlap: the first spans h to 0.51 h above the base,
  // the second starts at 0.76 h. Half-widths grow from 0.2 h to 0.36 h.
  for (int i = 0; i < 3; ++i) {
    const double top = base - h + i * h * 0.24, bottom = base - h * 0.15 - (2 - i) * h * 0.18;
    const double half = h * (0.2 + 0.08 * i);
    c.Fill(Polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}), col);
    c.Fill(Polygon({{x, top}, {x + half, bottom}, {x, bottom}}), WithAlpha(Darker(col, 0.3), 0.3));
    if (snowy)
      c.Fill(Polygon({{x, top}, {x + half * 0.4, Lerp(top, bottom, 0.4)}, {x, Lerp(top, bottom, 0.32)},
                      {x - half * 0.4, Lerp(top, bottom, 0.4)}}),
             pal::kSnow);
  }
}

void RoundTree(Canvas& c, double x, double base, double h, Color col) {
  c.Fill(Capsule({x, base}, {x, base - h * 0.55}, h * 0.05), Darker(pal::kWood, 0.15));
  const double r = h * 0.28;
  Shape crown = Union(Union(Circle(x, base - h * 0.7, r), Circle(x - r * 0.7, base - h * 0.55, r * 0.75)),
                      Circle(x + r * 0.7, base - h * 0.55, r * 0.78));
  c.Fill(crown, col);
  c.Fill(Intersect(Circle(x - r * 0.35, base - h * 0.8, r * 0.55), Circle(x, base - h * 0.7, r)),
         WithAlpha(Lighter(col, 0.35), 0.6), r * 0.2);
}

void Birds(Ctx& x, double y, int count) {
  Rng r(x.seed ^ 0xB12D);
  const Color col = x.L.Night() ? Hex(0x9A9AD0) : WithAlpha(pal::kInk, 0.75);
  for (int i = 0; i < count; ++i) {
    const double bx = r.Range(0.15, 0.85) * x.W + x.W * 0.02 * x.Wave(1, r.Uniform());
    const double by = y + r.Range(-0.05, 0.05) * x.H;
    // Position drifts once per loop and the wings beat twice, both whole numbers. The wing tips
    // rise (0.5 + flap) of a wing length above the body, 0.15 to 0.85, so they do not dip below
    // it.
    const double s = x.U * r.Range(0.018, 0.03), flap = 0.35 * x.Wave(2, r.Uniform());
    x.c.Fill(Capsule({bx - s, by - s * (0.5 + flap)}, {bx, by}, s * 0.12), col);
    x.c.Fill(Capsule({bx + s, by - s * (0.5 + flap)}, {bx, by}, s * 0.12), col);
  }
}

void Flower(Canvas& c, double x, double y, double r, Color petal, double sway) {
  // (x, y) is the centre of the bloom; the stem's foot is 5 r lower. `sway` moves the foot and
  // turns the petals while the bloom stays, so a caller that wants the foot on the ground has to
  // place y that much higher.
  c.Fill(Capsule({x, y}, {x + sway * r, y + r * 5}, r * 0.16), Hex(0x6FAE84));
  for (int i = 0; i < 6; ++i) {
    const double a = kTau * i / 6 + sway;
    c.Fill(Circle(x + r * 0.75 * Cos(a), y + r * 0.75 * Sin(a), r * 0.55), petal);
  }
  c.Fill(Circle(x, y, r * 0.45), pal::kMustard);
}

// Window panes with a view: sky and soft hills.
void WindowView(Ctx& x, double wx, double wy, double ww, double wh, bool grey) {
  Canvas& c = x.c;
  const Shape pane = RoundRect(wx, wy, ww, wh, x.U * 0.02);
  const Color top = grey ? Hex(0x8D97B8) : x.L.top, low = grey ? Hex(0xC2C6D8) : x.L.low;
  c.Fill(pane, Linear({0, wy}, top, {0, wy + wh}, low));
  const uint64_t s = x.seed;
  const double W = x.W;
  const Color hill = grey ? Hex(0x9AA6C0) : x.Tint(pal::kSage);
  // The hill is cut to the pane so that it keeps the rounded corners. Its curve takes the scene
  // seed and full width, so it is stable from frame to frame.
  c.Fill(Intersect(pane, Below(wx, wx + ww, wy + wh, [=](double xx) { return HillCurve(xx, wy + wh * 0.72, wh * 0.08, W, s); })),
         hill);
  if (!grey && !x.L.Night()) Cloud(c, wx + ww * 0.3, wy + wh * 0.25, ww * 0.12, WithAlpha(pal::kWhite, 0.9));
  if (x.L.Night()) c.Fill(Circle(wx + ww * 0.75, wy + wh * 0.22, ww * 0.06), Hex(0xFFF1C9));
}

void WindowFrame(Ctx& x, double wx, double wy, double ww, double wh, Color frame) {
  Canvas& c = x.c;
  const double b = x.U * 0.025;
  // A ring made by cutting the pane's own rectangle out of a larger one, so the view painted by
  // WindowView stays visible. Both need the same wx, wy, ww and wh, and this one comes second,
  // since its bars cross the glass.
  c.Fill(Subtract(RoundRect(wx - b, wy - b, ww + 2 * b, wh + 2 * b, x.U * 0.03), RoundRect(wx, wy, ww, wh, x.U * 0.02)),
         frame);
  c.Fill(Rect(wx + ww / 2 - b / 2, wy, b, wh), frame);
  c.Fill(Rect(wx, wy + wh * 0.45 - b / 2, ww, b), frame);
  c.Shadow(Rect(wx - b * 1.5, wy + wh + b * 0.5, ww + b * 3, b * 1.3), 0, b * 0.4, b * 0.6, 0.25);
  c.Fill(RoundRect(wx - b * 1.5, wy + wh + b * 0.5, ww + b * 3, b * 1.3, b * 0.4), Lighter(frame, 0.1));
}

void Steam(Ctx& x, double sx, double sy, double h) {
  for (int i = 0; i < 3; ++i) {
    // The three wisps are a third of a cycle apart. The phase only enters through the sine, so the
    // step from 1 back to 0 does not show.
    const double ph = Fract(x.t + i / 3.0);
    auto at = [&](double q) {
      return Vec2{sx + (i - 1) * h * 0.18 + h * 0.08 * Sin(kTau * (q * 1.2 + ph)), sy - q * h};
    };
    Shape wisp = Capsule(at(0), at(0.125), h * 0.03);
    // One shape from eight pieces: filled one by one, the half-clear pieces would show beads at
    // their joints.
    for (int j = 1; j < 8; ++j) wisp = Union(std::move(wisp), Capsule(at(j / 8.0), at((j + 1) / 8.0), h * 0.03));
    x.c.Fill(wisp, Linear({0, sy}, WithAlpha(pal::kWhite, 0.5), {0, sy - h}, WithAlpha(pal::kWhite, 0.0)), h * 0.02);
  }
}

Color AnimalColor(const Keywords& k, Color fallback) {
  // The first colour in this order wins, not the first in the text, so "white and black cat" is
  // painted black.
  if (k.Any({"black"})) return Hex(0x4A4458);
  if (k.Any({"white"})) return Hex(0xF4F0EC);
  if (k.Any({"grey", "gray", "silver"})) return Hex(0xA9A7B8);
  if (k.Any({"brown", "chocolate"})) return Hex(0x9A6A4E);
  if (k.Any({"ginger", "orange", "red"})) return Hex(0xF0A060);
  if (k.Any({"golden", "blonde", "yellow"})) return Hex(0xE8BE7A);
  return fallback;
}

void Room(Ctx& x, double floorY) {
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, Hex(0xE7DDF5), {0, floorY}, Hex(0xD8C8F0)));
  const double wx = W * 0.18, wy = H * 0.12, ww = W * 0.64, wh = H * 0.3;
  WindowView(x, wx, wy, ww, wh, false);
  WindowFrame(x, wx, wy, ww, wh, pal::kCream);
  // Curtains.
  for (int side = -1; side <= 1; side += 2) {
    const double cx = side < 0 ? wx - W * 0.04 : wx + ww + W * 0.04;
    x.c.Fill(RoundRect(cx - W * 0.07, wy - H * 0.04, W * 0.14, wh + H * 0.12, W * 0.05), Hex(0xF7A1C4));
    for (int f = 0; f < 3; ++f)
      x.c.Fill(Rect(cx - W * 0.05 + f * W * 0.04, wy - H * 0.03, W * 0.008, wh + H * 0.1), WithAlpha(Hex(0xE27FA6), 0.5));
  }
  x.c.Fill(Rect(0, floorY, W, H - floorY), Linear({0, floorY}, Hex(0xE0B48E), {0, H}, Hex(0xC98B62)));
  // Floor lines sit at (i / 6) squared of the floor's depth: 1/36, 4/36, 9/36 and on to 25/36. The
  // growing gaps make the boards seem to come nearer.
  for (int i = 1; i < 6; ++i)
    x.c.Fill(Rect(0, floorY + (H - floorY) * i / 6.0 * i / 6.0 * 1.0, W, x.U * 0.004), WithAlpha(Hex(0xB07A55), 0.5));
}

}  // namespace kit

namespace {

using namespace kit;

// ---------------------------------------------------------------------------------------------
// Scenes

void Hills(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.52;
  Sky(x, hz, 3);
  Hill(x, hz + H * 0.02, H * 0.04, Hex(0xB8C8E8), Hex(0xA6B8E0), x.seed + 1);
  // The house and the trees ask HillCurve for their ground with the same base, height and seed as
  // this hill. Change one and the others must follow, or they float. The small amounts added to
  // the result sink them into the grass.
  Hill(x, hz + H * 0.1, H * 0.05, pal::kSage, pal::kLeaf, x.seed + 2);
  Rng r(x.seed);
  // A little house on the middle hill.
  const double hx = W * r.Range(0.55, 0.72), hb = HillCurve(hx, hz + H * 0.1, H * 0.05, W, x.seed + 2) + H * 0.01;
  const double hs = x.U * 0.12;
  x.c.Fill(Rect(hx - hs * 0.5, hb - hs * 0.6, hs, hs * 0.6), x.Tint(pal::kCream));
  x.c.Fill(Polygon({{hx - hs * 0.62, hb - hs * 0.58}, {hx, hb - hs * 1.05}, {hx + hs * 0.62, hb - hs * 0.58}}),
           x.Tint(pal::kCoral));
  x.c.Fill(RoundRect(hx - hs * 0.1, hb - hs * 0.35, hs * 0.2, hs * 0.35, hs * 0.05), x.Tint(pal::kWood));
  x.c.Fill(Rect(hx + hs * 0.18, hb - hs * 0.45, hs * 0.16, hs * 0.14), x.L.Night() ? pal::kMustard : x.Tint(pal::kSky));
  for (int i = 0; i < 3; ++i) {
    const double tx = W * r.Range(0.05, 0.45);
    RoundTree(x.c, tx, HillCurve(tx, hz + H * 0.1, H * 0.05, W, x.seed + 2) + H * 0.02, x.U * r.Range(0.14, 0.22),
              x.Tint(pal::kLeaf));
  }
  // Painted after the house and trees, so its crest covers the ground in front of them; path and
  // flowers lie on it in turn.
  Hill(x, hz + H * 0.25, H * 0.05, Hex(0x9FD3A8), Hex(0x7FB59A), x.seed + 3);
  // A winding path.
  const double pb = H;
  // Below fills under a curve, so the path is drawn as one hump: `d` is the distance from the
  // middle line in half-widths. At d = 0 the edge is at the path's top, at d = 1 it has dropped to
  // the bottom of the frame, and further out the height 1e9 leaves nothing to fill.
  x.c.Fill(Below(0, W, pb, [=](double xx) {
             const double mid = W * 0.45 + W * 0.08 * Sin(kTau * xx / W);
             const double d = std::fabs(xx - mid) / (W * 0.16);
             return d > 1 ? 1e9 : hz + H * 0.3 + (pb - hz - H * 0.3) * d * d;
           }),
           x.Tint(pal::kSand));
  // A generator of its own, so that adding a tree or changing the house does not move the flowers.
  Rng fr(x.seed ^ 0xF10);
  for (int i = 0; i < 26; ++i) {
    const double fx = fr.Range(0, W), fy = fr.Range(hz + H * 0.3, H * 0.98);
    Flower(x.c, fx, fy, x.U * fr.Range(0.008, 0.014), x.Tint(pal::kAccents[fr.Int(0, 7)]), 0.2 * x.Wave(1, fr.Uniform()));
  }
  Birds(x, hz * 0.45, x.L.Night() ? 0 : 3);
}

void Lake(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.5, wb = H * 0.8;
  Sky(x, hz, 3);
  // Both ranges are given the water's top and bottom and paint their reflections along with the
  // peaks. This has to happen before the water, which is laid over the reflections as a tint: 0.55
  // opaque at the horizon, 0.95 near the shore, so they fade towards the viewer.
  Mountains(x, hz, H * 0.16, H * 0.3, 3, Hex(0xA9A6DA), true, x.seed + 1, true, hz, wb);
  Mountains(x, hz, H * 0.07, H * 0.14, 5, Hex(0x8DB3C9), false, x.seed + 2, true, hz, wb);
  // Water: the sky again, darker and bluer, with shimmering streaks.
  x.c.Fill(Rect(0, hz, W, H - hz), Linear({0, hz}, WithAlpha(Mix(x.L.low, pal::kSkyDeep, 0.45), 0.55), {0, wb},
                                          WithAlpha(x.Tint(pal::kSkyDeep), 0.95)));
  Rng r(x.seed ^ 0x1A4E);
  for (int i = 0; i < 38; ++i) {
    const double y = r.Range(hz + 4, wb), len = W * r.Range(0.03, 0.12) * (0.5 + (y - hz) / (wb - hz));
    const double px = r.Range(0, W) + W * 0.025 * x.Wave(1, r.Uniform());
    x.c.Fill(Capsule({px - len / 2, y}, {px + len / 2, y}, x.U * 0.0025), WithAlpha(pal::kWhite, 0.35));
  }
  // Pines along the far shore.
  for (int i = 0; i < 22; ++i) {
    const double px = r.Range(0, W), h = x.U * r.Range(0.05, 0.09);
    Pine(x.c, px, hz + 2, h, x.Tint(Hex(0x5E9C84)));
  }
  Hill(x, wb + H * 0.03, H * 0.03, Hex(0x9FD3A8), Hex(0x6FA88A), x.seed + 5);
  // A wooden jetty.
  const double jx = W * 0.64;
  x.c.Fill(Polygon({{jx, wb - H * 0.015}, {jx + W * 0.06, wb - H * 0.015}, {jx + W * 0.16, H}, {jx - W * 0.06, H}}),
           x.Tint(pal::kWood));
  for (int i = 0; i < 2; ++i) Pine(x.c, W * (0.08 + 0.12 * i), H * 0.98, x.U * (0.32 - 0.07 * i), x.Tint(pal::kPine));
  Rng fr(x.seed ^ 0xF11);
  for (int i = 0; i < 14; ++i)
    Flower(x.c, fr.Range(0, W * 0.55), fr.Range(wb + H * 0.05, H * 0.97), x.U * 0.012, x.Tint(pal::kAccents[fr.Int(0, 7)]),
           0.2 * x.Wave(1, fr.Uniform()));
  Birds(x, hz * 0.5, x.L.Night() ? 0 : 3);
}

void MountainScene(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.62;
  Sky(x, hz, 2);
  Birds(x, H * 0.18, x.L.Night() ? 0 : 4);
  // Ranges go from far and tall to near and low, each with a lower base, and the cloud is painted
  // between the first two so that the next range passes in front of it.
  Mountains(x, hz, H * 0.28, H * 0.42, 3, Hex(0xB3ACDD), true, x.seed + 1);
  Cloud(x.c, W * 0.3 + W * 0.03 * x.Wave(1), hz - H * 0.12, x.U * 0.14, WithAlpha(x.Tint(pal::kWhite), 0.7));
  Mountains(x, hz + H * 0.08, H * 0.16, H * 0.26, 4, Hex(0x8FA8CF), true, x.seed + 2);
  Mountains(x, hz + H * 0.2, H * 0.1, H * 0.16, 5, Hex(0x76A59A), false, x.seed + 3);
  Hill(x, hz + H * 0.3, H * 0.03, Hex(0x8CC6A0), Hex(0x5E9C84), x.seed + 4);
  Rng r(x.seed ^ 0x9E);
  for (int i = 0; i < 9; ++i) {
    const double px = r.Range(0, W);
    Pine(x.c, px, HillCurve(px, hz + H * 0.3, H * 0.03, W, x.seed + 4) + H * 0.05, x.U * r.Range(0.12, 0.22),
         x.Tint(pal::kPine));
  }
}

void Beach(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.5, shore = H * 0.66;
  Sky(x, hz, 2, 0.62);
  const Color sea = x.Tint(Hex(0x6FC3D9)), deep = x.Tint(Hex(0x4F9FC4));
  x.c.Fill(Rect(0, hz, W, shore - hz + H * 0.05), Linear({0, hz}, Mix(deep, x.L.low, 0.3), {0, shore}, sea));
  // Sun glitter on the water.
  Rng r(x.seed ^ 0xBEAC);
  // The glitter has to lie under the light: 0.62 is the sunX passed to Sky above, and in warm
  // light the sun moves towards the middle.
  const double gx = x.L.Warm() ? W * 0.5 : W * 0.62;
  for (int i = 0; i < 30; ++i) {
    const double y = r.Range(hz + 3, shore - 6), spread = W * 0.06 * (1 + 2.5 * (y - hz) / (shore - hz));
    const double px = gx + r.Range(-spread, spread) + W * 0.015 * x.Wave(1, r.Uniform());
    const double len = W * r.Range(0.015, 0.05);
    x.c.Fill(Capsule({px - len, y}, {px + len, y}, x.U * 0.003), WithAlpha(pal::kCream, 0.55));
  }
  // Sand, the wet edge and the foam of the incoming wave.
  const double surge = H * 0.012 * x.Wave(1);
  // Sand, foam and wet sand are all offset from this one edge, so they move together with `surge`.
  // Y grows downwards: the foam covers -0.004 H to +0.018 H around it, the wet band 0.02 H to
  // 0.035 H below.
  auto edge = [=](double xx) { return shore + surge + H * 0.012 * Sin(kTau * (xx / W * 1.5 + 0.2)); };
  x.c.Fill(Below(-10, W + 10, H + 10, [=](double xx) { return edge(xx) + H * 0.012; }),
           Linear({0, shore}, x.Tint(Hex(0xF3D3A4)), {0, H}, x.Tint(Hex(0xF8E2BE))));
  // A band is built as what lies under the upper curve minus what lies under the lower one. The
  // sand is filled before, or it would cover the foam.
  x.c.Fill(Intersect(Below(-10, W + 10, H, [=](double xx) { return edge(xx) - H * 0.004; }),
                     Subtract(Rect(-10, 0, W + 20, H), Below(-10, W + 10, H + 10, [=](double xx) { return edge(xx) + H * 0.018; }))),
           WithAlpha(pal::kWhite, 0.85));
  x.c.Fill(Intersect(Below(-10, W + 10, H, [=](double xx) { return edge(xx) + H * 0.02; }),
                     Subtract(Rect(-10, 0, W + 20, H), Below(-10, W + 10, H + 10, [=](double xx) { return edge(xx) + H * 0.035; }))),
           WithAlpha(x.Tint(Hex(0xE2BE8E)), 0.5));
  // A palm tree leaning in from the left.
  const double bx = W * 0.12, by = H * 0.93, topx = W * 0.3, topy = H * 0.44;
  const double sway = x.U * 0.01 * x.Wave(1);
  for (int i = 0; i < 10; ++i) {
    const double u = i / 10.0, v = (i + 1) / 10.0;
    // The sine is zero at both ends, so the trunk bows to the left in the middle yet still meets
    // its foot and the crown. The sway enters by the top point alone and fades to nothing at the
    // foot.
    auto at = [&](double q) { return Vec2{Lerp(bx, topx + sway, q) - W * 0.05 * Sin(kPi * q), Lerp(by, topy, q)}; };
    x.c.Fill(Capsule(at(u), at(v), x.U * (0.028 - 0.012 * u)), x.Tint(i % 2 ? Hex(0xB98560) : Hex(0xA87552)));
  }
  // Leaves and coconuts hang from this point, which repeats the trunk's swaying end; without the
  // sway they would come loose from it.
  const Vec2 crown{topx + sway, topy};
  for (int i = 0; i < 7; ++i) {
    const double a = kPi * (1.05 + 0.9 * i / 6.0) + 0.05 * x.Wave(1, i * 0.1);
    const double len = x.U * 0.2;
    Shape leaf = Rotated(Ellipse(crown.x + len * 0.5, crown.y, len * 0.52, x.U * 0.035), crown.x, crown.y, a + kPi);
    x.c.Fill(leaf, x.Tint(i % 2 ? Hex(0x6FB38A) : Hex(0x5E9C7A)));
  }
  x.c.Fill(Circle(crown.x - x.U * 0.015, crown.y + x.U * 0.02, x.U * 0.022), x.Tint(Hex(0x8A5A3C)));
  x.c.Fill(Circle(crown.x + x.U * 0.02, crown.y + x.U * 0.025, x.U * 0.02), x.Tint(Hex(0x7A4E34)));
  // Umbrella and towel.
  const double ux = W * 0.72, uy = H * 0.74;
  x.c.Fill(Capsule({ux, uy}, {ux + W * 0.02, H * 0.88}, x.U * 0.006), x.Tint(pal::kCream));
  Shape dome = Intersect(Ellipse(ux, uy, W * 0.17, H * 0.06), HalfPlane({0, uy}, {0, -1}));
  x.c.Fill(dome, x.Tint(pal::kCoral));
  // Stripes start from one point above the dome and are cut to it. Their feet span -0.12 to -0.06,
  // -0.03 to 0.03 and 0.06 to 0.12 W from the pole.
  for (int i = 0; i < 3; ++i)
    x.c.Fill(Intersect(dome, Polygon({{ux, uy - H * 0.07}, {ux - W * (0.12 - 0.09 * i), uy}, {ux - W * (0.06 - 0.09 * i), uy}})),
             x.Tint(pal::kCream));
  x.c.Fill(Rotated(RoundRect(W * 0.5, H * 0.86, W * 0.3, H * 0.06, x.U * 0.01), W * 0.65, H * 0.89, -0.12),
           x.Tint(pal::kLavender));
  x.c.Fill(Star(W * 0.4, H * 0.95, x.U * 0.035, x.U * 0.016, 5, 0.3), x.Tint(pal::kApricot));
  Birds(x, hz * 0.5, x.L.Night() ? 0 : 3);
}

void City(Ctx& x) {
  const double W = x.W, H = x.H, ground = H * 0.8;
  Sky(x, ground, 2, 0.78);
  Rng r(x.seed ^ 0xC17);
  // Layer 0 is the far row, paler and taller (0.3 to 0.55 H), so that it shows above the front
  // row, at most 0.42 H, painted after it.
  for (int layer = 0; layer < 2; ++layer) {
    double bx = -W * 0.05;
    const Color body = layer == 0 ? x.Tint(Hex(0xA8A4D4)) : x.Tint(Hex(0x7C78B0));
    // Ends because each building is at least 0.1 W wide. Houses are drawn 2 pixels narrower than
    // their step, which leaves a gap.
    while (bx < W) {
      const double bw = W * r.Range(0.1, 0.2), bh = H * (layer == 0 ? r.Range(0.3, 0.55) : r.Range(0.18, 0.42));
      const double top = ground - bh;
      x.c.Fill(Rect(bx, top, bw - 2, bh + 2), Linear({0, top}, Lighter(body, 0.06), {0, ground}, Darker(body, 0.06)));
      if (r.Chance(0.3)) x.c.Fill(Rect(bx + bw * 0.45, top - H * 0.05, x.U * 0.006, H * 0.05), body);
      if (r.Chance(0.25))
        x.c.Fill(Polygon({{bx, top}, {bx + bw / 2, top - bw * 0.35}, {bx + bw - 2, top}}), body);
      // Windows: a grid, some lit, a few switching on and off with the phase.
      const double ww = bw * 0.14, wh = H * 0.018, gx = bw * 0.22, gy = H * 0.04;
      for (double wy = top + gy * 0.7; wy < ground - gy; wy += gy)
        for (double wx = bx + bw * 0.12; wx + ww < bx + bw - bw * 0.08; wx += gx) {
          // One draw decides the window for the whole loop: below 0.15 by day or 0.45 at night it
          // is lit, above 0.93 it switches with the phase, and `roll` itself sets when. Drawing
          // the number for every window, lit or not, keeps the sequence and thereby the buildings
          // the same in each frame.
          const double roll = r.Uniform();
          bool lit = roll < (x.L.Night() ? 0.45 : 0.15);
          if (roll > 0.93) lit = x.Wave(1, roll * 7) > 0;
          const Color on = layer == 0 ? Hex(0xFFE6A8, 0.8) : Hex(0xFFD66B);
          const Color off = WithAlpha(x.L.Night() ? Hex(0x3A3D70) : Lighter(body, 0.25), 0.8);
          x.c.Fill(Rect(wx, wy, ww, wh), lit ? on : off);
        }
      bx += bw;
    }
  }
  // Street, lamps and a glow on the pavement.
  x.c.Fill(Rect(0, ground, W, H - ground), Linear({0, ground}, x.Tint(Hex(0x6A6790)), {0, H}, x.Tint(Hex(0x4E4B78))));
  x.c.Fill(Rect(0, ground + (H - ground) * 0.45, W, x.U * 0.008), WithAlpha(pal::kCream, 0.4));
  for (int i = 0; i < 3; ++i) {
    const double lx = W * (0.18 + 0.32 * i);
    x.c.Fill(Capsule({lx, ground + H * 0.02}, {lx, ground - H * 0.12}, x.U * 0.007), Hex(0x3D3A66));
    x.c.Fill(Capsule({lx, ground - H * 0.12}, {lx + W * 0.04, ground - H * 0.12}, x.U * 0.007), Hex(0x3D3A66));
    const double glow = x.L.Night() || x.L.Warm() ? 1.0 : 0.3;
    x.c.Fill(Circle(lx + W * 0.04, ground - H * 0.11, x.U * 0.07), WithAlpha(pal::kMustard, 0.25 * glow), x.U * 0.05);
    x.c.Fill(Circle(lx + W * 0.04, ground - H * 0.11, x.U * 0.012), Hex(0xFFF0C0));
    x.c.Fill(Ellipse(lx + W * 0.04, ground + H * 0.03, W * 0.08, H * 0.012), WithAlpha(pal::kMustard, 0.18 * glow), x.U * 0.02);
  }
}

void Cake(Ctx& x) {
  const double W = x.W, H = x.H, table = H * 0.66;
  x.c.FillAll(Linear({0, 0}, Hex(0xFFE3D0), {0, table}, Hex(0xFFD0C0)));
  // Bunting across the top.
  const double by = H * 0.12;
  // Height of the string at xx: 0.12 H at the sides and 0.18 H in the middle. The flags use the
  // same function, so they hang from the string wherever it is.
  auto rope = [&](double xx) { return by + H * 0.06 * Sin(kPi * xx / W); };
  for (int i = 0; i < 24; ++i)
    x.c.Fill(Capsule({W * i / 24.0, rope(W * i / 24.0)}, {W * (i + 1) / 24.0, rope(W * (i + 1) / 24.0)}, x.U * 0.003),
             Hex(0xB07A6A));
  for (int i = 0; i < 8; ++i) {
    const double fx = W * (i + 0.5) / 8, fy = rope(fx);
    const double sw = 0.06 * x.Wave(1, i * 0.13);
    x.c.Fill(Rotated(Polygon({{fx - W * 0.04, fy}, {fx + W * 0.04, fy}, {fx, fy + H * 0.07}}), fx, fy, sw),
             pal::kAccents[i % pal::kAccentCount]);
  }
  // Balloons.
  Rng r(x.seed ^ 0xBA11);
  for (int i = 0; i < 3; ++i) {
    const double bx = W * (i == 0 ? 0.15 : (i == 1 ? 0.85 : 0.75)), byy = H * (0.3 + 0.08 * i) + H * 0.01 * x.Wave(1, i * 0.3);
    const double rx = x.U * 0.09, ry = x.U * 0.11;
    const Color col = pal::kAccents[(i * 3 + 1) % pal::kAccentCount];
    for (int j = 0; j < 8; ++j) {
      const double u = j / 8.0, v = (j + 1) / 8.0;
      auto at = [&](double q) { return Vec2{bx + x.U * 0.02 * Sin(kTau * (q + x.t)), byy + ry + q * H * 0.3}; };
      x.c.Fill(Capsule(at(u), at(v), x.U * 0.002), Hex(0xB07A6A));
    }
    x.c.Fill(Ellipse(bx, byy, rx, ry), col);
    x.c.Fill(Polygon({{bx, byy + ry - 2}, {bx + x.U * 0.015, byy + ry + x.U * 0.02}, {bx - x.U * 0.015, byy + ry + x.U * 0.02}}), col);
    x.c.Fill(Ellipse(bx - rx * 0.35, byy - ry * 0.4, rx * 0.2, ry * 0.3), WithAlpha(pal::kWhite, 0.5), rx * 0.08);
  }
  // Table.
  x.c.Fill(Rect(0, table, W, H - table), Linear({0, table}, pal::kLilac, {0, H}, pal::kLavender));
  x.c.Fill(Rect(0, table, W, H * 0.012), WithAlpha(pal::kWhite, 0.5));
  // Plate and a two-tier cake.
  const double cx = W * 0.5, base = table + H * 0.13;
  x.c.Shadow(Ellipse(cx, base, W * 0.44, H * 0.04), 0, H * 0.01, x.U * 0.02, 0.2);
  x.c.Fill(Ellipse(cx, base, W * 0.44, H * 0.04), pal::kWhite);
  // Paints one tier with its bottom at `bottom`: side, top, drips, sprinkles. The lower tier must
  // be painted first. It goes up to base - 0.145 H, and the upper one starts at base - 0.15 H on
  // its icing and ends at base - 0.26 H, where the candles stand.
  auto tier = [&](double bottom, double half, double height, Color body, Color icing) {
    const double ry = half * 0.22;
    x.c.Fill(Union(Rect(cx - half, bottom - height, half * 2, height), Ellipse(cx, bottom, half, ry)),
             Linear({cx - half, 0}, Lighter(body, 0.1), {cx + half, 0}, Darker(body, 0.08)));
    x.c.Fill(Ellipse(cx, bottom - height, half, ry), icing);
    // Seeded from the width, so that the two tiers differ while each keeps its drips and sprinkles
    // from frame to frame.
    Rng dr(uint64_t(half * 1000));
    for (int i = 0; i < 9; ++i) {
      const double dx = cx - half * 0.9 + half * 1.8 * i / 8.0;
      // The front rim of the top ellipse at dx, where the icing starts to run. The outermost drips
      // are at 0.9 half, giving sqrt(1 - 0.81) = 0.44 of ry; max keeps the root defined if the
      // range is widened.
      const double edge = bottom - height + ry * std::sqrt(std::max(0.0, 1 - (dx - cx) * (dx - cx) / (half * half)));
      x.c.Fill(Capsule({dx, edge - 2}, {dx, edge + height * dr.Range(0.12, 0.35)}, half * 0.07), icing);
    }
    for (int i = 0; i < 14; ++i) {
      const double sx = cx + dr.Range(-0.85, 0.85) * half, sy = bottom - height * dr.Range(0.1, 0.45);
      const double a = dr.Range(0, kPi);
      x.c.Fill(Capsule({sx - Cos(a) * 4, sy - Sin(a) * 4}, {sx + Cos(a) * 4, sy + Sin(a) * 4}, x.U * 0.004),
               pal::kAccents[dr.Int(0, 7)]);
    }
  };
  tier(base - H * 0.005, W * 0.36, H * 0.14, Hex(0xF7A1C4), pal::kCream);
  tier(base - H * 0.15, W * 0.24, H * 0.11, Hex(0xFFD3A5), Hex(0xFFF8EE));
  // Candles with flickering flames.
  const double top = base - H * 0.26;
  for (int i = 0; i < 5; ++i) {
    const double px = cx + W * 0.14 * (i - 2) / 2.0, py = top + H * 0.012 * std::fabs(i - 2.0) / 2.0;
    const double ch = H * 0.06;
    x.c.Fill(RoundRect(px - x.U * 0.011, py - ch, x.U * 0.022, ch, x.U * 0.004), pal::kAccents[(i * 2 + 1) % 8]);
    for (int s = 0; s < 3; ++s)
      x.c.Fill(Intersect(RoundRect(px - x.U * 0.011, py - ch, x.U * 0.022, ch, x.U * 0.004),
                         Rotated(Rect(px - x.U * 0.03, py - ch * (0.25 + 0.3 * s), x.U * 0.06, ch * 0.08), px, py - ch * (0.25 + 0.3 * s), -0.5)),
               WithAlpha(pal::kWhite, 0.6));
    // Two and five whole cycles added up look irregular but still close with the loop. The factor
    // stays between 0.8 and 1.2; the flame's centre and tip both use it, so it stretches upwards
    // from the wick.
    const double flick = 1 + 0.14 * x.Wave(2, i * 0.37) + 0.06 * x.Wave(5, i * 0.11);
    const double lean = x.U * 0.004 * x.Wave(3, i * 0.2);
    const double fy = py - ch - x.U * 0.025 * flick, fr = x.U * 0.013;
    x.c.Fill(Circle(px, fy, fr * 5), WithAlpha(pal::kMustard, 0.22), fr * 4);
    x.c.Fill(Union(Circle(px, fy, fr), Polygon({{px - fr * 0.95, fy + fr * 0.3 - fr}, {px + lean, fy - fr * 2.6 * flick}, {px + fr * 0.95, fy + fr * 0.3 - fr}})),
             Hex(0xFFB347));
    x.c.Fill(Circle(px, fy + fr * 0.1, fr * 0.55), Hex(0xFFF1B0));
  }
  Rng cr(x.seed ^ 0xC0FE);
  for (int i = 0; i < 30; ++i) {
    const double px = cr.Range(0, W), py = cr.Range(table + H * 0.02, H);
    const double a = cr.Range(0, kPi);
    x.c.Fill(Rotated(Rect(px, py, x.U * 0.018, x.U * 0.008), px, py, a), pal::kAccents[cr.Int(0, 7)]);
  }
}

void Cat(Ctx& x) {
  const double W = x.W, H = x.H, floorY = H * 0.62;
  Room(x, floorY);
  const double cx = W * 0.46, cy = H * 0.7, s = x.U * 0.72;
  x.c.Fill(Ellipse(cx, cy + s * 0.34, W * 0.46, H * 0.07), Hex(0x9EE6CF));
  x.c.Fill(Ellipse(cx, cy + s * 0.34, W * 0.37, H * 0.052), Hex(0x8AD8BF));
  const Color fur = AnimalColor(x.k, Hex(0xF0A060)), dark = Darker(fur, 0.2), light = Lighter(fur, 0.45);
  // Tail: a chain of round segments curling up, swaying with the phase.
  const double swing = 0.35 * x.Wave(1);
  Vec2 p{cx + s * 0.28, cy + s * 0.28};
  double a = -0.2;
  // Each segment starts where the last one ended and turns a little further, so a small change
  // adds up: swing adds at most 0.021 per step, about 0.29 radians over the 14 steps. The root
  // hardly moves while the tip sways. The last three segments are dark.
  for (int i = 0; i < 14; ++i) {
    a -= 0.16 + swing * 0.06;
    const Vec2 q{p.x + Cos(a) * s * 0.045, p.y + Sin(a) * s * 0.045};
    x.c.Fill(Capsule(p, q, s * 0.045), i > 10 ? dark : fur);
    p = q;
  }
  // Body and chest.
  x.c.Shadow(Ellipse(cx, cy + s * 0.3, s * 0.38, s * 0.07), 0, 0, s * 0.05, 0.25);
  x.c.Fill(Ellipse(cx, cy + s * 0.05, s * 0.3, s * 0.32), fur);
  x.c.Fill(Ellipse(cx, cy + s * 0.08, s * 0.16, s * 0.24), light);
  for (int side = -1; side <= 1; side += 2) x.c.Fill(Ellipse(cx + side * s * 0.12, cy + s * 0.33, s * 0.09, s * 0.05), light);
  // Head.
  const double hx = cx, hy = cy - s * 0.34;
  for (int side = -1; side <= 1; side += 2) {
    x.c.Fill(Polygon({{hx + side * s * 0.24, hy - s * 0.02}, {hx + side * s * 0.2, hy - s * 0.3}, {hx + side * s * 0.04, hy - s * 0.14}}), fur);
    x.c.Fill(Polygon({{hx + side * s * 0.2, hy - s * 0.06}, {hx + side * s * 0.185, hy - s * 0.24}, {hx + side * s * 0.09, hy - s * 0.14}}), pal::kRose);
  }
  x.c.Fill(Ellipse(hx, hy, s * 0.25, s * 0.21), fur);
  for (int i = -1; i <= 1; ++i)
    x.c.Fill(Capsule({hx + i * s * 0.05, hy - s * 0.2}, {hx + i * s * 0.04, hy - s * 0.12}, s * 0.018), dark);
  x.c.Fill(Ellipse(hx, hy + s * 0.08, s * 0.12, s * 0.08), light);
  // Set by DrawScene for a single frame of a video. Closed eyes are the lower halves of two rings;
  // open ones are built from iris, slit and glint.
  const double blink = x.blink ? 1.0 : 0.0;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = hx + side * s * 0.1, ey = hy - s * 0.01;
    if (blink > 0.5) {
      x.c.Fill(Intersect(Ring(ex, ey - s * 0.02, s * 0.035, s * 0.008), HalfPlane({0, ey - s * 0.02}, {0, 1})), pal::kInk);
    } else {
      x.c.Fill(Ellipse(ex, ey, s * 0.04, s * 0.045), Hex(0x9BCB6A));
      x.c.Fill(Ellipse(ex, ey, s * 0.012, s * 0.038), pal::kInk);
      x.c.Fill(Circle(ex + s * 0.012, ey - s * 0.015, s * 0.008), pal::kWhite);
    }
  }
  x.c.Fill(Polygon({{hx - s * 0.025, hy + s * 0.05}, {hx + s * 0.025, hy + s * 0.05}, {hx, hy + s * 0.08}}), pal::kBerry);
  for (int side = -1; side <= 1; side += 2) {
    x.c.Fill(Intersect(Ring(hx + side * s * 0.025, hy + s * 0.085, s * 0.025, s * 0.005), HalfPlane({0, hy + s * 0.09}, {0, 1})), pal::kInk);
    for (int w = 0; w < 2; ++w)
      x.c.Fill(Capsule({hx + side * s * 0.1, hy + s * (0.07 + 0.03 * w)}, {hx + side * s * 0.3, hy + s * (0.04 + 0.07 * w)}, s * 0.004),
               WithAlpha(pal::kInk, 0.6));
  }
  // A ball of yarn.
  const double yx = W * 0.84, yy = H * 0.9, yr = x.U * 0.06;
  x.c.Fill(Capsule({yx - yr, yy + yr * 0.6}, {cx + s * 0.2, H * 0.9}, x.U * 0.003), pal::kBerry);
  x.c.Fill(Circle(yx, yy, yr), pal::kBerry);
  for (int i = 0; i < 4; ++i)
    x.c.Fill(Intersect(Circle(yx, yy, yr), Ring(yx - yr * (0.8 - 0.25 * i), yy - yr * 0.4, yr * 0.9, yr * 0.05)),
             WithAlpha(Lighter(pal::kBerry, 0.3), 0.8));
}

void Park(Ctx& x, double ground) {
  const double W = x.W, H = x.H;
  Sky(x, ground, 3);
  Hill(x, ground - H * 0.02, H * 0.03, Hex(0xB5D8B0), Hex(0xA0CBA0), x.seed + 7);
  Rng r(x.seed ^ 0x9A2C);
  for (int i = 0; i < 5; ++i) {
    const double tx = W * (0.1 + 0.2 * i + r.Range(-0.05, 0.05));
    RoundTree(x.c, tx, ground + H * 0.01, x.U * r.Range(0.22, 0.32), x.Tint(i % 2 ? pal::kLeaf : Hex(0x8CC6A0)));
  }
  x.c.Fill(Rect(0, ground, W, H - ground), Linear({0, ground}, x.Tint(Hex(0xA6D99A)), {0, H}, x.Tint(Hex(0x86C07F))));
  for (int i = 0; i < 60; ++i) {
    const double gx = r.Range(0, W), gy = r.Range(ground + H * 0.02, H);
    // Blades in front are taller: the factor runs from about 0.5 at the ground line to 1.5 at the
    // lower edge. Only the tip moves, so the grass bends in place.
    const double h = x.U * 0.02 * (0.5 + (gy - ground) / (H - ground));
    x.c.Fill(Capsule({gx, gy}, {gx + h * 0.3 * x.Wave(1, r.Uniform()), gy - h}, x.U * 0.003), x.Tint(Hex(0x6FAE6E)));
  }
}

void Dog(Ctx& x) {
  const double W = x.W, H = x.H;
  Park(x, H * 0.58);
  const double cx = W * 0.52, cy = H * 0.74, s = x.U * 0.7;
  const Color fur = AnimalColor(x.k, Hex(0xE8BE7A)), dark = Darker(fur, 0.3), light = Lighter(fur, 0.5);
  x.c.Shadow(Ellipse(cx, cy + s * 0.3, s * 0.4, s * 0.06), 0, 0, s * 0.05, 0.25);
  // Wagging tail.
  const double wag = 0.6 * x.Wave(2);
  const Vec2 tb{cx + s * 0.26, cy + s * 0.18};
  x.c.Fill(Capsule(tb, {tb.x + Cos(-1.0 + wag) * s * 0.22, tb.y + Sin(-1.0 + wag) * s * 0.22}, s * 0.04), fur);
  x.c.Fill(Ellipse(cx, cy + s * 0.08, s * 0.3, s * 0.26), fur);
  x.c.Fill(Ellipse(cx, cy + s * 0.02, s * 0.15, s * 0.2), light);
  for (int side = -1; side <= 1; side += 2)
    x.c.Fill(RoundRect(cx + side * s * 0.12 - s * 0.06, cy + s * 0.1, s * 0.12, s * 0.22, s * 0.05), fur);
  for (int side = -1; side <= 1; side += 2)
    x.c.Fill(Ellipse(cx + side * s * 0.12, cy + s * 0.31, s * 0.08, s * 0.045), light);
  // Collar with a tag.
  x.c.Fill(Capsule({cx - s * 0.15, cy - s * 0.14}, {cx + s * 0.15, cy - s * 0.14}, s * 0.03), pal::kCoral);
  x.c.Fill(Circle(cx, cy - s * 0.09, s * 0.03), pal::kMustard);
  // Head, ears, face.
  const double hx = cx, hy = cy - s * 0.36;
  // Same rhythm as the tail but a quarter of a cycle ahead, so ears and tail do not stop at the
  // same moment. Multiplying by `side` below mirrors the swing.
  const double earSwing = 0.12 * x.Wave(2, 0.25);
  for (int side = -1; side <= 1; side += 2)
    x.c.Fill(Rotated(Ellipse(hx + side * s * 0.2, hy + s * 0.04, s * 0.08, s * 0.17), hx + side * s * 0.2, hy - s * 0.1,
                     side * (0.3 + earSwing)),
             dark);
  x.c.Fill(Ellipse(hx, hy, s * 0.22, s * 0.2), fur);
  x.c.Fill(Ellipse(hx, hy + s * 0.09, s * 0.13, s * 0.09), light);
  for (int side = -1; side <= 1; side += 2) {
    x.c.Fill(Circle(hx + side * s * 0.085, hy - s * 0.03, s * 0.028), pal::kInk);
    x.c.Fill(Circle(hx + side * s * 0.085 + s * 0.01, hy - s * 0.04, s * 0.009), pal::kWhite);
  }
  x.c.Fill(Ellipse(hx, hy + s * 0.05, s * 0.045, s * 0.032), pal::kInk);
  x.c.Fill(Ellipse(hx, hy + s * 0.16 + s * 0.01 * x.Wave(2), s * 0.035, s * 0.05), pal::kBerry);
  x.c.Fill(Intersect(Ring(hx, hy + s * 0.08, s * 0.05, s * 0.007), HalfPlane({0, hy + s * 0.1}, {0, 1})), pal::kInk);
  // A ball.
  const double bx = W * 0.15, byy = H * 0.92;
  x.c.Fill(Circle(bx, byy, x.U * 0.045), Hex(0xD8E66A));
  x.c.Fill(Intersect(Circle(bx, byy, x.U * 0.045), Ring(bx - x.U * 0.05, byy, x.U * 0.045, x.U * 0.006)), pal::kWhite);
}

// A performer on stage: pose from the beat (arms up, mic, pointing...).
void Performer(Ctx& x, double cx, double feet, double s, double beat) {
  struct Pose {
    double lUpper, lFore, rUpper, rFore, lean;
  };
  static const Pose kPoses[] = {{0.3, 0.6, -2.3, -0.6, 0.0}, {2.7, 0.2, -2.7, -0.2, 0.0}, {0.4, 1.8, -2.9, 0.0, -0.08},
                                {2.2, 0.6, -0.5, -1.9, 0.06}, {2.9, 0.1, -1.2, -1.2, 0.0}};
  const int n = 5;
  // The whole part of the beat picks the pose and the rest blends into the next: 2.5 lies halfway
  // between poses 2 and 3. After pose 4 it goes back to 0, and the double remainder keeps the
  // index in range for a negative beat too (-1 gives 4).
  const int k0 = int(std::floor(beat));
  const double f = SmoothStep(0, 1, beat - k0);
  const Pose& a = kPoses[((k0 % n) + n) % n];
  const Pose& b = kPoses[(((k0 + 1) % n) + n) % n];
  auto L = [&](double p, double q) { return Lerp(p, q, f); };
  const Pose p{L(a.lUpper, b.lUpper), L(a.lFore, b.lFore), L(a.rUpper, b.rUpper), L(a.rFore, b.rFore), L(a.lean, b.lean)};
  const Color outfit = Hex(0xFF8C7A), pants = Hex(0x3D3551), skin = Hex(0xF6CFAE), hair = Hex(0xB9A7E8);
  const double hip = feet - s * 0.45, shoulder = hip - s * 0.35;
  // Only shoulders and head follow the lean; hips and feet stay at cx, so the body bends instead
  // of sliding.
  const double sx = cx + p.lean * s;
  // Legs.
  x.c.Fill(Capsule({cx - s * 0.07, hip}, {cx - s * 0.12, feet}, s * 0.05), pants);
  x.c.Fill(Capsule({cx + s * 0.07, hip}, {cx + s * 0.1, feet}, s * 0.05), pants);
  x.c.Fill(Ellipse(cx - s * 0.15, feet, s * 0.07, s * 0.03), pal::kCream);
  x.c.Fill(Ellipse(cx + s * 0.13, feet, s * 0.07, s * 0.03), pal::kCream);
  // Arms: angles measured from straight down, positive to the performer's left (screen right).
  auto arm = [&](double side, double upper, double fore) {
    // The elbow follows from the shoulder and the hand from the elbow. `fore` is relative to the
    // upper arm, so raising the arm carries the forearm along. With angle 0 the sine is 0 and the
    // cosine 1, which is straight down; 2.7 gives a cosine of -0.9, which is up. The hand is
    // returned for the microphone.
    const Vec2 sh{sx + side * s * 0.12, shoulder + s * 0.04};
    const Vec2 el{sh.x + Sin(upper) * s * 0.17, sh.y + Cos(upper) * s * 0.17};
    const Vec2 ha{el.x + Sin(upper + fore) * s * 0.15, el.y + Cos(upper + fore) * s * 0.15};
    x.c.Fill(Capsule(sh, el, s * 0.04), outfit);
    x.c.Fill(Capsule(el, ha, s * 0.035), skin);
    x.c.Fill(Circle(ha.x, ha.y, s * 0.04), skin);
    return ha;
  };
  arm(1, p.lUpper, p.lFore);
  // Torso and head.
  x.c.Fill(Polygon({{sx - s * 0.14, shoulder}, {sx + s * 0.14, shoulder}, {cx + s * 0.11, hip + s * 0.02}, {cx - s * 0.11, hip + s * 0.02}}), outfit);
  x.c.Fill(RoundRect(sx - s * 0.15, shoulder - s * 0.02, s * 0.3, s * 0.12, s * 0.05), outfit);
  x.c.Fill(Rect(cx - s * 0.11, hip - s * 0.03, s * 0.22, s * 0.05), Darker(outfit, 0.3));
  const double hx = sx + p.lean * s * 0.5, hy = shoulder - s * 0.13;
  x.c.Fill(Ellipse(hx, hy + s * 0.02, s * 0.12, s * 0.14), hair);
  x.c.Fill(Ellipse(hx, hy, s * 0.085, s * 0.1), skin);
  x.c.Fill(Subtract(Ellipse(hx, hy - s * 0.02, s * 0.1, s * 0.11), Ellipse(hx + s * 0.03, hy + s * 0.05, s * 0.09, s * 0.1)), hair);
  // The microphone arm comes after the torso and head so that it passes in front of them; the left
  // arm was painted before and stays behind.
  const Vec2 hand = arm(-1, p.rUpper, p.rFore);
  // Microphone in the right hand.
  x.c.Fill(Capsule({hand.x, hand.y}, {hand.x + s * 0.03, hand.y - s * 0.08}, s * 0.014), pal::kInk);
  x.c.Fill(Circle(hand.x + s * 0.035, hand.y - s * 0.09, s * 0.028), Hex(0x8C8FA8));
}

void Concert(Ctx& x) {
  const double W = x.W, H = x.H, stage = H * 0.62;
  // Stage effects follow the beat, small motions follow the phase. Outside live streams the beat
  // is 0, so the key stays 0 and the screen colour, pose and crowd hold still while beams,
  // confetti and pulse go on.
  const int key = int(std::floor(x.beat));
  const double f = x.beat - key;
  x.c.FillAll(Linear({0, 0}, Hex(0x1A1640), {0, stage}, Hex(0x3B2A6B)));
  // The big screen behind the band shows a shape that changes with each key frame.
  const Color screenColors[] = {pal::kRose, pal::kLavender, pal::kMint, pal::kApricot, pal::kSky};
  const Color scr = Mix(screenColors[key % 5], screenColors[(key + 1) % 5], f);
  const Shape screen = RoundRect(W * 0.14, H * 0.16, W * 0.72, H * 0.3, x.U * 0.03);
  x.c.Fill(Grown(screen, x.U * 0.03), WithAlpha(scr, 0.25), x.U * 0.04);
  x.c.Fill(screen, Linear({0, H * 0.16}, Darker(scr, 0.25), {0, H * 0.46}, Darker(scr, 0.55)));
  const double pulse = 1 + 0.06 * x.Wave(2);
  if (key % 2 == 0)
    x.c.Fill(Heart(W * 0.5, H * 0.31, x.U * 0.3 * pulse), WithAlpha(Lighter(scr, 0.3), 0.85));
  else
    x.c.Fill(Star(W * 0.5, H * 0.315, x.U * 0.17 * pulse, x.U * 0.075 * pulse, 5, 0.1 * f), WithAlpha(Lighter(scr, 0.3), 0.85));
  // Truss and sweeping beams.
  x.c.Fill(Rect(0, H * 0.06, W, x.U * 0.025), Hex(0x56508A));
  const Color beamColors[] = {pal::kRose, pal::kMustard, pal::kMint, pal::kLavender, pal::kSky, pal::kCoral};
  for (int i = 0; i < 6; ++i) {
    const double lx = W * (0.08 + 0.168 * i), ly = H * 0.075;
    // One sweep takes four beats, or one loop of the phase. The start offset i * 0.17 fans the
    // beams out, and the constant leans the left three to the right and the others to the left.
    const double ang = 0.45 * Sin(kTau * (x.beat * 0.25 + x.t + i * 0.17)) + (i < 3 ? 0.15 : -0.15);
    const double len = H * 0.75, spread = 0.12;
    const Vec2 e1{lx + Sin(ang - spread) * len, ly + Cos(ang - spread) * len};
    const Vec2 e2{lx + Sin(ang + spread) * len, ly + Cos(ang + spread) * len};
    const Color bc = beamColors[(i + key) % 6];
    x.c.Fill(Polygon({{lx, ly}, e1, e2}), Linear({lx, ly}, WithAlpha(bc, 0.45), {lx, ly + len}, WithAlpha(bc, 0.0)), x.U * 0.01);
    x.c.Fill(Circle(lx, ly + x.U * 0.01, x.U * 0.018), Lighter(bc, 0.4));
  }
  // Speakers and the stage floor.
  for (int side = -1; side <= 1; side += 2) {
    const double sx = W * 0.5 + side * W * 0.4;
    x.c.Fill(RoundRect(sx - W * 0.08, stage - H * 0.17, W * 0.16, H * 0.17, x.U * 0.015), Hex(0x2A2450));
    for (int j = 0; j < 2; ++j) {
      const double r = x.U * (0.035 + 0.002 * x.Wave(4, j * 0.5));
      x.c.Fill(Circle(sx, stage - H * (0.12 - 0.065 * j), r), Hex(0x171332));
      x.c.Fill(Ring(sx, stage - H * (0.12 - 0.065 * j), r, x.U * 0.004), Hex(0x5A528E));
    }
  }
  x.c.Fill(Polygon({{0, stage}, {W, stage}, {W, stage + H * 0.1}, {0, stage + H * 0.1}}),
           Linear({0, stage}, Hex(0x4A3A7A), {0, stage + H * 0.1}, Hex(0x2A2150)));
  x.c.Fill(Rect(0, stage, W, x.U * 0.006), WithAlpha(Lighter(scr, 0.3), 0.8));
  x.c.Fill(Ellipse(W * 0.5, stage + H * 0.01, W * 0.22, H * 0.02), WithAlpha(Lighter(scr, 0.5), 0.35), x.U * 0.02);
  Performer(x, W * 0.5, stage + H * 0.01, x.U * 0.55, x.beat);
  // Confetti drifting down.
  Rng cr(x.seed ^ 0xC0F);
  for (int i = 0; i < 40; ++i) {
    const double px = cr.Range(0, W) + W * 0.02 * x.Wave(1, cr.Uniform());
    // Adding a whole number of falls per loop and wrapping with Fract brings each piece back to
    // its start. The beat moves the pieces on between the frames of a stream.
    const double py = Fract(cr.Uniform() + x.t * cr.Int(1, 2) + x.beat * 0.13) * H * 0.75;
    const double a = cr.Range(0, kTau) + kTau * x.t;
    x.c.Fill(Rotated(Rect(px, py, x.U * 0.014, x.U * 0.007), px, py, a), pal::kAccents[cr.Int(0, 7)]);
  }
  // The crowd: heads, shoulders, hands and a few phone screens.
  Rng r(x.seed ^ 0xC20D);
  const Color crowd = Hex(0x181232), crowd2 = Hex(0x231A44);
  for (int row = 0; row < 3; ++row) {
    // Rows go from back to front: 7, 8 and 9 people, each row lower and larger than the last, the
    // front one darkest. Odd rows are shifted by about half a place so that heads fill the gaps.
    const double y = H * (0.8 + 0.07 * row);
    const int count = 7 + row;
    for (int i = 0; i < count; ++i) {
      const double px = W * (i + 0.5 + r.Range(-0.25, 0.25) + (row % 2) * 0.5) / count - W * 0.03 * (row % 2);
      const double hr = x.U * (0.04 + 0.008 * row);
      const Color col = row == 2 ? crowd : crowd2;
      // Nothing in these draws depends on time, so each person has hands up or down in all frames;
      // only `lift` moves, one cycle in two beats.
      const bool hands = r.Chance(0.45);
      const double lift = hands ? (0.5 + 0.5 * Sin(kTau * (x.beat * 0.5 + r.Uniform()))) : 0;
      if (hands) {
        const Vec2 hand{px + hr * 0.8, y - hr * (2.2 + 1.6 * lift)};
        x.c.Fill(Capsule({px + hr * 0.9, y + hr}, hand, hr * 0.36), col);
        x.c.Fill(Circle(hand.x, hand.y, hr * 0.45), col);
        if (r.Chance(0.35)) {
          x.c.Fill(RoundRect(hand.x - hr * 0.3, hand.y - hr * 0.9, hr * 0.6, hr * 0.95, hr * 0.1), Hex(0x8C8FC4));
          x.c.Fill(Circle(hand.x, hand.y - hr * 0.4, hr * 1.4), WithAlpha(pal::kLilac, 0.12), hr);
        }
      }
      x.c.Fill(Circle(px, y - hr * 0.2, hr), col);
      x.c.Fill(Ellipse(px, y + hr * 1.6, hr * 1.7, hr * 1.3), col);
    }
  }
}

void RainWindow(Ctx& x) {
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, Hex(0xB9AFD6), {0, H}, Hex(0xA79CC8)));
  const double wx = W * 0.1, wy = H * 0.06, ww = W * 0.8, wh = H * 0.68;
  const Shape pane = RoundRect(wx, wy, ww, wh, x.U * 0.02);
  const bool storm = x.k.Any({"storm", "thunder", "lightning"});
  // One flash per loop. Both limits are excluded: with ten frames only frame 5 (t = 0.5) is
  // bright.
  const bool flash = storm && x.t > 0.4 && x.t < 0.6;
  x.c.Fill(pane, Linear({0, wy}, flash ? Hex(0xD8DCF5) : Hex(0x7D88AE), {0, wy + wh}, Hex(0xB8BDD6)));
  // Blurred town beyond the glass.
  Rng r(x.seed ^ 0x4A1);
  for (double bx = wx; bx < wx + ww;) {
    const double bw = ww * r.Range(0.1, 0.18), bh = wh * r.Range(0.2, 0.45);
    x.c.Fill(Intersect(pane, Rect(bx, wy + wh - bh, bw - 3, bh)), WithAlpha(Hex(0x6F7AA0), 0.8), x.U * 0.006);
    for (int i = 0; i < 6; ++i)
      if (r.Chance(0.5))
        x.c.Fill(Intersect(pane, Circle(bx + r.Range(0.2, 0.8) * bw, wy + wh - bh * r.Range(0.2, 0.9), x.U * 0.008)),
                 WithAlpha(pal::kMustard, 0.55), x.U * 0.01);
    bx += bw;
  }
  // Falling rain beyond, drops running down the glass.
  for (int i = 0; i < 70; ++i) {
    const double px = wx + r.Range(0, ww), speed = double(r.Int(1, 2));
    // Rain falls a whole number of times per loop. The path is 0.05 H longer than the pane and
    // starts 0.03 H above it, so the jump back up happens almost wholly outside; cutting to `pane`
    // hides the overshoot.
    const double py = wy + Fract(r.Uniform() + x.t * speed) * (wh + H * 0.05) - H * 0.03;
    x.c.Fill(Intersect(pane, Capsule({px, py}, {px - x.U * 0.008, py + H * 0.035}, x.U * 0.0022)), WithAlpha(pal::kWhite, 0.45));
  }
  for (int i = 0; i < 40; ++i) {
    const double px = wx + r.Range(0.02, 0.98) * ww, py = wy + r.Range(0.02, 0.98) * wh, rr = x.U * r.Range(0.004, 0.011);
    x.c.Fill(Intersect(pane, Circle(px, py, rr)), WithAlpha(Hex(0xE8ECFA), 0.55));
    x.c.Fill(Intersect(pane, Circle(px - rr * 0.3, py - rr * 0.3, rr * 0.35)), WithAlpha(pal::kWhite, 0.8));
  }
  for (int i = 0; i < 9; ++i) {
    const double px = wx + r.Range(0.05, 0.95) * ww, rr = x.U * r.Range(0.008, 0.013);
    const double py = wy + Fract(r.Uniform() + x.t) * wh;
    x.c.Fill(Intersect(pane, Capsule({px, std::max(wy, py - H * 0.12)}, {px, py}, rr * 0.35)), WithAlpha(Hex(0xE8ECFA), 0.35));
    x.c.Fill(Intersect(pane, Ellipse(px, py, rr, rr * 1.2)), WithAlpha(Hex(0xEEF1FC), 0.7));
  }
  WindowFrame(x, wx, wy, ww, wh, pal::kCream);
  // Sill with a plant and a mug.
  const double sill = wy + wh + x.U * 0.06;
  x.c.Fill(Polygon({{W * 0.2, sill - H * 0.09}, {W * 0.3, sill - H * 0.09}, {W * 0.285, sill}, {W * 0.215, sill}}), pal::kCoral);
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + (i - 2) * 0.45 + 0.04 * x.Wave(1, i * 0.2);
    const Vec2 o{W * 0.25, sill - H * 0.09};
    x.c.Fill(Rotated(Ellipse(o.x, o.y - x.U * 0.09, x.U * 0.03, x.U * 0.09), o.x, o.y, a + kPi / 2), Hex(0x7FB59A));
  }
  const double mx = W * 0.68, my = sill;
  x.c.Fill(Ring(mx + x.U * 0.07, my - x.U * 0.07, x.U * 0.035, x.U * 0.012), pal::kMustard);
  x.c.Fill(RoundRect(mx - x.U * 0.07, my - x.U * 0.14, x.U * 0.14, x.U * 0.14, x.U * 0.03), pal::kMustard);
  x.c.Fill(Ellipse(mx, my - x.U * 0.14, x.U * 0.07, x.U * 0.015), Hex(0x8A5A3C));
  Steam(x, mx, my - x.U * 0.16, x.U * 0.18);
  x.c.Fill(Rect(0, sill + x.U * 0.03, W, H), Linear({0, sill}, Hex(0xA79CC8), {0, H}, Hex(0x9488BA)));
  // A folded blanket and a book on the bench below.
  const double bench = sill + H * 0.08;
  x.c.Fill(RoundRect(-W * 0.05, bench, W * 1.1, H, x.U * 0.04), Hex(0xF7A1C4));
  for (int i = 0; i < 5; ++i) x.c.Fill(Rect(0, bench + H * (0.03 + 0.035 * i), W, x.U * 0.008), WithAlpha(pal::kCream, 0.6));
  x.c.Fill(Rotated(RoundRect(W * 0.55, bench - H * 0.02, W * 0.28, H * 0.035, x.U * 0.008), W * 0.69, bench, -0.06), pal::kMint);
  x.c.Fill(Rotated(Rect(W * 0.56, bench - H * 0.012, W * 0.26, H * 0.01), W * 0.69, bench, -0.06), pal::kCream);
}

void Forest(Ctx& x) {
  const double W = x.W, H = x.H, ground = H * 0.66;
  // Splits the scene: tent and fire with a camp word, toadstools without. "fire" also matches the
  // start of "fireflies", so that word brings a camp, and TimeFrom makes it night.
  const bool camp = x.k.Any({"camp", "tent", "fire", "bonfire"});
  Sky(x, ground, 2);
  Rng r(x.seed ^ 0xF0);
  const Color layers[] = {Hex(0xB7C9D9), Hex(0x94B8AE), Hex(0x6FA08E)};
  // Three rows of 16, 12 and 8 pines, from far, small and pale to near, tall and strong in colour.
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < 16 - l * 4; ++i) {
      const double px = r.Range(-0.05, 1.05) * W, h = x.U * (0.22 + 0.14 * l) * r.Range(0.8, 1.2);
      Pine(x.c, px, ground + H * 0.02 * l, h, x.Tint(layers[l]));
    }
  if (!x.L.Night())
    for (int i = 0; i < 3; ++i) {
      const double bx = W * (0.2 + 0.25 * i);
      x.c.Fill(Polygon({{bx, 0}, {bx + W * 0.08, 0}, {bx + W * 0.35, ground}, {bx + W * 0.18, ground}}),
               WithAlpha(pal::kCream, 0.10 + 0.03 * x.Wave(1, i * 0.3)), x.U * 0.02);
    }
  x.c.Fill(Rect(0, ground, W, H - ground), Linear({0, ground}, x.Tint(Hex(0x9CCB94)), {0, H}, x.Tint(Hex(0x79B07A))));
  x.c.Fill(Polygon({{W * 0.46, ground}, {W * 0.54, ground}, {W * 0.85, H}, {W * 0.2, H}}), x.Tint(Hex(0xE8CFA0)));
  if (camp) {
    const double tx = W * 0.27, ty = ground + H * 0.13;
    x.c.Fill(Polygon({{tx, ty - H * 0.14}, {tx + W * 0.17, ty}, {tx - W * 0.17, ty}}), x.Tint(pal::kCoral));
    x.c.Fill(Polygon({{tx, ty - H * 0.1}, {tx + W * 0.05, ty}, {tx - W * 0.05, ty}}), x.Tint(Hex(0x5A3E4E)));
    const double fx = W * 0.62, fy = ground + H * 0.2, fs = x.U * 0.09;
    x.c.Fill(Circle(fx, fy - fs * 0.5, fs * 3), WithAlpha(pal::kMustard, x.L.Night() ? 0.25 : 0.12), fs * 2.5);
    for (int i = -1; i <= 1; i += 2)
      x.c.Fill(Capsule({fx - fs * 0.9, fy + fs * 0.1 * i}, {fx + fs * 0.9, fy - fs * 0.1 * i}, fs * 0.12), Hex(0x8A5A3C));
    const Color flames[] = {Hex(0xFF8C5A), Hex(0xFFB347), Hex(0xFFE08A)};
    for (int j = 0; j < 3; ++j) {
      const double h = fs * (1.5 - 0.4 * j) * (1 + 0.12 * x.Wave(3, j * 0.3));
      const double lean = fs * 0.12 * x.Wave(2, j * 0.2);
      const double w = fs * (0.55 - 0.13 * j);
      x.c.Fill(Union(Circle(fx, fy - w * 0.9, w), Polygon({{fx - w, fy - w}, {fx + lean, fy - h}, {fx + w, fy - w}})), flames[j]);
    }
    // Fireflies belong to the camp at night. They are taken from `r` after the trees, so switching
    // them on does not move the trees.
    if (x.L.Night())
      for (int i = 0; i < 14; ++i) {
        const double px = r.Range(0, W) + W * 0.02 * x.Wave(1, r.Uniform());
        const double py = r.Range(ground - H * 0.2, H * 0.95) + H * 0.01 * x.Wave(1, r.Uniform());
        x.c.Fill(Circle(px, py, x.U * 0.02), WithAlpha(Hex(0xFFF3A0), 0.25), x.U * 0.015);
        x.c.Fill(Circle(px, py, x.U * 0.004), Hex(0xFFF3A0));
      }
  } else {
    for (int i = 0; i < 4; ++i) {
      // The last two are moved 0.25 W to the right, which leaves the path free: 0.1 and 0.32 W on
      // one side, 0.79 W and the edge on the other.
      const double mx = W * (0.1 + 0.22 * i + (i > 1 ? 0.25 : 0)), my = ground + H * r.Range(0.1, 0.28), ms = x.U * r.Range(0.03, 0.05);
      x.c.Fill(RoundRect(mx - ms * 0.3, my - ms * 0.6, ms * 0.6, ms * 0.8, ms * 0.2), pal::kCream);
      x.c.Fill(Intersect(Ellipse(mx, my - ms * 0.55, ms, ms * 0.7), HalfPlane({0, my - ms * 0.55}, {0, -1})), x.Tint(pal::kBerry));
      x.c.Fill(Circle(mx - ms * 0.4, my - ms * 0.8, ms * 0.13), pal::kCream);
      x.c.Fill(Circle(mx + ms * 0.3, my - ms * 0.95, ms * 0.11), pal::kCream);
    }
  }
  for (int i = 0; i < 2; ++i)
    Pine(x.c, i == 0 ? W * 0.02 : W * 0.98, H * 1.02, x.U * 0.75, x.Tint(Hex(0x4F8A78)));
}

void Snow(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.5;
  // Swaps plain daylight for a paler one and leaves the other times alone. It has to come before
  // Sky, which reads the light. The change stays in the Ctx for the rest of the frame.
  if (x.L.time == Time::Day) x.L = {Time::Day, Hex(0x9DC3EA), Hex(0xC9DDF2), Hex(0xEDE8F5)};
  Sky(x, hz, 1);
  Mountains(x, hz + H * 0.03, H * 0.12, H * 0.2, 4, Hex(0xC7C8E8), true, x.seed + 1);
  const Color snowTop = x.Tint(Hex(0xFAFBFF)), snowLow = x.Tint(Hex(0xDCE3F5));
  Hill(x, hz + H * 0.06, H * 0.03, snowTop, snowLow, x.seed + 2);
  Rng r(x.seed ^ 0x5E0);
  for (int i = 0; i < 10; ++i) {
    const double px = r.Range(0, W);
    Pine(x.c, px, HillCurve(px, hz + H * 0.06, H * 0.03, W, x.seed + 2) + H * 0.03, x.U * r.Range(0.1, 0.16), x.Tint(Hex(0x6F9E96)), true);
  }
  // A cabin with a warm window and smoke from the chimney.
  const double cx = W * 0.62, cb = hz + H * 0.22, cs = x.U * 0.24;
  // This slope covers the feet of the pines and is painted before the cabin, which stands on it.
  // The chimney comes first of the cabin's parts so that the roof overlaps it.
  Hill(x, hz + H * 0.2, H * 0.025, snowTop, snowLow, x.seed + 3);
  x.c.Fill(Rect(cx + cs * 0.2, cb - cs * 0.95, cs * 0.12, cs * 0.35), x.Tint(Hex(0x9A6A5A)));
  x.c.Fill(Rect(cx - cs * 0.45, cb - cs * 0.55, cs * 0.9, cs * 0.55), x.Tint(Hex(0xB9785A)));
  for (int i = 1; i < 4; ++i) x.c.Fill(Rect(cx - cs * 0.45, cb - cs * 0.55 + cs * 0.14 * i, cs * 0.9, cs * 0.015), x.Tint(Hex(0x9A5E45)));
  x.c.Fill(Polygon({{cx - cs * 0.58, cb - cs * 0.5}, {cx, cb - cs * 0.95}, {cx + cs * 0.58, cb - cs * 0.5}}), x.Tint(Hex(0x7A4E5A)));
  x.c.Fill(Polygon({{cx - cs * 0.6, cb - cs * 0.48}, {cx, cb - cs * 0.98}, {cx + cs * 0.6, cb - cs * 0.48}, {cx + cs * 0.5, cb - cs * 0.55}, {cx, cb - cs * 0.88}, {cx - cs * 0.5, cb - cs * 0.55}}), pal::kSnow);
  x.c.Fill(Rect(cx - cs * 0.3, cb - cs * 0.4, cs * 0.2, cs * 0.18), Hex(0xFFD66B));
  x.c.Fill(Circle(cx - cs * 0.2, cb - cs * 0.31, cs * 0.35), WithAlpha(pal::kMustard, x.L.Night() ? 0.2 : 0.08), cs * 0.25);
  x.c.Fill(RoundRect(cx + cs * 0.08, cb - cs * 0.35, cs * 0.18, cs * 0.35, cs * 0.04), x.Tint(Hex(0x7A4E3A)));
  for (int i = 0; i < 4; ++i) {
    // Four puffs a quarter of a loop apart; each rises, grows and fades with `ph`. The opacity is
    // 0 when ph reaches 1, so the jump back to the chimney cannot be seen.
    const double ph = Fract(x.t + i / 4.0);
    x.c.Fill(Circle(cx + cs * 0.26 + cs * 0.15 * ph + cs * 0.05 * Sin(kTau * ph), cb - cs * (1.0 + 0.9 * ph), cs * (0.06 + 0.08 * ph)),
             WithAlpha(pal::kWhite, 0.6 * (1 - ph)), cs * 0.03);
  }
  Hill(x, hz + H * 0.36, H * 0.03, snowTop, snowLow, x.seed + 4);
  // A snowman.
  const double sx = W * 0.25, sb = H * 0.9, ss = x.U * 0.18;
  x.c.Shadow(Ellipse(sx + ss * 0.2, sb, ss * 0.6, ss * 0.1), 0, 0, ss * 0.08, 0.2);
  // Height above the ground and radius, in units of ss. The lowest ball touches the ground (0.5 -
  // 0.5 = 0) and the next begins at 1.15 - 0.36 = 0.79, inside the first, which ends at 1.0.
  const double balls[3][2] = {{0.5, 0.5}, {1.15, 0.36}, {1.65, 0.27}};
  for (const auto& b : balls)
    x.c.Fill(Circle(sx, sb - ss * b[0], ss * b[1]),
             Radial({sx - ss * b[1] * 0.4, sb - ss * b[0] - ss * b[1] * 0.4}, ss * b[1] * 1.6, pal::kWhite, Hex(0xB8C4E8)));
  x.c.Fill(Polygon({{sx, sb - ss * 1.68}, {sx + ss * 0.28, sb - ss * 1.62}, {sx, sb - ss * 1.6}}), Hex(0xFF9A5A));
  for (int side = -1; side <= 1; side += 2) x.c.Fill(Circle(sx + side * ss * 0.1, sb - ss * 1.74, ss * 0.035), pal::kInk);
  x.c.Fill(RoundRect(sx - ss * 0.3, sb - ss * 1.45, ss * 0.6, ss * 0.1, ss * 0.05), pal::kCoral);
  x.c.Fill(RoundRect(sx + ss * 0.1, sb - ss * 1.45, ss * 0.1, ss * 0.35, ss * 0.05), pal::kCoral);
  for (int side = -1; side <= 1; side += 2)
    x.c.Fill(Capsule({sx + side * ss * 0.3, sb - ss * 1.15}, {sx + side * ss * 0.7, sb - ss * (1.45 + 0.05 * x.Wave(1))}, ss * 0.03), Hex(0x8A5A3C));
}

void Garden(Ctx& x) {
  const double W = x.W, H = x.H, ground = H * 0.6;
  Sky(x, ground, 3);
  Rng r(x.seed ^ 0x6A2D);
  for (int i = 0; i < 7; ++i) {
    const double bx = W * (i / 6.0), rr = x.U * r.Range(0.1, 0.16);
    x.c.Fill(Circle(bx, ground - rr * 0.3, rr), x.Tint(i % 2 ? Hex(0x8CC6A0) : Hex(0x7FB59A)));
  }
  x.c.Fill(Rect(0, ground - x.U * 0.02, W, H), Linear({0, ground}, x.Tint(Hex(0xA6D99A)), {0, H}, x.Tint(Hex(0x7FB97A))));
  // Picket fence.
  const double fb = ground + H * 0.04;
  x.c.Fill(Rect(0, fb - H * 0.09, W, x.U * 0.02), x.Tint(pal::kCream));
  x.c.Fill(Rect(0, fb - H * 0.04, W, x.U * 0.02), x.Tint(pal::kCream));
  for (double px = W * 0.02; px < W; px += W * 0.07)
    x.c.Fill(Union(Rect(px, fb - H * 0.12, W * 0.04, H * 0.12), Polygon({{px, fb - H * 0.12}, {px + W * 0.02, fb - H * 0.14}, {px + W * 0.04, fb - H * 0.12}})),
             x.Tint(pal::kWhite));
  // Rows of flowers, larger towards the front.
  for (int row = 0; row < 4; ++row) {
    const double y = ground + H * (0.1 + 0.09 * row * (1 + row * 0.15));
    const int count = 7 - row;
    for (int i = 0; i < count; ++i) {
      const double px = W * (i + 0.5 + r.Range(-0.2, 0.2)) / count, rr = x.U * (0.022 + 0.018 * row);
      // Sway and colour are drawn before the choice of tulip or round flower, so both kinds take
      // the same number of draws and one chance does not shift the rest of the row.
      const double sway = 0.25 * x.Wave(1, r.Uniform());
      const Color col = x.Tint(pal::kAccents[r.Int(0, 7)]);
      if (r.Chance(0.4)) {
        x.c.Fill(Capsule({px, y}, {px + sway * rr, y + rr * 5}, rr * 0.16), Hex(0x6FAE84));
        x.c.Fill(Rotated(Ellipse(px + rr * 0.6, y + rr * 3.5, rr * 0.7, rr * 0.25), px, y + rr * 4, -0.5), Hex(0x6FAE84));
        Shape tulip = Subtract(Ellipse(px, y, rr * 0.75, rr * 0.9),
                               Polygon({{px - rr * 0.4, y - rr * 1.0}, {px, y - rr * 0.3}, {px + rr * 0.4, y - rr * 1.0}}));
        x.c.Fill(tulip, col);
      } else {
        Flower(x.c, px, y, rr, col, sway);
      }
    }
  }
  // A butterfly on a looping path.
  const double bx = W * (0.5 + 0.25 * Sin(kTau * x.t)), by = H * (0.45 + 0.06 * Sin(2 * kTau * x.t));
  const double flap = 0.55 + 0.45 * std::fabs(Sin(kTau * x.t * 3)), bs = x.U * 0.06;
  for (int side = -1; side <= 1; side += 2) {
    x.c.Fill(Ellipse(bx + side * bs * 0.7 * flap, by - bs * 0.3, bs * 0.75 * flap, bs * 0.7), pal::kLavender);
    x.c.Fill(Ellipse(bx + side * bs * 0.5 * flap, by + bs * 0.45, bs * 0.5 * flap, bs * 0.45), pal::kRose);
  }
  x.c.Fill(Capsule({bx, by - bs * 0.6}, {bx, by + bs * 0.7}, bs * 0.12), pal::kInk);
}

void Cafe(Ctx& x) {
  const double W = x.W, H = x.H, table = H * 0.58;
  x.c.FillAll(Linear({0, 0}, Hex(0xFFE6CF), {0, table}, Hex(0xF8CFB0)));
  const double wx = W * 0.12, wy = H * 0.08, ww = W * 0.76, wh = H * 0.32;
  // A rain word turns the view grey here, since Overlays does not add rain to indoor scenes.
  WindowView(x, wx, wy, ww, wh, x.k.Any({"rain"}));
  WindowFrame(x, wx, wy, ww, wh, Hex(0x9A6A4E));
  // Hanging lamp.
  x.c.Fill(Rect(W * 0.78 - 1, 0, 2, H * 0.08), pal::kInk);
  x.c.Fill(Intersect(Circle(W * 0.78, H * 0.11, x.U * 0.07), HalfPlane({0, H * 0.11}, {0, -1})), pal::kPine);
  x.c.Fill(Circle(W * 0.78, H * 0.115, x.U * 0.12), WithAlpha(pal::kMustard, 0.25), x.U * 0.08);
  x.c.Fill(Rect(0, table, W, H - table), Linear({0, table}, Hex(0xC98B62), {0, H}, Hex(0xA86E4C)));
  x.c.Fill(Rect(0, table, W, H * 0.012), WithAlpha(Hex(0xE8B48E), 0.9));
  // Cup on a saucer.
  const double cx = W * 0.45, cy = table + H * 0.2, cw = x.U * 0.3;
  x.c.Shadow(Ellipse(cx, cy + cw * 0.55, cw * 0.85, cw * 0.18), 0, cw * 0.03, cw * 0.05, 0.25);
  x.c.Fill(Ellipse(cx, cy + cw * 0.55, cw * 0.85, cw * 0.18), pal::kWhite);
  x.c.Fill(Ellipse(cx, cy + cw * 0.55, cw * 0.55, cw * 0.11), Hex(0xECE6F2));
  x.c.Fill(Ring(cx + cw * 0.5, cy + cw * 0.12, cw * 0.14, cw * 0.045), pal::kRose);
  // The same `body` shape is cut at the rim's height, and rim and coffee ellipses are laid over
  // the cut. The handle is painted before, so the cup hides its inner side.
  const Shape body = Union(Rect(cx - cw * 0.5, cy - cw * 0.1, cw, cw * 0.5), Ellipse(cx, cy + cw * 0.4, cw * 0.5, cw * 0.14));
  x.c.Fill(Intersect(body, HalfPlane({0, cy - cw * 0.1}, {0, 1})), Linear({cx - cw * 0.5, 0}, Lighter(pal::kRose, 0.2), {cx + cw * 0.5, 0}, Darker(pal::kRose, 0.1)));
  x.c.Fill(Ellipse(cx, cy - cw * 0.1, cw * 0.5, cw * 0.13), Lighter(pal::kRose, 0.4));
  x.c.Fill(Ellipse(cx, cy - cw * 0.1, cw * 0.44, cw * 0.1), Hex(0x9A6444));
  x.c.Fill(Intersect(Ellipse(cx, cy - cw * 0.1, cw * 0.44, cw * 0.1), Heart(cx, cy - cw * 0.1, cw * 0.22)), Hex(0xF6E2C8));
  Steam(x, cx, cy - cw * 0.2, x.U * 0.28);
  // A croissant and a small plant.
  const double kx = W * 0.8, ky = table + H * 0.3, ks = x.U * 0.12;
  x.c.Fill(Subtract(Circle(kx, ky, ks), Circle(kx, ky + ks * 0.7, ks * 0.75)), Hex(0xE9A857));
  for (int i = -1; i <= 1; ++i)
    x.c.Fill(Intersect(Subtract(Circle(kx, ky, ks), Circle(kx, ky + ks * 0.7, ks * 0.75)), Rotated(Rect(kx + i * ks * 0.45 - ks * 0.03, ky - ks, ks * 0.06, ks * 2), kx + i * ks * 0.45, ky, i * 0.35)),
             Hex(0xC9863E));
  const double px = W * 0.14, py = table + H * 0.08;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + (i - 2) * 0.5 + 0.04 * x.Wave(1, i * 0.2);
    x.c.Fill(Rotated(Ellipse(px, py - x.U * 0.1, x.U * 0.035, x.U * 0.09), px, py - x.U * 0.02, a + kPi / 2), Hex(0x7FB59A));
  }
  x.c.Fill(Polygon({{px - x.U * 0.06, py - x.U * 0.02}, {px + x.U * 0.06, py - x.U * 0.02}, {px + x.U * 0.045, py + x.U * 0.1}, {px - x.U * 0.045, py + x.U * 0.1}}), pal::kMustard);
}

void Dinner(Ctx& x) {
  const double W = x.W, H = x.H;
  x.c.FillAll(Linear({0, 0}, Hex(0xC98B62), {0, H}, Hex(0xB57A55)));
  for (int i = 0; i < 9; ++i) x.c.Fill(Rect(W * i / 9.0, 0, x.U * 0.004, H), WithAlpha(Hex(0x9A6444), 0.5));
  x.c.Fill(Rect(W * 0.12, 0, W * 0.76, H), WithAlpha(pal::kCream, 0.85));
  // The table is seen from above. Food uses the fixed seeds 7 and 9, not the scene's, so it looks
  // alike in all dinner pictures. The pasta rings reach at most 0.38 r + 0.2 r = 0.58 r from the
  // middle, inside the plate's line at 0.78 r.
  auto plate = [&](double px, double py, bool pizza) {
    const double r = x.U * 0.26;
    x.c.Shadow(Circle(px, py, r), 0, r * 0.04, r * 0.08, 0.25);
    x.c.Fill(Circle(px, py, r), pal::kWhite);
    x.c.Fill(Ring(px, py, r * 0.78, r * 0.01), Hex(0xE6E0EE));
    if (pizza) {
      x.c.Fill(Circle(px, py, r * 0.7), Hex(0xE9B56A));
      x.c.Fill(Circle(px, py, r * 0.6), Hex(0xF07C5E));
      Rng r2(7);
      for (int i = 0; i < 9; ++i) x.c.Fill(Circle(px + r2.Range(-0.4, 0.4) * r, py + r2.Range(-0.4, 0.4) * r, r * 0.12), Hex(0xFFE3A8));
      for (int i = 0; i < 7; ++i) x.c.Fill(Circle(px + r2.Range(-0.42, 0.42) * r, py + r2.Range(-0.42, 0.42) * r, r * 0.07), pal::kBerry);
      for (int i = 0; i < 4; ++i) x.c.Fill(Rotated(Ellipse(px + r2.Range(-0.4, 0.4) * r, py + r2.Range(-0.4, 0.4) * r, r * 0.06, r * 0.03), px, py, r2.Range(0, 3)), Hex(0x5E9C6A));
    } else {
      Rng r2(9);
      for (int i = 0; i < 26; ++i) {
        const double a = r2.Range(0, kTau), d = r2.Range(0, 0.38) * r;
        x.c.Fill(Ring(px + d * Cos(a), py + d * Sin(a), r * r2.Range(0.1, 0.2), r * 0.02), Hex(0xF5CF7A));
      }
      x.c.Fill(Circle(px, py, r * 0.16), Hex(0xE0605A));
      for (int i = 0; i < 3; ++i) x.c.Fill(Circle(px + r * 0.06 * (i - 1), py - r * 0.05, r * 0.04), Hex(0x6FAE6E));
    }
  };
  plate(W * 0.5, H * 0.28, true);
  plate(W * 0.5, H * 0.74, false);
  for (int side = -1; side <= 1; side += 2) {
    x.c.Fill(Capsule({W * 0.5 + side * x.U * 0.34, H * 0.66}, {W * 0.5 + side * x.U * 0.34, H * 0.84}, x.U * 0.012), Hex(0xBFC3D6));
    const double gx = W * 0.5 + side * W * 0.32, gy = H * 0.5;
    x.c.Fill(Circle(gx, gy, x.U * 0.07), WithAlpha(pal::kWhite, 0.6));
    x.c.Fill(Circle(gx, gy, x.U * 0.055), side < 0 ? WithAlpha(pal::kBerry, 0.8) : WithAlpha(pal::kSky, 0.6));
    x.c.Fill(Circle(gx - x.U * 0.02, gy - x.U * 0.02, x.U * 0.015), WithAlpha(pal::kWhite, 0.8));
  }
  const double cx = W * 0.5, cy = H * 0.5, fl = 1 + 0.15 * x.Wave(2);
  x.c.Fill(Circle(cx, cy, x.U * 0.16 * fl), WithAlpha(pal::kMustard, 0.25), x.U * 0.1);
  x.c.Fill(Circle(cx, cy, x.U * 0.04), pal::kCream);
  x.c.Fill(Circle(cx, cy, x.U * 0.018 * fl), Hex(0xFFB347));
  x.c.Fill(Circle(cx, cy, x.U * 0.008), Hex(0xFFF1B0));
}

void StarryNight(Ctx& x) {
  const double W = x.W, H = x.H, hz = H * 0.7;
  // Forces night even when the words name another hour: Hill tints by this light, and its slopes
  // would otherwise be coloured for day under a dark sky.
  x.L = MakeLight(Time::Night);
  x.c.FillAll(Linear3({0, 0}, Hex(0x141838), Hex(0x2E3570), {0, hz}, Hex(0x6A5A9A)));
  Stars(x, hz, int(W * hz / 900));
  // A soft band of the galaxy and a shooting star.
  x.c.Fill(Rotated(Ellipse(W * 0.5, H * 0.3, W * 0.9, H * 0.06), W * 0.5, H * 0.3, -0.5), WithAlpha(Hex(0xB9A7E8), 0.18), x.U * 0.08);
  // One flight per loop: from (0.2 W, 0.12 H) at phase 0 to (0.4 W, 0.17 H) at 0.5. The tail
  // trails up and to the left, against the flight, and fades to clear.
  const double sp = Fract(x.t);
  const Vec2 s0{W * (0.2 + 0.4 * sp), H * (0.12 + 0.1 * sp)};
  x.c.Fill(Capsule(s0, {s0.x - W * 0.12, s0.y - H * 0.04}, x.U * 0.003), Linear(s0, WithAlpha(pal::kCream, 0.9), {s0.x - W * 0.12, s0.y - H * 0.04}, WithAlpha(pal::kCream, 0)));
  const double mx = W * 0.78, my = H * 0.16, mr = x.U * 0.08;
  x.c.Fill(Circle(mx, my, mr * 3), WithAlpha(Hex(0xFFF1C9), 0.12), mr * 2.5);
  x.c.Fill(Circle(mx, my, mr), Hex(0xFFF1C9));
  x.c.Fill(Circle(mx - mr * 0.3, my - mr * 0.2, mr * 0.18), Hex(0xF0E0B8));
  x.c.Fill(Circle(mx + mr * 0.35, my + mr * 0.3, mr * 0.12), Hex(0xF0E0B8));
  Hill(x, hz, H * 0.04, Hex(0x6A7AB0), Hex(0x4A5890), x.seed + 1);
  Rng r(x.seed ^ 0x57);
  for (int i = 0; i < 7; ++i) {
    const double px = r.Range(0, W);
    Pine(x.c, px, HillCurve(px, hz, H * 0.04, W, x.seed + 1) + H * 0.03, x.U * r.Range(0.12, 0.2), Hex(0x2E3566));
  }
  Hill(x, hz + H * 0.15, H * 0.03, Hex(0x3E4A80), Hex(0x2A3366), x.seed + 2);
}

// A selfie: the background scene, then the person close to the camera.
void Selfie(Ctx& x, const Look& look, void (*background)(Ctx&)) {
  // `background` is the draw function of the matched motif and runs with the same Ctx, so light
  // and phase agree. The thin white veil then sets the scene back behind the face.
  background(x);
  const double W = x.W, H = x.H, s = x.U * 0.62;
  x.c.Fill(Rect(0, 0, W, H), WithAlpha(pal::kWhite, 0.12));
  // The arm that holds the phone reaches out of the frame.
  x.c.Fill(Capsule({W * 0.5 + s * 0.6, H * 0.5 + s * 1.2}, {W * 1.05, H * 0.62}, s * 0.12), look.shirt);
  // A smile of 0.9 is over DrawBust's limit of 0.8, so selfies show the open mouth. The arm goes
  // before the bust, which covers the shoulder end, and the backpack straps after it, over the
  // shirt.
  DrawBust(x.c, look, W * 0.48, H * 0.5 + s * 0.2, s, 0.9, -0.06);
  if (x.k.Any({"backpack", "rucksack"}))
    for (int side = -1; side <= 1; side += 2)
      x.c.Fill(Capsule({W * 0.48 + side * s * 0.42, H * 0.5 + s * 0.86}, {W * 0.48 + side * s * 0.52, H}, s * 0.07), Hex(0x5E7FA8));
}

// ---------------------------------------------------------------------------------------------
// Choice

struct Motif {
  const char* name;
  std::initializer_list<std::string_view> words;
  void (*draw)(Ctx&);
  Time time;            // the light this motif has unless the keywords say otherwise
  bool closeUp = false; // a live-stream frame that shows this replaces the stream's own scene
};

// Match returns the first row with a hit, so the order is the priority: "birthday party at the
// beach" is a cake scene because that row comes before the beach. The row without words must stay
// last, where Choose takes it as the fallback.
const Motif kMotifs[] = {
    {"oldphoto", {"sepia", "old photo", "photograph held", "closer to the photograph"}, OldPhoto, Time::Day, true},
    {"phone", {"phone screen", "chat bubble"}, PhoneScreen, Time::Dusk, true},
    {"logbook", {"logbook", "diary", "notebook", "open on a table"}, Logbook, Time::Day},
    {"key", {"brass key", "key with", "a key "}, KeyCushion, Time::Day},
    {"lamproom", {"lamp room", "lamproom", "antique brass lantern", "polished"}, LampRoom, Time::Day},
    {"workshop", {"workshop", "pegboard", "garage", "tools"}, Workshop, Time::Day},
    {"storeroom", {"storeroom", "shelves", "shelf", "attic", "cupboard", "cellar"}, Storeroom, Time::Day},
    {"lane", {"lane", "riders", "village street", "uphill"}, Lane, Time::Day},
    {"lanterns", {"lanterns rising", "lanterns over", "paper lanterns rising", "lanterns into"}, LanternNight, Time::Night, true},
    {"windowseat", {"window seat", "through the window"}, WindowSeat, Time::Day},
    {"shop", {"bookshop", "shop front", "shop window", "storefront", "front of a"}, Shop, Time::Day},
    {"market", {"fish market", "market", "stall", "fishmonger"}, Market, Time::Dusk},
    {"pier", {"pier", "jetty", "boardwalk"}, Pier, Time::Dusk},
    {"sea", {"sailboat", "boat", "island", "dolphin", "bow of", "sail", "deck", "yacht"}, Sea, Time::Day},
    {"lighthouse", {"lighthouse", "cliff"}, LighthouseScene, Time::Day},
    {"gull", {"seagull", "gull"}, GullCloseUp, Time::Day},
    {"concert", {"concert", "stage", "gig", "band", "festival", "singer", "dj", "show", "club", "dance", "music", "perform"}, Concert, Time::Night},
    {"cake", {"cake", "birthday", "candle", "party", "dessert", "celebrat", "cupcake"}, Cake, Time::Day},
    {"cat", {"cat", "kitten", "kitty", "meow"}, Cat, Time::Day},
    {"dog", {"dog", "puppy", "pup ", "doggo"}, Dog, Time::Day},
    {"cafe", {"coffee", "cafe", "café", "latte", "tea", "breakfast", "cappuccino", "croissant", "cup"}, Cafe, Time::Day},
    {"dinner", {"dinner", "pizza", "pasta", "food", "restaurant", "lunch", "meal", "cook"}, Dinner, Time::Day},
    {"city", {"city", "street", "town", "skyline", "building", "downtown", "rooftop", "bridge", "urban", "lights"}, City, Time::Dusk},
    {"lake", {"lake", "pond", "river", "reflection", "fjord"}, Lake, Time::Dawn},
    {"beach", {"beach", "=sea", "seaside", "ocean", "wave", "coast", "shore", "sand", "summer", "holiday", "vacation", "surf"}, Beach, Time::Day},
    {"snow", {"snow", "winter", "ski", "christmas", "frost", "ice", "cold"}, Snow, Time::Day},
    {"mountains", {"mountain", "hike", "peak", "alps", "climb", "valley", "summit"}, MountainScene, Time::Day},
    {"rain", {"rain", "storm", "thunder", "drizzle", "window", "umbrella", "cloudy"}, RainWindow, Time::Day},
    {"forest", {"forest", "wood", "tree", "camp", "tent", "fire", "jungle", "trail"}, Forest, Time::Day},
    {"garden", {"garden", "flower", "bloom", "spring", "tulip", "rose", "meadow", "butterfl", "picnic"}, Garden, Time::Day},
    {"stars", {"star", "sky", "galaxy", "moon", "night", "space", "comet"}, StarryNight, Time::Night},
    {"hills", {}, Hills, Time::Day},
};

// Null means that no row matched, which lets DrawScene tell a real hit from the fallback. The size
// test leaves out the row without words.
const Motif* Match(const Keywords& k) {
  for (const Motif& m : kMotifs)
    if (m.words.size() > 0 && k.Any(m.words)) return &m;
  return nullptr;
}

const Motif& Choose(const Keywords& k) {
  const Motif* m = Match(k);
  return m ? *m : kMotifs[std::size(kMotifs) - 1];
}

// Weather over outdoor scenes that are not about the weather themselves.
void Overlays(Ctx& x, const Motif& m) {
  // A new outdoor scene has to be added here by name to get rain or snow. The two are tested
  // separately, so a text with words for both gets both.
  const std::string name = m.name;
  const bool outdoor = name == "hills" || name == "lake" || name == "beach" || name == "mountains" || name == "forest" ||
                       name == "garden" || name == "city" || name == "dog" || name == "snow";
  if (!outdoor) return;
  Rng r(x.seed ^ 0x0E7);
  if (x.k.Any({"rain", "storm", "drizzle"}) && name != "rain")
    for (int i = 0; i < 120; ++i) {
      // Fall distance is 1.1 H from 0.05 H above the frame, a whole number of times per loop, so
      // the restart happens out of sight. The width reaches 1.1 W because the drops slant to the
      // left.
      const double px = r.Range(0, x.W * 1.1), py = Fract(r.Uniform() + x.t * r.Int(1, 2)) * (x.H + x.H * 0.1) - x.H * 0.05;
      x.c.Fill(Capsule({px, py}, {px - x.U * 0.012, py + x.H * 0.04}, x.U * 0.0022), WithAlpha(pal::kWhite, 0.5));
    }
  if (x.k.Any({"snow", "winter", "christmas"}))
    for (int i = 0; i < 110; ++i) {
      const double rr = x.U * r.Range(0.004, 0.012);
      const double px = r.Range(0, x.W) + x.W * 0.02 * Sin(kTau * (x.t + r.Uniform()));
      // Each flake falls once per loop, from 10 pixels above the frame to 10 below, while its
      // sideways sway closes with the same loop.
      const double py = Fract(r.Uniform() + x.t) * (x.H + 20) - 10;
      x.c.Fill(Circle(px, py, rr), WithAlpha(pal::kWhite, 0.85));
    }
}

struct Camera {
  double x, y, zoom, roll;  // centre as a fraction of the frame
};

// Live streams: each key frame has its own gentle camera move; in-between frames lie halfway.
Camera LiveCamera(double beat) {
  // Works like the poses of Performer: at beat 1.5 the camera is halfway between shots 1 and 2, at
  // x 0.46, zoom 1.16 and roll -0.01. After six beats it starts again with the full frame.
  static const Camera kShots[] = {{0.5, 0.5, 1.0, 0.0},   {0.5, 0.45, 1.2, 0.0}, {0.42, 0.5, 1.12, -0.02},
                                  {0.58, 0.52, 1.15, 0.02}, {0.5, 0.6, 1.18, 0.0}, {0.5, 0.48, 1.06, 0.0}};
  const int n = 6;
  const int k = int(std::floor(beat));
  const double f = SmoothStep(0, 1, beat - k);
  const Camera& a = kShots[((k % n) + n) % n];
  const Camera& b = kShots[(((k + 1) % n) + n) % n];
  return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), Lerp(a.zoom, b.zoom, f), Lerp(a.roll, b.roll, f)};
}

// Frames that look closely at one thing.
std::optional<Camera> Focus(const std::string& motif, const Ctx& x) {
  // Tests go from the tightest view to the widest, so in the pier scene "match" wins over "flame".
  // The shop also looks at the picture's own words, the other scenes at the frame's words only. An
  // empty result leaves the choice to DrawScene.
  const Keywords& d = x.d;
  if (motif == "shop" && (x.k.Any({"shop window"}) || d.Any({"shop window"}))) return Camera{0.31, 0.61, 2.5, 0};
  if (motif == "oldphoto" && d.Any({"extreme"})) return Camera{0.5, 0.43, 2.6, 0};
  if (motif == "pier") {
    if (d.Any({"match"})) return Camera{0.5, 0.4, 2.6, 0};
    if (d.Any({"flame", "glowing", "lantern on its post", "unlit brass"})) return Camera{0.5, 0.42, 1.9, 0};
    if (d.Any({"walking down", "towards the lantern"})) return Camera{0.5, 0.45, 1.4, 0};
  }
  if (motif == "lamproom") {
    if (d.Any({"card"})) return Camera{0.66, 0.6, 2.6, 0};
    if (d.Any({"glinting"})) return Camera{0.48, 0.7, 2.0, 0};
    if (d.Any({"closer"})) return Camera{0.5, 0.68, 1.5, 0};
  }
  if (motif == "lane") {
    if (d.Any({"lighthouse at the top"})) return Camera{0.5, 0.2, 2.2, 0};
    if (d.Any({"steeper"})) return Camera{0.5, 0.55, 1.15, 0};
  }
  return std::nullopt;
}

void ApplyCamera(Canvas& c, Camera cam, double W, double H) {
  // Half the visible part, as a fraction of the frame. Clamping keeps the view inside the picture:
  // zoom 2.2 gives hw = 0.227, so a wanted y of 0.2 becomes 0.227. A roll needs 0.015 more for the
  // turned corners. Zoom must be at least 1, or the lower limit would pass the upper.
  const double hw = 0.5 / cam.zoom + 0.015 * (cam.roll != 0);
  cam.x = Clamp(cam.x, hw, 1 - hw);
  cam.y = Clamp(cam.y, hw, 1 - hw);
  c.SetView({cam.x * W, cam.y * H}, cam.zoom, cam.roll);
}

// A card held up in front of a person: an old photo or a hand-written sign.
void HeldCard(Ctx& x, double cx, double cy, double s, const std::string& sign) {
  // An empty `sign` means the old photo. The hands come last in both cases, so they lie over the
  // card.
  if (!sign.empty()) {
    x.c.Shadow(Rect(cx - s * 0.7, cy - s * 0.35, s * 1.4, s * 0.7), 0, s * 0.03, s * 0.05, 0.3);
    x.c.Fill(Rotated(Rect(cx - s * 0.7, cy - s * 0.35, s * 1.4, s * 0.7), cx, cy, -0.05), pal::kCream);
    // Long texts shrink to fit the card: 16 characters give 1.6 / 16 = 0.1 s, while up to 8 keep
    // 0.22 s. The size counts bytes.
    x.c.Text(sign, kFontBold, s * (sign.size() > 8 ? 1.6 / sign.size() : 0.22), cx, cy, Solid(Hex(0xD9604C)));
  } else {
    x.c.Shadow(Rect(cx - s * 0.45, cy - s * 0.35, s * 0.9, s * 0.7), 0, s * 0.03, s * 0.05, 0.3);
    x.c.Fill(Rect(cx - s * 0.45, cy - s * 0.35, s * 0.9, s * 0.7), Hex(0x6B4A32));
    x.c.Fill(Rect(cx - s * 0.38, cy - s * 0.28, s * 0.76, s * 0.56), Hex(0xE8D2A8));
    x.c.Fill(Below(cx - s * 0.38, cx + s * 0.38, cy + s * 0.28, [=](double xx) { return cy + s * 0.1 - s * 0.12 * Sin((xx - cx) / s * 3); }),
             Hex(0xB89A70));
    x.c.Fill(Polygon({{cx + s * 0.08, cy - s * 0.12}, {cx + s * 0.16, cy - s * 0.12}, {cx + s * 0.18, cy + s * 0.1}, {cx + s * 0.06, cy + s * 0.1}}),
             Hex(0x8A6A48));
  }
  for (int side = -1; side <= 1; side += 2)
    x.c.Fill(Circle(cx + side * s * 0.5, cy + s * 0.2, s * 0.11), Hex(0xF0C8A0));
}

std::string Quoted(const std::string& text) {
  // Single quotes are tried before double ones. A lone quote or an empty pair is passed over, and
  // the result is empty when no pair is left, which DrawPeople takes as no sign. "sign 'open'"
  // gives "open".
  for (char q : {'\'', '"'}) {
    const size_t a = text.find(q);
    if (a == std::string::npos) continue;
    const size_t b = text.find(q, a + 1);
    if (b != std::string::npos && b > a + 1) return text.substr(a + 1, b - a - 1);
  }
  return "";
}

void DrawPeople(Ctx& x, const std::vector<Person>& people) {
  const double W = x.W, H = x.H, n = double(people.size());
  const Keywords& d = x.d;
  for (size_t i = 0; i < people.size(); ++i) {
    // The look comes from the person's own text and seed, not from the scene, so the same person
    // is recognisable in other pictures.
    const Look look = LookFor(Keywords(people[i].text), people[i].seed);
    const double s = x.U * (n > 1 ? 0.4 : 0.5);
    // Two people stand at 0.28 and 0.72 W. The face centre is 1.35 s above the lower edge and the
    // torso reaches 1.82 s below the centre, so it is cut off by the frame.
    const double cx = n > 1 ? W * (0.28 + 0.44 * double(i)) : W * 0.5, cy = H - s * 1.35;
    const double smile = d.Any({"laugh"}) ? 1.0 : 0.7;
    const double tilt = (n > 1 ? (i == 0 ? 0.06 : -0.06) : 0.0) + (d.Any({"laugh"}) ? 0.08 : 0.0);
    const bool wave = d.Any({"wav", "greet", "goodbye", "raising a hand", "hello"});
    // The first of two people waves with the arm on the left, the second with the one on the
    // right, so the arms point outwards. The arm is painted before the bust, which covers its
    // shoulder end.
    const double side = (n > 1 && i == 0) ? -1 : 1;
    if (wave) {
      const double swing = 0.25 * x.Wave(2);
      const Vec2 sh{cx + side * s * 0.55, cy + s * 0.85}, hand{cx + side * s * (0.95 + 0.1 * swing), cy - s * 0.2};
      x.c.Fill(Capsule(sh, hand, s * 0.13), look.shirt);
      x.c.Fill(Circle(hand.x, hand.y, s * 0.14), look.skin);
      for (int f = 0; f < 4; ++f)
        x.c.Fill(Capsule({hand.x, hand.y}, {hand.x + side * s * (0.02 + 0.05 * f) - s * 0.08, hand.y - s * 0.22}, s * 0.04), look.skin);
    }
    DrawBust(x.c, look, cx, cy, s, smile, tilt, d.Any({"rolling", "eyes closed"}) ? 0.6 : 0.0);
    const std::string sign = Quoted(d.Text());
    if (d.Any({"sign"}) && !sign.empty()) {
      // Keywords has lower-cased the text, so the sign's own spelling is gone; capitals are used
      // throughout.
      std::string upper = sign;
      for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
      HeldCard(x, cx, cy + s * 0.95, s, upper);
    } else if (d.Any({"photograph", "photo"}) && d.Any({"holding", "holds"})) {
      HeldCard(x, cx, cy + s * 0.95, s, "");
    } else if (d.Any({"reading chat", "phone"})) {
      x.c.Fill(RoundRect(cx + s * 0.25, cy + s * 0.55, s * 0.3, s * 0.5, s * 0.05), pal::kInk);
      x.c.Fill(RoundRect(cx + s * 0.27, cy + s * 0.58, s * 0.26, s * 0.42, s * 0.03), pal::kSky);
    }
  }
  if (d.Any({"heart"}))
    for (int i = 0; i < 9; ++i) {
      // A generator per heart with a fixed seed, so a heart keeps its column and size while the
      // phase lifts it from 0.9 H to 0.3 H twice per loop.
      Rng r(0x4EA7 + i);
      const double hx = W * r.Range(0.55, 0.95), hy = H * (0.9 - Fract(r.Uniform() + x.t * 2) * 0.6);
      x.c.Fill(Heart(hx, hy, x.U * r.Range(0.05, 0.09)), WithAlpha(i % 2 ? pal::kBerry : pal::kRose, 0.85));
    }
}

}  // namespace

// Looks only at the picture's words. DrawScene may return another name for a live frame whose
// detail asks for a close-up.
const char* SceneName(const Keywords& words) {
  if (words.Any({"selfie"})) return "selfie";
  return Choose(words).name;
}

const char* DrawScene(Canvas& c, const Shot& shot) {
  const double W = c.W(), H = c.H();
  // For frames 0 to frames - 1 the phase stops short of 1, so the last frame leads into the first
  // without showing it twice. A shot without frames gets phase 0.
  const double t = shot.frames > 0 ? double(shot.frame) / shot.frames : 0.0;
  // Two frames to a beat: frame 3 is beat 1.5, halfway between key frames 1 and 2.
  const double beat = shot.live ? shot.frame / 2.0 : 0.0;
  const Keywords& detail = shot.detail.Text().empty() ? shot.words : shot.detail;
  // In a live stream the frame's own words may take over, but only for motifs marked closeUp. Any
  // other hit is dropped, and the stream keeps the scene chosen from its general words.
  const Motif* m = shot.live ? Match(detail) : nullptr;
  if (m && !m->closeUp) m = nullptr;
  if (!m) m = &Choose(shot.words);
  const bool selfie = std::string(SceneName(shot.words)) == "selfie";
  // The Ctx keeps references to canvas and keywords, so it must not outlive this call. Its light
  // is replaced below once the time words are read, so no drawing may come before that.
  Ctx x{c, shot.words, detail, W, H, std::min(W, H), t, beat, MakeLight(Time::Day), shot.words.Seed()};
  // One frame just past the middle: frame 5 of 8. Streams and shots with fewer than four frames do
  // not blink.
  x.blink = !shot.live && shot.frames >= 4 && shot.frame == shot.frames / 2 + 1;
  // Time words of this frame win over the video's; "Lantern Night" is a name, not the hour.
  auto timeOf = [&](const Keywords& k, Time fallback) {
    std::string text = k.Text();
    // Without this the "night" in the name would count as a time word. The loop ends because the
    // new text does not contain the old; 13 is the length of "lantern night".
    for (size_t at; (at = text.find("lantern night")) != std::string::npos;) text.replace(at, 13, "lantern festival");
    return TimeFrom(Keywords(text), fallback);
  };
  // Read from the inside out: the motif's usual light is replaced by a time word of the picture,
  // and that by one of the frame.
  x.L = MakeLight(timeOf(detail, timeOf(shot.words, m->time)));
  // A close look at one detail goes before the moving stream camera; when neither applies, no
  // camera is set.
  if (auto focus = Focus(m->name, x)) ApplyCamera(c, *focus, W, H);
  else if (shot.live) ApplyCamera(c, LiveCamera(beat), W, H);
  if (selfie) {
    // With no person listed, the shot's own words and seed describe who is in the selfie.
    const Person who = shot.people.empty() ? Person{shot.words.Text(), shot.words.Seed()} : shot.people[0];
    Selfie(x, LookFor(Keywords(who.text), who.seed), m->draw);
  } else {
    m->draw(x);
  }
  Overlays(x, *m);
  // Scene and weather are drawn through the camera; people and the live tag follow in plain frame
  // coordinates, so a zoom neither enlarges nor cuts them. A selfie has its person inside the
  // scene already, hence the test.
  c.ResetView();
  if (!selfie) DrawPeople(x, shot.people);
  if (shot.live) {
    // A small "LIVE" tag in the corner, like a stream overlay.
    c.Fill(RoundRect(W * 0.05, H * 0.04, x.U * 0.16, x.U * 0.065, x.U * 0.02), Hex(0xE0506A));
    c.Fill(Circle(W * 0.05 + x.U * 0.035, H * 0.04 + x.U * 0.0325, x.U * 0.012), pal::kWhite);
    c.Text("LIVE", kFontBold, x.U * 0.036, W * 0.05 + x.U * 0.097, H * 0.04 + x.U * 0.0325, Solid(pal::kWhite));
  }
  return selfie ? "selfie" : m->name;
}

}  // namespace pl::art
