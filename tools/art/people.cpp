// Friendly flat portraits: faces, hair styles, clothes, chosen from a short description.
#include "people.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace pl::art {

namespace {

// Turns a description into a Look and paints it as a head and shoulders. LookFor takes what the
// words state and lets a seeded generator fill in the rest, so a given text and seed lead to the
// same person. Words splits the text so that ColorBefore and ColorAfter can tie a colour to the
// noun or verb beside it. DrawBust then paints the Look back to front in fractions of the face
// size, and DrawAvatar puts it on a background.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : text) {
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      cur += char(std::tolower(static_cast<unsigned char>(ch)));
    } else if (!cur.empty()) {
      out.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// A colour named within `before` words ahead of one of the anchor words ("red curly hair").
bool ColorBefore(const std::vector<std::string>& words, std::initializer_list<std::string_view> anchors, int before,
                 Color& out) {
  // Anchors must equal a whole word, unlike the prefix match of Keywords::Any. The search runs
  // outwards from the anchor, so the nearest colour wins: in "red curly hair" step 1 looks at
  // "curly" and step 2 finds red. `k <= i` stops it at the first word.
  for (size_t i = 0; i < words.size(); ++i) {
    bool anchor = false;
    for (std::string_view a : anchors) anchor = anchor || words[i] == a;
    if (!anchor) continue;
    for (int k = 1; k <= before && k <= int(i); ++k)
      if (FindColor(words[i - k], out)) return true;
  }
  return false;
}

// A colour named right after one of the lead words ("loves green", "wears a yellow scarf").
bool ColorAfter(const std::vector<std::string>& words, std::initializer_list<std::string_view> leads, int after,
                Color& out) {
  for (size_t i = 0; i < words.size(); ++i) {
    bool lead = false;
    for (std::string_view a : leads) lead = lead || words[i] == a;
    if (!lead) continue;
    for (int k = 1; k <= after && i + k < words.size(); ++k)
      if (FindColor(words[i + k], out)) return true;
  }
  return false;
}

}  // namespace

