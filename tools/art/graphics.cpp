// Emoji faces and symbols, numbered chapter badges, white interface glyphs and the wallpaper.
#include "graphics.h"

#include <algorithm>
#include <cmath>

namespace pl::art {

namespace {

// Matches substrings anywhere in the text, not whole words, so callers depend on the order of
// their tests. "photo" contains "hot", for example, and "unhappy" contains "happy".
bool Has(const std::string& slug, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (slug.find(w) != std::string::npos) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Emoji

const Color kFaceInk = Hex(0x6B3F2E);

// Proportions come from the canvas width alone, so the face is centred only on a square canvas. y
// grows downwards: the positive offset drops the shadow below the disc, and the gradient centre
// sits up and to the left as if lit from there.
void Face(Canvas& c, Color inner, Color outer) {
  const double S = c.W(), cx = S / 2, cy = S / 2, r = S * 0.43;
  c.Shadow(Circle(cx, cy, r), 0, S * 0.025, S * 0.03, 0.25);
  c.Fill(Circle(cx, cy, r), Radial({cx - r * 0.35, cy - r * 0.4}, r * 1.5, inner, outer));
  // Clipping the gloss to the face circle keeps its blurred edge from spilling over the rim.
  c.Fill(Intersect(Ellipse(cx - r * 0.3, cy - r * 0.55, r * 0.45, r * 0.25), Circle(cx, cy, r)),
         WithAlpha(pal::kWhite, 0.35), r * 0.12);
}

void YellowFace(Canvas& c) { Face(c, Hex(0xFFE68A), Hex(0xFFB547)); }

// `dy` is in scene units, so callers pass a multiple of S. `open` scales only the height of the
// eye: at S = 100 an eye is 4.2 by 6.2 in radius, and 0.8 lowers the second figure to 4.96.
void Eyes(Canvas& c, double dy = 0, double open = 1) {
  const double S = c.W();
  for (int side = -1; side <= 1; side += 2) {
    const double ex = S / 2 + side * S * 0.14, ey = S * 0.42 + dy;
    c.Fill(Ellipse(ex, ey, S * 0.042, S * 0.062 * open), kFaceInk);
    // The glint keeps its size whatever `open` is, so it is left out once the eye is too narrow to
    // hold it.
    if (open > 0.6) c.Fill(Circle(ex + S * 0.012, ey - S * 0.022, S * 0.014), WithAlpha(pal::kWhite, 0.9));
  }
}

// A curved stroke: part of a ring above (`up`) or below its centre.
void Arc(Canvas& c, double cx, double cy, double r, double w, bool lower, Color col) {
  // The half-plane cuts the ring at its centre line. With y pointing down, normal (0, 1) keeps the
  // lower half, which reads as a smile, and (0, -1) keeps the upper half, which reads as a frown
  // or a raised lid.
  c.Fill(Intersect(Ring(cx, cy, r, w), HalfPlane({0, cy}, {0, lower ? 1.0 : -1.0})), col);
}

void HappyEyes(Canvas& c) {
  const double S = c.W();
  for (int side = -1; side <= 1; side += 2) Arc(c, S / 2 + side * S * 0.14, S * 0.44, S * 0.055, S * 0.016, false, kFaceInk);
}

// `width` scales the arc's radius, so a narrower smile is also shallower: its lowest point is at
// 0.70 S for 1 and about 0.68 S for 0.9.
void Smile(Canvas& c, double width = 1) {
  const double S = c.W();
  Arc(c, S / 2, S * 0.52, S * 0.18 * width, S * 0.02, true, kFaceInk);
}

void Blush(Canvas& c, double alpha = 0.5) {
  const double S = c.W();
  for (int side = -1; side <= 1; side += 2)
    c.Fill(Ellipse(S / 2 + side * S * 0.24, S * 0.56, S * 0.06, S * 0.035), WithAlpha(pal::kCoral, alpha), S * 0.02);
}

// The mouth is the lower half of an ellipse, with its flat edge at 0.58 S plus `drop`, which is in
// scene units. Tongue and teeth are drawn larger than needed and cut to the mouth: the tongue
// circle reaches down to 0.86 S, but the mouth ends at 0.74 S.
void OpenMouth(Canvas& c, double drop = 0) {
  const double S = c.W();
  const Shape mouth = Intersect(Ellipse(S / 2, S * 0.58 + drop, S * 0.2, S * 0.16), HalfPlane({0, S * 0.58 + drop}, {0, 1}));
  c.Fill(mouth, Hex(0x8E3B3E));
  c.Fill(Intersect(mouth, Circle(S / 2, S * 0.76 + drop, S * 0.1)), Hex(0xFF7F8A));
  c.Fill(Intersect(mouth, Rect(0, S * 0.58 + drop, S, S * 0.035)), pal::kWhite);
}

// (x, y) is neither the tip nor the middle: the drop runs from y - size/2 to y + size. The
// triangle's base corners lie just inside the circle (0.48 against about 0.49 of the size at that
// height), so the join doesn't show.
void Tear(Canvas& c, double x, double y, double size) {
  c.Fill(Union(Circle(x, y + size * 0.5, size * 0.5), Polygon({{x - size * 0.48, y + size * 0.4}, {x, y - size * 0.5}, {x + size * 0.48, y + size * 0.4}})),
         Linear({x, y - size * 0.5}, Hex(0xBFE6FF), {x, y + size}, Hex(0x6FB5F0)));
}

void HeartShape(Canvas& c, double cx, double cy, double size, Color col) {
  c.Fill(Heart(cx, cy, size), Linear({cx, cy - size * 0.5}, Lighter(col, 0.2), {cx, cy + size * 0.5}, Darker(col, 0.1)));
  c.Fill(Intersect(Heart(cx, cy, size), Ellipse(cx - size * 0.22, cy - size * 0.22, size * 0.13, size * 0.08)),
         WithAlpha(pal::kWhite, 0.55), size * 0.03);
}

// Painted from back to front: the fist hides the root of the tilted thumb, the fingers lie over
// the fist, and the cuff comes last.
void ThumbsUp(Canvas& c) {
  const double S = c.W();
  const Color skin = Hex(0xFFCC66), edge = Hex(0xE8A23C);
  c.Shadow(RoundRect(S * 0.28, S * 0.42, S * 0.46, S * 0.44, S * 0.1), 0, S * 0.02, S * 0.03, 0.25);
  // Thumb pointing up, then the fist with four fingers.
  c.Fill(Rotated(RoundRect(S * 0.36, S * 0.12, S * 0.16, S * 0.42, S * 0.08), S * 0.44, S * 0.45, 0.18), skin);
  c.Fill(RoundRect(S * 0.3, S * 0.42, S * 0.42, S * 0.44, S * 0.1), skin);
  // Fingers are 0.1 S tall at a step of 0.105 S, and the crease drawn under each one covers the
  // narrow gap. They end at 0.78 S, past the fist's right edge at 0.72 S, which gives the knuckles
  // their outline.
  for (int i = 0; i < 4; ++i) {
    const double y = S * (0.44 + 0.105 * i);
    c.Fill(RoundRect(S * 0.52, y, S * 0.26, S * 0.1, S * 0.05), skin);
    c.Fill(Capsule({S * 0.56, y + S * 0.1}, {S * 0.74, y + S * 0.1}, S * 0.006), edge);
  }
  c.Fill(RoundRect(S * 0.16, S * 0.44, S * 0.14, S * 0.42, S * 0.04), pal::kSkyDeep);
  c.Fill(Circle(S * 0.23, S * 0.8, S * 0.02), pal::kWhite);
}

void Flame(Canvas& c) {
  const double S = c.W();
  // Joins a circle to a triangle whose base corners lie almost on the circle's outline, so the
  // sides run into the curve. `h` is measured from the circle's centre up to the tip, which leans
  // right by a tenth of `r`.
  auto drop = [&](double cy, double r, double h, Color a, Color b) {
    Shape s = Union(Circle(S / 2, cy, r), Polygon({{S / 2 - r * 0.97, cy - r * 0.25}, {S / 2 + r * 0.1, cy - h}, {S / 2 + r * 0.97, cy - r * 0.25}}));
    c.Fill(s, Linear({0, cy - h}, a, {0, cy + r}, b));
  };
  drop(S * 0.62, S * 0.27, S * 0.55, Hex(0xFFB347), Hex(0xF0604A));
  // The inner flame must follow the outer one. It spans 0.38 S to 0.84 S, inside the outer span of
  // 0.07 S to 0.89 S, and fades into the colour the outer flame has at its tip.
  drop(S * 0.68, S * 0.16, S * 0.3, Hex(0xFFF1A0), Hex(0xFFB347));
}

Color kAccentsWarm(int i) {
  const Color warm[] = {Hex(0xFFB25E), Hex(0xFF8C6A), Hex(0xFFD36B)};
  // The remainder is taken twice because % keeps the sign in C++: -1 gives -1, then 2, which is a
  // valid index.
  return warm[((i % 3) + 3) % 3];
}

// (cx, cy) is the centre of the paper body, not of the whole drawing: the handle reaches about
// 1.56 r above it and the tassel about 1.71 r below. Leave that room when placing one. A `glow` of
// zero or less skips the halo.
void PaperLanternArt(Canvas& c, double cx, double cy, double r, Color col, double glow) {
  if (glow > 0) c.Fill(Circle(cx, cy, r * 1.35), WithAlpha(Hex(0xFFD27A), 0.4 * glow), r * 0.3);
  c.Fill(Capsule({cx, cy + r * 1.2}, {cx, cy + r * 1.6}, r * 0.05), Hex(0xC8463F));
  c.Fill(Circle(cx, cy + r * 1.62, r * 0.09), Hex(0xC8463F));
  const Shape body = Ellipse(cx, cy, r, r * 1.12);
  c.Fill(body, Radial({cx - r * 0.2, cy - r * 0.1}, r * 1.3, Lighter(col, 0.55), Darker(col, 0.12)));
  // The ribs are arcs of large rings centred outside the body. On the right, one ring centred 1.15
  // r away with radius r crosses the middle at 0.15 r, and the other crosses at 2.0 - 1.75 = 0.25
  // r. Clipping to the body removes the rest of each ring.
  for (int i = -1; i <= 1; i += 2) {
    c.Fill(Intersect(body, Ring(cx + i * r * 1.15, cy, r * 1.0, r * 0.035)), WithAlpha(Darker(col, 0.35), 0.6));
    c.Fill(Intersect(body, Ring(cx + i * r * 2.0, cy, r * 1.75, r * 0.03)), WithAlpha(Darker(col, 0.3), 0.45));
  }
  c.Fill(Intersect(body, Rect(cx - r * 0.02, cy - r * 1.2, r * 0.04, r * 2.4)), WithAlpha(Darker(col, 0.3), 0.5));
  c.Fill(RoundRect(cx - r * 0.45, cy - r * 1.22, r * 0.9, r * 0.2, r * 0.06), Hex(0x5A3A3A));
  c.Fill(RoundRect(cx - r * 0.4, cy + r * 1.02, r * 0.8, r * 0.2, r * 0.06), Hex(0x5A3A3A));
  c.Fill(Intersect(Ring(cx, cy - r * 1.3, r * 0.22, r * 0.04), HalfPlane({0, cy - r * 1.3}, {0, -1})), Hex(0x5A3A3A));
}

// Sizes all derive from the body width `w`. The viewfinder bump is painted before the body, which
// hides its lower part, so only the piece above cy - 0.3 w stays visible.
void CameraArt(Canvas& c, double cx, double cy, double w, Color body) {
  c.Shadow(RoundRect(cx - w / 2, cy - w * 0.3, w, w * 0.62, w * 0.12), 0, w * 0.03, w * 0.04, 0.25);
  c.Fill(RoundRect(cx - w * 0.2, cy - w * 0.4, w * 0.3, w * 0.16, w * 0.05), Darker(body, 0.2));
  c.Fill(RoundRect(cx - w / 2, cy - w * 0.3, w, w * 0.62, w * 0.12), Linear({0, cy - w * 0.3}, Lighter(body, 0.15), {0, cy + w * 0.32}, Darker(body, 0.1)));
  c.Fill(Rect(cx - w / 2, cy - w * 0.08, w, w * 0.1), WithAlpha(Darker(body, 0.25), 0.6));
  c.Fill(Circle(cx, cy, w * 0.24), pal::kCream);
  c.Fill(Circle(cx, cy, w * 0.19), Radial({cx - w * 0.05, cy - w * 0.05}, w * 0.22, Hex(0x6F7AB8), Hex(0x2E3566)));
  c.Fill(Circle(cx - w * 0.06, cy - w * 0.06, w * 0.05), WithAlpha(pal::kWhite, 0.8));
  c.Fill(RoundRect(cx + w * 0.28, cy - w * 0.24, w * 0.12, w * 0.07, w * 0.02), pal::kMustard);
}

}  // namespace

// The first matching test wins and returns, so the order of the branches is part of the behaviour.
// Put a new word before any test that would match a piece of it.
void DrawEmoji(Canvas& c, const std::string& slug) {
  const double S = c.W();
  const std::string s = Keywords(slug).Text();
  if (Has(s, {"thumb", "like", "ok"})) return ThumbsUp(c);
  if (Has(s, {"lantern", "lamp"})) return PaperLanternArt(c, S / 2, S * 0.45, S * 0.3, Hex(0xFF9A4A), 1.0);
  // Must stay ahead of the fire test, because "photo" contains "hot".
  if (Has(s, {"photo", "camera", "picture"})) return CameraArt(c, S / 2, S * 0.52, S * 0.8, pal::kLavender);
  if (Has(s, {"fire", "flame", "hot"})) return Flame(c);
  if (Has(s, {"broken"})) {
    HeartShape(c, S / 2, S / 2, S * 0.8, Hex(0xF0607A));
    c.Fill(Polygon({{S * 0.5, S * 0.22}, {S * 0.44, S * 0.42}, {S * 0.55, S * 0.52}, {S * 0.46, S * 0.82}, {S * 0.5, S * 0.82},
                    {S * 0.6, S * 0.52}, {S * 0.5, S * 0.42}, {S * 0.55, S * 0.22}}),
           Hex(0xFFF4F4));
    return;
  }
  // The listed heart phrases win outright. Any other text with "heart" is a plain heart only if it
  // mentions neither an eye nor a face; "heart_eyes" passes on to the face with heart-shaped eyes.
  if (s == "heart" || Has(s, {"red_heart", "love_heart", "hearts"}) || (Has(s, {"heart"}) && !Has(s, {"eye", "face"}))) {
    HeartShape(c, S / 2, S / 2, S * 0.8, Hex(0xF0607A));
    return;
  }
  // A star combined with "eye" or "struck" is treated as a face, and gets the default smile if no
  // later word matches.
  if (Has(s, {"star", "sparkle"}) && !Has(s, {"eye", "struck"})) {
    c.Shadow(Star(S / 2, S * 0.52, S * 0.42, S * 0.19, 5), 0, S * 0.02, S * 0.03, 0.25);
    // The 0.4 S star outset by 0.02 S reaches about as far as the 0.42 S star used for its shadow.
    c.Fill(Grown(Star(S / 2, S * 0.52, S * 0.4, S * 0.18, 5), S * 0.02), Linear({0, S * 0.1}, Hex(0xFFE68A), {0, S * 0.9}, Hex(0xFFB547)));
    return;
  }
  if (Has(s, {"flower", "rose", "tulip", "blossom"})) {
    // Six petal centres on a circle of radius 0.2 S are also 0.2 S apart, so petals of radius 0.17
    // S overlap. Their gradients share the flower's centre, which shades them as one bloom, and
    // the disc drawn afterwards covers the small gap in the middle.
    for (int i = 0; i < 6; ++i) {
      const double a = kTau * i / 6;
      c.Fill(Circle(S / 2 + S * 0.2 * Cos(a), S / 2 + S * 0.2 * Sin(a), S * 0.17), Radial({S / 2, S / 2}, S * 0.4, Hex(0xFFC1D8), pal::kBerry));
    }
    c.Fill(Circle(S / 2, S / 2, S * 0.13), pal::kMustard);
    return;
  }
  // Handled before the yellow face is painted because it needs its own red base. The brows drop
  // from 0.30 S at the outer end to 0.36 S near the nose, which makes the scowl.
  if (Has(s, {"angry", "mad", "rage"})) {
    Face(c, Hex(0xFFB38A), Hex(0xF0604A));
    Eyes(c, S * 0.02);
    for (int side = -1; side <= 1; side += 2)
      c.Fill(Capsule({S / 2 + side * S * 0.06, S * 0.36}, {S / 2 + side * S * 0.22, S * 0.3}, S * 0.022), kFaceInk);
    Arc(c, S / 2, S * 0.74, S * 0.12, S * 0.02, false, kFaceInk);
    return;
  }
  // Every branch from here on draws its features over this base, so symbols and differently
  // coloured faces must have returned already.
  YellowFace(c);
  // Tested before the crying face so that a text with both "joy" and "tear" gets tears of
  // laughter.
  if (Has(s, {"laugh", "joy", "lol", "haha", "rofl"})) {
    HappyEyes(c);
    OpenMouth(c);
    for (int side = -1; side <= 1; side += 2) Tear(c, S / 2 + side * S * 0.27, S * 0.45, S * 0.09);
    return;
  }
  if (Has(s, {"heart_eyes", "hearteyes", "love", "heart"})) {
    for (int side = -1; side <= 1; side += 2) HeartShape(c, S / 2 + side * S * 0.15, S * 0.42, S * 0.2, Hex(0xF0607A));
    OpenMouth(c, S * 0.02);
    return;
  }
  // The brows slope the opposite way to the angry face: the inner ends are higher (0.31 S) than
  // the outer ones (0.34 S).
  if (Has(s, {"cry", "tear", "sob"})) {
    Eyes(c, S * 0.02, 0.8);
    Arc(c, S / 2, S * 0.76, S * 0.13, S * 0.02, false, kFaceInk);
    for (int side = -1; side <= 1; side += 2) {
      c.Fill(Capsule({S / 2 + side * S * 0.08, S * 0.31}, {S / 2 + side * S * 0.2, S * 0.34}, S * 0.016), kFaceInk);
      Tear(c, S / 2 + side * S * 0.17, S * 0.55, S * 0.1);
    }
    return;
  }
  // Has to precede the test for "happy", which would otherwise catch "unhappy".
  if (Has(s, {"sad", "unhappy", "frown", "disappoint"})) {
    Eyes(c, S * 0.03, 0.9);
    for (int side = -1; side <= 1; side += 2)
      c.Fill(Capsule({S / 2 + side * S * 0.08, S * 0.31}, {S / 2 + side * S * 0.2, S * 0.34}, S * 0.016), kFaceInk);
    Arc(c, S / 2, S * 0.76, S * 0.13, S * 0.02, false, kFaceInk);
    Tear(c, S / 2 + S * 0.2, S * 0.5, S * 0.08);
    return;
  }
  if (Has(s, {"surprise", "wow", "shock", "omg", "astonish", "open_mouth"})) {
    for (int side = -1; side <= 1; side += 2) {
      c.Fill(Circle(S / 2 + side * S * 0.14, S * 0.4, S * 0.06), pal::kWhite);
      c.Fill(Circle(S / 2 + side * S * 0.14, S * 0.41, S * 0.035), kFaceInk);
      Arc(c, S / 2 + side * S * 0.14, S * 0.33, S * 0.08, S * 0.014, false, kFaceInk);
    }
    c.Fill(Ellipse(S / 2, S * 0.66, S * 0.07, S * 0.09), Hex(0x8E3B3E));
    return;
  }
  if (Has(s, {"wink"})) {
    // The left eye is one closed lid as in HappyEyes; the right one repeats the measurements of
    // Eyes, glint included. Keep these numbers in step with those two functions.
    Arc(c, S / 2 - S * 0.14, S * 0.44, S * 0.055, S * 0.016, false, kFaceInk);
    c.Fill(Ellipse(S / 2 + S * 0.14, S * 0.42, S * 0.042, S * 0.062), kFaceInk);
    c.Fill(Circle(S / 2 + S * 0.152, S * 0.398, S * 0.014), WithAlpha(pal::kWhite, 0.9));
    Smile(c);
    c.Fill(Intersect(Ellipse(S * 0.56, S * 0.71, S * 0.06, S * 0.07), HalfPlane({0, S * 0.69}, {0, 1})), Hex(0xFF7F8A));
    return;
  }
  if (Has(s, {"cool", "sunglass"})) {
    for (int side = -1; side <= 1; side += 2)
      c.Fill(RoundRect(S / 2 + side * S * 0.15 - S * 0.12, S * 0.35, S * 0.24, S * 0.13, S * 0.05), Hex(0x3D3551));
    c.Fill(Rect(S * 0.2, S * 0.37, S * 0.6, S * 0.03), Hex(0x3D3551));
    for (int side = -1; side <= 1; side += 2)
      c.Fill(Capsule({S / 2 + side * S * 0.15 - S * 0.07, S * 0.39}, {S / 2 + side * S * 0.15 - S * 0.02, S * 0.39}, S * 0.012), WithAlpha(pal::kWhite, 0.6));
    Arc(c, S * 0.54, S * 0.55, S * 0.13, S * 0.02, true, kFaceInk);
    return;
  }
  if (Has(s, {"kiss"})) {
    HappyEyes(c);
    Blush(c);
    c.Fill(Ellipse(S * 0.52, S * 0.66, S * 0.045, S * 0.03), kFaceInk);
    c.Fill(Ellipse(S * 0.52, S * 0.72, S * 0.04, S * 0.028), kFaceInk);
    HeartShape(c, S * 0.76, S * 0.68, S * 0.16, Hex(0xF0607A));
    return;
  }
  if (Has(s, {"blush", "shy", "happy"})) {
    HappyEyes(c);
    Blush(c, 0.7);
    Smile(c, 0.9);
    return;
  }
  if (Has(s, {"sleep", "tired", "zzz"})) {
    // Lower arcs make the lids sag, unlike the upper arcs of HappyEyes.
    for (int side = -1; side <= 1; side += 2) Arc(c, S / 2 + side * S * 0.14, S * 0.42, S * 0.055, S * 0.016, true, kFaceInk);
    c.Fill(Ellipse(S / 2, S * 0.68, S * 0.05, S * 0.04), Hex(0x8E3B3E));
    c.Text("z", kFontBold, S * 0.14, S * 0.78, S * 0.2, Solid(pal::kSkyDeep));
    c.Text("z", kFontBold, S * 0.1, S * 0.9, S * 0.1, Solid(pal::kSkyDeep));
    return;
  }
  if (Has(s, {"think", "hmm", "neutral", "meh", "confus"})) {
    Eyes(c);
    c.Fill(Capsule({S * 0.08 + S * 0.3, S * 0.29}, {S * 0.46, S * 0.31}, S * 0.016), kFaceInk);
    c.Fill(Capsule({S * 0.42, S * 0.68}, {S * 0.62, S * 0.66}, S * 0.02), kFaceInk);
    return;
  }
  if (Has(s, {"party", "tada", "celebrat"})) {
    HappyEyes(c);
    OpenMouth(c);
    c.Fill(Polygon({{S * 0.58, S * 0.16}, {S * 0.86, S * 0.02}, {S * 0.8, S * 0.3}}), pal::kLavender);
    c.Fill(Circle(S * 0.86, S * 0.03, S * 0.04), pal::kCoral);
    return;
  }
  // Smile, and any other face.
  Eyes(c);
  // An unrecognised slug also ends here, so the caller still gets a face and no error.
  Blush(c, 0.35);
  Smile(c);
}

// ---------------------------------------------------------------------------------------------
// Chapter badges

void DrawChapterIcon(Canvas& c, const std::string& number, const Keywords& words, int index) {
  const double S = c.W();
  // The double remainder keeps a negative index in range: -1 picks the last accent.
  const Color base = pal::kAccents[((index % pal::kAccentCount) + pal::kAccentCount) % pal::kAccentCount];
  const Shape badge = RoundRect(S * 0.04, S * 0.04, S * 0.92, S * 0.92, S * 0.24);
  c.Fill(badge, Linear({0, 0}, Lighter(base, 0.25), {S, S}, Darker(base, 0.12)));
  c.Fill(Intersect(badge, Circle(S * 0.85, S * 0.15, S * 0.32)), WithAlpha(pal::kWhite, 0.2));
  c.Fill(Intersect(badge, Circle(S * 0.1, S * 0.95, S * 0.3)), WithAlpha(pal::kWhite, 0.14));
  // Mixing in the index gives chapters with the same words different speckles.
  Rng r(words.Seed() ^ uint64_t(index));
  for (int i = 0; i < 5; ++i)
    c.Fill(Star(r.Range(0.2, 0.8) * S, r.Range(0.15, 0.85) * S, S * 0.025, S * 0.01, 4), WithAlpha(pal::kWhite, 0.5));
  // A motif from the chapter's description, with the number in a small disc; else a big number.
  bool motif = true;
  // The motif groups are tried in order and only the first match is drawn, so a lantern outranks a
  // star when both are described. Each motif must leave room for the number disc at the lower
  // right.
  if (words.Any({"suitcase", "luggage", "arriv", "travel"})) {
    // The door goes down first so that the suitcase, which overlaps it between 0.5 S and 0.6 S,
    // stands in front.
    if (words.Any({"door", "shop"})) {
      c.Fill(RoundRect(S * 0.5, S * 0.2, S * 0.3, S * 0.56, S * 0.04), Hex(0xFFF4E0));
      c.Fill(RoundRect(S * 0.55, S * 0.26, S * 0.2, S * 0.5, S * 0.03), Hex(0x4F86C6));
      c.Fill(Circle(S * 0.71, S * 0.52, S * 0.015), pal::kMustard);
    }
    c.Shadow(RoundRect(S * 0.18, S * 0.42, S * 0.42, S * 0.34, S * 0.05), 0, S * 0.02, S * 0.02, 0.25);
    c.Fill(Intersect(Ring(S * 0.39, S * 0.42, S * 0.07, S * 0.018), HalfPlane({0, S * 0.42}, {0, -1})), Hex(0x6B4432));
    c.Fill(RoundRect(S * 0.18, S * 0.42, S * 0.42, S * 0.34, S * 0.05), Linear({0, S * 0.42}, Hex(0xD98A5A), {0, S * 0.76}, Hex(0xB06A42)));
    for (int i = 0; i < 2; ++i) c.Fill(Rect(S * (0.27 + 0.2 * i), S * 0.42, S * 0.035, S * 0.34), Hex(0x8A4E32));
    c.Fill(Circle(S * 0.3, S * 0.6, S * 0.04), WithAlpha(pal::kMustard, 0.9));
  } else if (words.Any({"blanket", "question", "missing"})) {
    // Layers are stacked upwards at 0.62, 0.54 and 0.46 S. Each is 0.1 S tall, so it covers the
    // top 0.02 S of the one below.
    for (int f = 0; f < 3; ++f)
      c.Fill(RoundRect(S * 0.2, S * (0.62 - 0.08 * f), S * 0.6, S * 0.1, S * 0.05), f % 2 ? Hex(0x6FA88A) : Hex(0x8CCB9B));
    c.Text("?", kFontBold, S * 0.36, S * 0.5 + S * 0.01, S * 0.33 + S * 0.015, Solid(WithAlpha(Darker(base, 0.5), 0.35)));
    c.Text("?", kFontBold, S * 0.36, S * 0.5, S * 0.33, Solid(pal::kWhite));
  } else if (words.Any({"lantern", "lamp", "light"})) {
    for (int i = 0; i < 3; ++i) PaperLanternArt(c, S * (0.24 + 0.26 * i), S * (0.24 + 0.06 * (i % 2)), S * 0.055, kAccentsWarm(i), 0.8);
    // The large lantern is built upwards from its base line `lb`, with each size a fraction of
    // `ls`; change these three values to move or scale it as a whole. Its glow is painted first,
    // behind the frame.
    const double lx = S * 0.5, lb = S * 0.8, ls = S * 0.46;
    c.Fill(Circle(lx, lb - ls * 0.38, ls * 0.62), WithAlpha(Hex(0xFFE7A8), 0.45), ls * 0.35);
    c.Fill(RoundRect(lx - ls * 0.3, lb - ls * 0.09, ls * 0.6, ls * 0.09, ls * 0.03), Hex(0xB07A2E));
    c.Fill(RoundRect(lx - ls * 0.24, lb - ls * 0.62, ls * 0.48, ls * 0.54, ls * 0.03), Linear({0, lb - ls * 0.62}, Hex(0xFFF1C0), {0, lb}, Hex(0xFFB75E)));
    for (int i = -1; i <= 1; i += 2) c.Fill(Rect(lx + i * ls * 0.24 - ls * 0.03, lb - ls * 0.63, ls * 0.06, ls * 0.56), Hex(0xD9A441));
    c.Fill(Polygon({{lx - ls * 0.32, lb - ls * 0.6}, {lx + ls * 0.32, lb - ls * 0.6}, {lx + ls * 0.12, lb - ls * 0.8}, {lx - ls * 0.12, lb - ls * 0.8}}), Hex(0xD9A441));
    c.Fill(Intersect(Ring(lx, lb - ls * 0.85, ls * 0.1, ls * 0.025), HalfPlane({0, lb - ls * 0.85}, {0, -1})), Hex(0xB07A2E));
    c.Fill(Union(Circle(lx, lb - ls * 0.22, ls * 0.06), Polygon({{lx - ls * 0.058, lb - ls * 0.24}, {lx, lb - ls * 0.42}, {lx + ls * 0.058, lb - ls * 0.24}})), Hex(0xFF9A3C));
  } else if (words.Any({"heart", "love"})) {
    c.Fill(Heart(S * 0.5, S * 0.48, S * 0.5), pal::kWhite);
  } else if (words.Any({"star", "night"})) {
    c.Fill(Star(S * 0.5, S * 0.48, S * 0.28, S * 0.12, 5), pal::kWhite);
  } else {
    motif = false;
  }
  if (motif) {
    const double cx = S * 0.77, cy = S * 0.77, cr = S * 0.15;
    c.Shadow(Circle(cx, cy, cr), 0, S * 0.01, S * 0.015, 0.3);
    c.Fill(Circle(cx, cy, cr), pal::kWhite);
    // size() counts bytes, which equals digits for plain numbers. One digit is set at 1.15 times
    // the disc radius and longer numbers at 0.85 times, to fit the disc.
    c.Text(number, kFontBold, cr * (number.size() <= 1 ? 1.15 : 0.85), cx, cy, Solid(Darker(base, 0.35)));
    return;
  }
  // Without a motif the number fills the badge and shrinks as it lengthens: "7" uses 0.52 S, "12"
  // uses 0.42 S and "100" uses 0.3 S. It is drawn twice, first as a dark, slightly offset copy
  // that serves as its shadow.
  const double size = S * (number.size() <= 1 ? 0.52 : number.size() == 2 ? 0.42 : 0.3);
  c.Text(number, kFontBold, size, S * 0.5 + S * 0.015, S * 0.5 + S * 0.025, Solid(WithAlpha(Darker(base, 0.5), 0.35)));
  c.Text(number, kFontBold, size, S * 0.5, S * 0.5, Solid(pal::kWhite));
}

// ---------------------------------------------------------------------------------------------
// Interface glyphs: white on transparent, drawn on a 96-unit grid.

void DrawUiIcon(Canvas& c, const std::string& name) {
  // Converts grid units to scene units: a canvas 192 wide gives k = 2. P scales points, but radii,
  // widths and thicknesses must be multiplied by k by hand.
  const double k = c.W() / 96.0;
  auto P = [k](double x, double y) { return Vec2{x * k, y * k}; };
  const Color w = pal::kWhite;
  const std::string n = Keywords(name).Text();
  if (Has(n, {"message", "chat"})) {
    c.Fill(Union(RoundRect(14 * k, 18 * k, 68 * k, 48 * k, 18 * k), Polygon({P(26, 58), P(22, 80), P(44, 62)})), w);
    // Details are cut out as holes rather than painted, since the glyph has just one colour. An
    // Erase must therefore come after the Fill it cuts and before any Fill meant to sit inside the
    // hole.
    for (int i = -1; i <= 1; ++i) c.Erase(Circle((48 + i * 16) * k, 42 * k, 5 * k));
  } else if (Has(n, {"gallery", "photos", "image"})) {
    c.Fill(Subtract(RoundRect(14 * k, 20 * k, 68 * k, 56 * k, 10 * k), RoundRect(21 * k, 27 * k, 54 * k, 42 * k, 5 * k)), w);
    c.Fill(Intersect(Polygon({P(21, 69), P(40, 44), P(52, 58), P(60, 50), P(75, 69)}), RoundRect(21 * k, 27 * k, 54 * k, 42 * k, 5 * k)), w);
    c.Fill(Circle(62 * k, 37 * k, 5 * k), w);
  } else if (Has(n, {"chapter", "book"})) {
    c.Fill(Polygon({P(12, 26), P(44, 22), P(46, 76), P(12, 78)}), w);
    c.Fill(Polygon({P(52, 22), P(84, 26), P(84, 78), P(50, 76)}), w);
    for (int i = 0; i < 3; ++i) {
      c.Erase(Capsule(P(19, 36 + i * 11), P(38, 34 + i * 11), 2 * k));
      c.Erase(Capsule(P(58, 34 + i * 11), P(77, 36 + i * 11), 2 * k));
    }
  } else if (Has(n, {"statistic", "stats", "chart"})) {
    const double hs[3] = {26, 44, 34};
    // Bars hang from the shared bottom line y = 76, so heights 26, 44 and 34 give tops at 50, 32
    // and 42.
    for (int i = 0; i < 3; ++i) c.Fill(RoundRect((18 + i * 22) * k, (76 - hs[i]) * k, 16 * k, hs[i] * k, 4 * k), w);
    c.Fill(RoundRect(12 * k, 80 * k, 72 * k, 5 * k, 2.5 * k), w);
  } else if (Has(n, {"storage", "save", "slot", "disk"})) {
    c.Fill(Polygon({P(16, 16), P(68, 16), P(80, 28), P(80, 80), P(16, 80)}), w);
    c.Erase(RoundRect(28 * k, 16 * k, 34 * k, 20 * k, 3 * k));
    c.Fill(RoundRect(50 * k, 20 * k, 8 * k, 12 * k, 2 * k), w);
    c.Erase(RoundRect(26 * k, 48 * k, 44 * k, 26 * k, 4 * k));
  } else if (Has(n, {"setting", "gear", "option"})) {
    Shape gear = Circle(48 * k, 48 * k, 26 * k);
    // Each tooth is the top one turned about the centre in steps of an eighth. It spans y = 12 to
    // 32 while the disc starts at y = 22, so it overlaps the disc by 10 units and no gap opens.
    // The grown shape is moved into Union and replaced at once by the result.
    for (int i = 0; i < 8; ++i)
      gear = Union(std::move(gear), Rotated(RoundRect(42 * k, 12 * k, 12 * k, 20 * k, 3 * k), 48 * k, 48 * k, kTau * i / 8));
    c.Fill(gear, w);
    c.Erase(Circle(48 * k, 48 * k, 11 * k));
  } else if (Has(n, {"back", "left", "arrow"})) {
    c.Fill(Union(Capsule(P(58, 20), P(32, 48), 6 * k), Capsule(P(32, 48), P(58, 76), 6 * k)), w);
  } else if (Has(n, {"play"})) {
    // Outsetting the triangle by 5 units both enlarges it and softens its corners.
    c.Fill(Grown(Polygon({P(34, 24), P(72, 48), P(34, 72)}), 5 * k), w);
  } else if (Has(n, {"pause"})) {
    c.Fill(RoundRect(26 * k, 20 * k, 14 * k, 56 * k, 5 * k), w);
    c.Fill(RoundRect(56 * k, 20 * k, 14 * k, 56 * k, 5 * k), w);
  } else if (Has(n, {"sound", "volume", "audio", "music"})) {
    c.Fill(Union(RoundRect(14 * k, 38 * k, 16 * k, 20 * k, 3 * k), Polygon({P(26, 38), P(46, 20), P(46, 76), P(26, 58)})), w);
    // The waves are rings of radius 16 and 29 about the speaker, kept only where x is at least 54.
    // The normal is a direction and so isn't scaled by k.
    for (int i = 0; i < 2; ++i)
      c.Fill(Intersect(Ring(46 * k, 48 * k, (16 + i * 13) * k, 3.5 * k), HalfPlane(P(54, 0), {1, 0})), w);
  } else if (Has(n, {"photo", "camera"})) {
    c.Fill(Union(RoundRect(12 * k, 30 * k, 72 * k, 48 * k, 10 * k), RoundRect(34 * k, 20 * k, 28 * k, 16 * k, 5 * k)), w);
    // Erasing radius 16 and then filling radius 10 leaves a clear ring 6 units wide around the
    // lens; the order can't be swapped.
    c.Erase(Circle(48 * k, 54 * k, 16 * k));
    c.Fill(Circle(48 * k, 54 * k, 10 * k), w);
    c.Erase(Circle(72 * k, 40 * k, 3 * k));
  } else if (Has(n, {"video", "film", "movie"})) {
    c.Fill(RoundRect(10 * k, 28 * k, 54 * k, 40 * k, 9 * k), w);
    c.Fill(Grown(Polygon({P(68, 44), P(84, 32), P(84, 64), P(68, 52)}), 2 * k), w);
  } else if (Has(n, {"live", "stream", "broadcast"})) {
    c.Fill(Circle(48 * k, 48 * k, 9 * k), w);
    for (int side = -1; side <= 1; side += 2) {
      // The wedge's far edge lies 50 units from the centre, beyond the outer arc's 37.5, so it
      // trims the arcs only at their ends.
      const Shape wedge = Polygon({P(48, 48), P(48 + side * 50, 10), P(48 + side * 50, 86)});
      for (int i = 0; i < 2; ++i) c.Fill(Intersect(Ring(48 * k, 48 * k, (21 + i * 13) * k, 3.5 * k), wedge), w);
    }
  } else if (Has(n, {"typing", "dots", "more"})) {
    for (int i = -1; i <= 1; ++i) c.Fill(Circle((48 + i * 22) * k, 48 * k, 9 * k), w);
  } else if (Has(n, {"close", "cancel", "cross"})) {
    c.Fill(Union(Capsule(P(26, 26), P(70, 70), 6 * k), Capsule(P(70, 26), P(26, 70), 6 * k)), w);
  } else if (Has(n, {"send"})) {
    c.Fill(Grown(Polygon({P(14, 44), P(82, 16), P(60, 82), P(46, 54)}), 2 * k), w);
    c.Erase(Capsule(P(46, 54), P(80, 18), 2.5 * k));
  } else if (Has(n, {"lock"})) {
    c.Fill(Intersect(Ring(48 * k, 40 * k, 17 * k, 5 * k), HalfPlane(P(0, 42), {0, -1})), w);
    // The two legs continue the half ring down into the body. The ring covers 12 to 22 units from
    // x = 48, which is exactly x = 26 to 36 and 60 to 70.
    c.Fill(Rect(26 * k, 40 * k, 10 * k, 6 * k), w);
    c.Fill(Rect(60 * k, 40 * k, 10 * k, 6 * k), w);
    c.Fill(RoundRect(20 * k, 44 * k, 56 * k, 40 * k, 8 * k), w);
    c.Erase(Union(Circle(48 * k, 60 * k, 6 * k), Rect(45.5 * k, 60 * k, 5 * k, 14 * k)));
  } else if (Has(n, {"heart", "like", "relation"})) {
    c.Fill(Heart(48 * k, 50 * k, 72 * k), w);
  } else if (Has(n, {"sun", "day"})) {
    c.Fill(Circle(48 * k, 48 * k, 19 * k), w);
    // Rays run from 29 to 40 units from the centre with a radius of 4, which leaves a 6-unit gap
    // to the disc of radius 19.
    for (int i = 0; i < 8; ++i) {
      const double a = kTau * i / 8;
      c.Fill(Capsule(P(48 + 29 * std::cos(a), 48 + 29 * std::sin(a)),
                     P(48 + 40 * std::cos(a), 48 + 40 * std::sin(a)), 4 * k), w);
    }
  } else if (Has(n, {"moon", "night"})) {
    // Subtracting a smaller circle shifted up and to the right leaves the crescent.
    c.Fill(Subtract(Circle(46 * k, 50 * k, 32 * k), Circle(62 * k, 38 * k, 27 * k)), w);
  } else {
    // A name that matches nothing still yields a visible glyph, a framed dot, rather than an empty
    // image.
    c.Fill(Subtract(RoundRect(16 * k, 16 * k, 64 * k, 64 * k, 16 * k), RoundRect(24 * k, 24 * k, 48 * k, 48 * k, 10 * k)), w);
    c.Fill(Circle(48 * k, 48 * k, 10 * k), w);
  }
}

// ---------------------------------------------------------------------------------------------
// Wallpaper

void DrawWallpaper(Canvas& c) {
  const double W = c.W(), H = c.H();
  c.FillAll(Linear3({0, 0}, Hex(0xC9B8F0), Hex(0xF5C3D6), {W * 0.3, H}, Hex(0xFFE0C0)));
  // x and y are fractions of the width and height, but r is a fraction of the width alone, so the
  // blobs stay round at any aspect ratio.
  const struct {
    double x, y, r;
    Color col;
  } blobs[] = {{0.15, 0.12, 0.35, pal::kSky},  {0.9, 0.3, 0.3, pal::kMint},  {0.2, 0.55, 0.25, pal::kApricot},
               {0.85, 0.7, 0.35, pal::kLavender}, {0.4, 0.9, 0.3, pal::kRose}};
  for (const auto& b : blobs) c.Fill(Circle(b.x * W, b.y * H, b.r * W), WithAlpha(b.col, 0.35), b.r * W * 0.5);
  // Three translucent bands start at 0.74, 0.82 and 0.90 of the height and all run off the bottom,
  // so the tint builds up downwards. The 10-unit overshoot keeps their side and bottom edges out
  // of view.
  for (int i = 0; i < 3; ++i) {
    const double base = H * (0.74 + 0.08 * i), amp = H * 0.02, ph = 0.3 * i;
    c.Fill(Below(-10, W + 10, H + 10, [=](double x) { return base + amp * Sin(kTau * (x / W * 1.3 + ph)); }),
           WithAlpha(Mix(pal::kWhite, pal::kRose, 0.2 * i), 0.22));
  }
  // The fixed seed gives the same stars on each run. Every star draws x, y, size and opacity in
  // that order, so adding or moving a draw changes all the stars after it.
  Rng r(0x3A11);
  for (int i = 0; i < 24; ++i) {
    // Centres stop at 0.7 H, above the highest wave crest at 0.72 H. The size of 3 to 7 is in
    // scene units and doesn't grow with the canvas.
    const double x = r.Range(0.05, 0.95) * W, y = r.Range(0.05, 0.7) * H, s = r.Range(3, 7);
    c.Fill(Star(x, y, s, s * 0.35, 4), WithAlpha(pal::kWhite, r.Range(0.4, 0.8)));
  }
}

}  // namespace pl::art
