// Stylised characters: how a person looks (from their description) and how to draw them.
#pragma once

#include <string>

#include "canvas.h"
#include "palette.h"

namespace pl::art {

enum class HairStyle { Short, Long, Curly, Bun, Ponytail, Bob, Buzz, Bald };

struct Look {
  Color skin, hair, shirt, background, eyes;
  HairStyle style = HairStyle::Short;
  Color hatColor;
  bool glasses = false, beard = false, freckles = false, earrings = false, hat = false, brim = false;
  bool headphones = false, scarf = false, shortHair = false, old = false;
  Color scarfColor;
};

// Reads hair colour and style, favourite colour, glasses, beard... from the description words.
Look LookFor(const Keywords& words, uint64_t seed);

// A head-and-shoulders portrait with the face centred at (cx, cy); `size` is the face height.
// `smile` goes from 0 (calm) to 1 (open laugh); `tilt` leans the head (radians).
void DrawBust(Canvas& c, const Look& look, double cx, double cy, double size, double smile = 0.6, double tilt = 0,
              double blink = 0);

// A square avatar: background, then the bust.
void DrawAvatar(Canvas& c, const Look& look);

}  // namespace pl::art