// Draws from the generator happen in a fixed order: skin, hair, style, accent. The style draw is
// skipped when a style word or a `he` word decides, so adding such a word to a description can
// also change the shirt and background colours.
Look LookFor(const Keywords& k, uint64_t seed) {
  Rng rng(seed);
  const std::vector<std::string> words = Words(k.Text());
  Look look;
  static const uint32_t kSkins[] = {0xFFE0C7, 0xF6CFAE, 0xE8B48E, 0xC98E67, 0x9C6849};
  // Only the first four tones are drawn at random; the fifth comes from the phrases below. The
  // three tests run in turn, so a later one overrides an earlier one.
  look.skin = Hex(kSkins[rng.Int(0, 3)]);
  if (k.Any({"pale", "fair"})) look.skin = Hex(kSkins[0]);
  if (k.Any({"tan", "olive"})) look.skin = Hex(kSkins[2]);
  if (k.Any({"dark skin", "brown skin", "deep skin"})) look.skin = Hex(kSkins[4]);

  static const uint32_t kHair[] = {0x6B4432, 0x3A3040, 0xE9C27A, 0xA8553A, 0x8A5A3C};
  look.hair = Hex(kHair[rng.Int(0, 4)]);
  Color c;
  if (ColorBefore(words, {"hair", "curls", "ponytail", "bun", "bob", "beard", "bearded"}, 3, c)) look.hair = c;
  else if (k.Any({"redhead"})) look.hair = Hex(0xD9604C);
  else if (k.Any({"elderly", "old ", "grandma", "grandpa", "granny", "sixties", "seventies", "eighties", "aged"}))
    look.hair = Hex(0xD6D2DE);
  // Kept apart from `style`, since "short curly hair" becomes Curly below and DrawBust still needs
  // to know that it is short.
  look.shortHair = k.Any({"short"});
  look.old = k.Any({"elderly", "old ", "grandma", "grandpa", "granny", "sixties", "seventies", "eighties", "aged"});

  // The trailing blanks keep "he " from matching "head" and "her " from matching "here". A text
  // that has both sorts of word takes the `she` branch, which is tested first.
  const bool she = k.Any({"she ", "her ", "girl", "woman", "sister", "mother", "mom", "aunt", "lady"});
  const bool he = k.Any({"he ", "his ", "boy", "man ", "guy", "brother", "father", "dad", "uncle"});
  // The first hit decides, so "long curly hair" is Curly. The last fallback draws from 0 to 5,
  // Short to Bob in the enum, which leaves Buzz and Bald to explicit words; new styles must be
  // added with that range in mind.
  if (k.Any({"curly", "curls"})) look.style = HairStyle::Curly;
  else if (k.Any({"bun"})) look.style = HairStyle::Bun;
  else if (k.Any({"ponytail"})) look.style = HairStyle::Ponytail;
  else if (k.Any({"bob"})) look.style = HairStyle::Bob;
  else if (k.Any({"bald"})) look.style = HairStyle::Bald;
  else if (k.Any({"buzz", "shaved"})) look.style = HairStyle::Buzz;
  else if (k.Any({"long"})) look.style = HairStyle::Long;
  else if (k.Any({"short"})) look.style = HairStyle::Short;
  else if (she) look.style = rng.Chance(0.6) ? HairStyle::Long : HairStyle::Bob;
  else if (he) look.style = HairStyle::Short;
  else look.style = static_cast<HairStyle>(rng.Int(0, 5));
  if (look.style == HairStyle::Bald && k.Any({"grey", "gray", "old", "grandpa", "grandma"})) look.hair = Hex(0xCFCBD6);

  const int accent = rng.Int(0, pal::kAccentCount - 1);
  look.shirt = pal::kAccents[accent];
  look.background = Lighter(pal::kAccents[(accent + 3) % pal::kAccentCount], 0.35);
  // A liked or worn colour is tried before the colour of a garment; ColorBefore is not called once
  // ColorAfter succeeds. Shirt and background are set together so that they stay in one family.
  if (ColorAfter(words, {"loves", "likes", "favourite", "favorite", "wears", "in", "fan"}, 3, c) ||
      ColorBefore(words, {"shirt", "sweater", "hoodie", "dress", "jacket", "scarf", "top", "jumper", "apron", "raincoat",
                                 "coat", "cardigan", "oilskins"}, 2, c)) {
    look.shirt = c;
    look.background = Lighter(c, 0.55);
  }
  look.eyes = pal::kInk;
  if (ColorBefore(words, {"eyes", "eyed"}, 2, c)) look.eyes = Darker(c, 0.35);
  look.glasses = k.Any({"glasses", "spectacles"});
  look.beard = k.Any({"beard", "stubble", "moustache", "mustache"});
  look.freckles = k.Any({"freckle"});
  look.earrings = k.Any({"earring"});
  look.hat = k.Any({"beanie", "hat", "cap "});
  look.brim = k.Any({"straw", "sun hat", "rain hat", "bucket hat", "sunhat"});
  // Needs the final shirt colour, so it stays below the shirt block. A colour named before the hat
  // then replaces this default.
  look.hatColor = k.Any({"straw"}) ? Hex(0xE9CF8A) : Darker(look.shirt, 0.1);
  if (ColorBefore(words, {"hat", "beanie", "cap"}, 3, c)) look.hatColor = c;
  look.headphones = k.Any({"headphones"});
  look.scarf = k.Any({"scarf"});
  look.scarfColor = pal::kCoral;
  if (ColorBefore(words, {"scarf"}, 2, c)) look.scarfColor = c;
  return look;
}

// All lengths are fractions of `s`, and later fills cover earlier ones, so the blocks must keep
// their order: back hair, body, face, features, front hair, accessories. Every shape goes through
// R, which turns it around a point 0.55 s below the face centre, so shoulders, face and hat lean
// as one.
void DrawBust(Canvas& c, const Look& look, double cx, double cy, double s, double smile, double tilt, double blink) {
  auto R = [&](Shape sh) { return tilt != 0 ? Rotated(std::move(sh), cx, cy + 0.55 * s, tilt) : sh; };
  const Color hairDark = Darker(look.hair, 0.18);
  const Color skinShade = Darker(look.skin, 0.10);

  // Hair that falls behind the head and shoulders.
  switch (look.style) {
    case HairStyle::Long:
      c.Fill(R(RoundRect(cx - 0.52 * s, cy - 0.58 * s, 1.04 * s, 1.35 * s, 0.45 * s)), hairDark);
      break;
    case HairStyle::Bob:
      c.Fill(R(RoundRect(cx - 0.54 * s, cy - 0.58 * s, 1.08 * s, 0.98 * s, 0.42 * s)), hairDark);
      break;
    case HairStyle::Curly: {
      // A fixed seed, so the curls keep their places in each frame; the curls over the forehead
      // use another one with the same effect.
      Rng r(0xC0121);
      const int n = look.shortHair ? 16 : 22;
      for (int i = 0; i < n; ++i) {
        // Angles run clockwise on screen because y points down. Short curls cover the upper half,
        // pi to 2 pi; long ones start at 0.92 pi and end at 0.92 + 1.16 = 2.08 pi, a little below
        // the centre on both sides.
        const double a = look.shortHair ? kPi * (1.0 + 1.0 * i / (n - 1.0)) : kPi * (0.92 + 1.16 * i / 21.0);
        const double rr = 0.56 * s + r.Range(-0.03, 0.03) * s;
        const double px = cx + rr * Cos(a), py = cy - 0.05 * s + rr * 1.05 * Sin(a);
        c.Fill(R(Circle(px, py, 0.17 * s)), hairDark);
      }
      for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < (look.shortHair ? 1 : 4); ++i)
          c.Fill(R(Circle(cx + side * (0.48 + 0.03 * (i % 2)) * s, cy + (0.1 + 0.17 * i) * s, 0.15 * s)), hairDark);
      break;
    }
    case HairStyle::Ponytail:
      c.Fill(R(Ellipse(cx + 0.48 * s, cy + 0.12 * s, 0.17 * s, 0.42 * s)), hairDark);
      break;
    case HairStyle::Bun:
      c.Fill(R(Circle(cx, cy - 0.62 * s, 0.22 * s)), look.hair);
      c.Fill(R(Circle(cx - 0.06 * s, cy - 0.68 * s, 0.08 * s)), WithAlpha(Lighter(look.hair, 0.25), 0.6), 0.03 * s);
      break;
    default:
      break;
  }

  // Shoulders, neck, ears.
  const Shape torso = RoundRect(cx - 0.85 * s, cy + 0.62 * s, 1.7 * s, 1.2 * s, 0.55 * s);
  c.Fill(R(torso), Linear({0, cy + 0.6 * s}, look.shirt, {0, cy + 1.5 * s}, Darker(look.shirt, 0.12)));
  c.Fill(R(RoundRect(cx - 0.14 * s, cy + 0.25 * s, 0.28 * s, 0.5 * s, 0.12 * s)), skinShade);
  c.Fill(R(Intersect(Ellipse(cx, cy + 0.62 * s, 0.2 * s, 0.16 * s), HalfPlane({0, cy + 0.62 * s}, {0, 1}))),
         skinShade);
  // Painted before the face so that the face covers their inner halves: the ears are centred at
  // 0.4 s, which is also the half-width of the face ellipse.
  for (int side = -1; side <= 1; side += 2) {
    c.Fill(R(Ellipse(cx + side * 0.4 * s, cy + 0.05 * s, 0.085 * s, 0.11 * s)), skinShade);
    if (look.earrings) c.Fill(R(Circle(cx + side * 0.41 * s, cy + 0.2 * s, 0.035 * s)), pal::kMustard);
  }

  // Face.
  c.Fill(R(Ellipse(cx, cy, 0.4 * s, 0.5 * s)), look.skin);
  for (int side = -1; side <= 1; side += 2)
    c.Fill(R(Circle(cx + side * 0.23 * s, cy + 0.17 * s, 0.075 * s)), WithAlpha(pal::kRose, 0.55), 0.05 * s);
  if (look.freckles) {
    Rng r(0xF4EC);
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 5; ++i)
        c.Fill(R(Circle(cx + side * (0.18 + r.Range(0, 0.1)) * s, cy + (0.1 + r.Range(0, 0.08)) * s, 0.012 * s)),
               WithAlpha(Darker(look.skin, 0.35), 0.7));
  }
  if (look.beard) {
    // Slightly larger than the face ellipse (0.41 and 0.52 against 0.4 and 0.5), so no skin shows
    // along the jaw. The hole leaves room for the mouth, which is painted later.
    Shape jaw = Intersect(Ellipse(cx, cy + 0.01 * s, 0.41 * s, 0.52 * s), HalfPlane({0, cy + 0.13 * s}, {0, 1}));
    c.Fill(R(Subtract(std::move(jaw), Ellipse(cx, cy + 0.2 * s, 0.2 * s, 0.07 * s))), Darker(look.hair, 0.05));
  }

  // Eyes, brows, nose, mouth.
  const double eyeY = cy + 0.03 * s;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * 0.15 * s;
    // Even a full blink leaves 0.15 of the height, a thin line. A blink of 0.6 gives 1 - 0.51 =
    // 0.49, which is just under the limit for the white glint below.
    const double open = 1.0 - 0.85 * blink;
    c.Fill(R(Ellipse(ex, eyeY, 0.046 * s, 0.062 * s * open)), look.eyes);
    if (open > 0.5) c.Fill(R(Circle(ex + 0.016 * s, eyeY - 0.02 * s, 0.015 * s)), pal::kWhite);
    c.Fill(R(Capsule({ex - 0.06 * s, eyeY - 0.12 * s - side * 0.005 * s}, {ex + 0.06 * s, eyeY - 0.13 * s + side * 0.005 * s},
                     0.018 * s)),
           Darker(look.hair, 0.25));
  }
  c.Fill(R(Capsule({cx, cy + 0.1 * s}, {cx - 0.02 * s, cy + 0.15 * s}, 0.022 * s)), WithAlpha(Darker(look.skin, 0.18), 0.8));
  if (look.old) {
    // Laughter lines at the eyes and beside the mouth.
    const Color line = WithAlpha(Darker(look.skin, 0.25), 0.7);
    for (int side = -1; side <= 1; side += 2) {
      const double ex = cx + side * 0.24 * s;
      c.Fill(R(Capsule({ex, eyeY - 0.01 * s}, {ex + side * 0.04 * s, eyeY - 0.03 * s}, 0.007 * s)), line);
      c.Fill(R(Capsule({ex, eyeY + 0.015 * s}, {ex + side * 0.04 * s, eyeY + 0.03 * s}, 0.007 * s)), line);
      c.Fill(R(Intersect(Ring(cx + side * 0.1 * s, cy + 0.2 * s, 0.08 * s, 0.007 * s), HalfPlane({cx + side * 0.14 * s, 0}, {double(side), 0}))), line);
    }
  }
  const Color mouthColor = look.beard ? Lighter(Hex(0xB8576A), 0.1) : Hex(0xB8576A);
  // Above 0.8 the mouth opens and shows a tongue, cut to the mouth's ellipse; up to 0.8 it is an
  // arc cut from a ring. The default of 0.6 gives the arc.
  if (smile > 0.8) {
    Shape mouth = Intersect(Ellipse(cx, cy + 0.22 * s, 0.12 * s, 0.1 * s), HalfPlane({0, cy + 0.22 * s}, {0, 1}));
    c.Fill(R(mouth), Hex(0x8E3B4E));
    c.Fill(R(Intersect(Circle(cx, cy + 0.33 * s, 0.07 * s), Ellipse(cx, cy + 0.22 * s, 0.12 * s, 0.1 * s))), pal::kCoral);
  } else {
    const double r = 0.11 * s;
    Shape arc = Intersect(Ring(cx, cy + 0.24 * s - r * (0.3 + 0.5 * smile), r, 0.018 * s),
                          HalfPlane({0, cy + 0.2 * s}, {0, 1}));
    c.Fill(R(std::move(arc)), mouthColor);
  }

  // Hair over the forehead.
  switch (look.style) {
    case HairStyle::Bald:
      break;
    case HairStyle::Buzz:
      c.Fill(R(Subtract(Ellipse(cx, cy - 0.06 * s, 0.42 * s, 0.5 * s), Ellipse(cx, cy + 0.1 * s, 0.43 * s, 0.5 * s))),
             WithAlpha(look.hair, 0.85));
      break;
    case HairStyle::Curly: {
      Rng r(0xC0122);
      for (int i = 0; i < 11; ++i) {
        const double a = kPi * (1.05 + 0.9 * i / 10.0);
        const double px = cx + 0.36 * s * Cos(a), py = cy - 0.12 * s + 0.4 * s * Sin(a);
        c.Fill(R(Circle(px, py, (0.13 + r.Range(0, 0.03)) * s)), look.hair);
      }
      break;
    }
    default: {
      // A cap of hair: the head's ellipse minus the face below the hairline, and a swept fringe.
      const Shape head = Ellipse(cx, cy - 0.08 * s, 0.45 * s, 0.5 * s);
      c.Fill(R(Subtract(head, Ellipse(cx + 0.03 * s, cy + 0.2 * s, 0.41 * s, 0.5 * s))), look.hair);
      c.Fill(R(Intersect(head, Rotated(Ellipse(cx - 0.1 * s, cy - 0.33 * s, 0.36 * s, 0.15 * s), cx, cy, -0.3))),
             look.hair);
      c.Fill(R(Intersect(Ellipse(cx - 0.12 * s, cy - 0.44 * s, 0.16 * s, 0.05 * s), head)),
             WithAlpha(Lighter(look.hair, 0.3), 0.5), 0.04 * s);
      // Side strands start 0.39 s from the centre and go outwards, so they cover the ears but
      // leave the cheeks free.
      if (look.style == HairStyle::Long || look.style == HairStyle::Bob)
        for (int side = -1; side <= 1; side += 2)
          c.Fill(R(Intersect(Ellipse(cx + side * 0.45 * s, cy + 0.08 * s, 0.085 * s, 0.36 * s),
                             HalfPlane({cx + side * 0.39 * s, 0}, {double(side), 0}))),
                 look.hair);
      break;
    }
  }
  if (look.hat && look.brim) {
    c.Fill(R(Ellipse(cx, cy - 0.34 * s, 0.78 * s, 0.12 * s)), look.hatColor);
    c.Fill(R(Intersect(Ellipse(cx, cy - 0.36 * s, 0.42 * s, 0.34 * s), HalfPlane({0, cy - 0.36 * s}, {0, -1}))), Lighter(look.hatColor, 0.08));
    c.Fill(R(Rect(cx - 0.41 * s, cy - 0.44 * s, 0.82 * s, 0.07 * s)), Darker(look.hatColor, 0.2));
  } else if (look.hat) {
    c.Fill(R(Intersect(Ellipse(cx, cy - 0.22 * s, 0.5 * s, 0.48 * s), HalfPlane({0, cy - 0.25 * s}, {0, -1}))), look.hatColor);
    c.Fill(R(RoundRect(cx - 0.5 * s, cy - 0.33 * s, 1.0 * s, 0.14 * s, 0.07 * s)), Lighter(look.hatColor, 0.2));
  }
  if (look.scarf) {
    c.Fill(R(RoundRect(cx - 0.36 * s, cy + 0.58 * s, 0.72 * s, 0.16 * s, 0.08 * s)), look.scarfColor);
    c.Fill(R(RoundRect(cx + 0.1 * s, cy + 0.62 * s, 0.14 * s, 0.4 * s, 0.06 * s)), Darker(look.scarfColor, 0.1));
  }
  if (look.headphones) {
    c.Fill(R(Intersect(Ring(cx, cy + 0.62 * s, 0.3 * s, 0.035 * s), HalfPlane({0, cy + 0.62 * s}, {0, 1}))), pal::kInk);
    for (int side = -1; side <= 1; side += 2)
      c.Fill(R(RoundRect(cx + side * 0.3 * s - 0.07 * s, cy + 0.56 * s, 0.14 * s, 0.2 * s, 0.06 * s)), pal::kInk);
  }
  // Last, so that the rims lie over eyes and hair. The rings use the same 0.15 s and eyeY as the
  // eyes; move both together.
  if (look.glasses) {
    for (int side = -1; side <= 1; side += 2)
      c.Fill(R(Ring(cx + side * 0.15 * s, eyeY, 0.11 * s, 0.016 * s)), pal::kInk);
    c.Fill(R(Capsule({cx - 0.05 * s, eyeY - 0.01 * s}, {cx + 0.05 * s, eyeY - 0.01 * s}, 0.014 * s)), pal::kInk);
  }
}

void DrawAvatar(Canvas& c, const Look& look) {
  const double W = c.W(), H = c.H();
  c.FillAll(Linear({0, 0}, Lighter(look.background, 0.25), {0, H}, look.background));
  c.Fill(Circle(W * 0.82, H * 0.18, W * 0.22), WithAlpha(pal::kWhite, 0.22), W * 0.05);
  c.Fill(Circle(W * 0.12, H * 0.9, W * 0.25), WithAlpha(pal::kWhite, 0.15), W * 0.05);
  // With s = 0.5 H the torso begins at 0.44 + 0.31 = 0.75 H and ends below the canvas, so its
  // lower edge does not show.
  DrawBust(c, look, W * 0.5, H * 0.44, H * 0.5);
}

}  // namespace pl::art
