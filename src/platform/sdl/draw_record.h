// DrawRecord: what one frame draws, as a list of commands in output pixels, and the damage
// between two such lists, the few rectangles whose pixels differ.
//
// The renderer records a frame instead of drawing it at once, compares it with the frame
// already on the output and draws again only the commands that touch what changed, each
// clipped to it. That is exact: a pixel outside the damage is touched by the same commands,
// in the same order, in both frames. Two kinds of command read more than the pixels they
// write or depend on where they are clipped (a blur reads what lies under it, a scaled
// picture is sampled from where its clipped part starts); those are drawn whole or not at
// all, so the damage grows to hold them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace pl {

// A rectangle of whole output pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  PixelRect Intersect(const PixelRect& other) const;
  PixelRect Union(const PixelRect& other) const;
  bool Intersects(const PixelRect& other) const { return !Intersect(other).Empty(); }
  bool Contains(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
  // The whole pixels a rectangle of fractional pixels touches, one more on each side for the
  // edge a backend may round outwards or smooth.
  static PixelRect Around(const Rect& pixels, int margin = 1);
};

struct DrawCommand {
  enum class Kind : unsigned char {
    Clear,    // an opaque fill that replaces what is there (the frame's background)
    Fill,     // a rectangle blended over
    Shape,    // a rounded rectangle, plain or textured with a picture
    Picture,  // a picture copied into a rectangle
    Glyphs,   // a line of text, rasterised once
    Blur,     // what lies under `bounds` blurred (reads the pixels drawn before it)
  };
  Kind kind = Kind::Fill;
  // Drawn whole or not at all (see the top of this file).
  bool whole = false;
  // Replaces every pixel of Covers() whatever lay under it (an opaque fill or picture).
  bool opaque = false;
  PixelRect clip;    // drawing is limited to it
  PixelRect bounds;  // every pixel the command may change; inside clip
  Rect pixels;       // where it draws, in fractional output pixels
  Rect source{0, 0, 1, 1};
  Color color;       // fill, tint or text colour; a blur's additive colour
  Color multiply;    // a blur's multiplying colour
  float radius = 0;  // corner radius, or the blur's radius, in output pixels
  // What the texture shows (a picture's path, a text line's key): the texture itself may be
  // made anew and still draw the same.
  std::string key;
  void* texture = nullptr;  // valid only in the frame that recorded it
  std::size_t hash = 0;

  // Fills in `hash` from everything that decides what the command draws.
  void Seal();
  // The pixels an opaque command surely replaces: its rectangle cut to whole pixels the way
  // the software renderer cuts it (towards zero, the size apart), within its clip.
  PixelRect Covers() const;
  bool SameDrawing(const DrawCommand& other) const;
};

// A few disjoint rectangles; a rectangle added is merged with every one it overlaps.
class Damage {
 public:
  // More rectangles than this become their bounding rectangle: each costs a pass over the
  // commands.
  static constexpr std::size_t kMaxRects = 8;
  void Add(const PixelRect& rect);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  bool Intersects(const PixelRect& rect) const;
  // Whether one rectangle holds all of `rect`.
  bool Holds(const PixelRect& rect) const;
  const std::vector<PixelRect>& Rects() const { return rects_; }

 private:
  std::vector<PixelRect> rects_;
};

// Adds to `damage` the bounds of every command of `before` and `after` that the other frame
// does not draw in the same order, then grows it until every whole command it touches lies
// inside one of its rectangles.
void FindDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                Damage& damage);
// Only the growing step, for a damage found otherwise (a full redraw needs none).
void HoldWholeCommands(const std::vector<DrawCommand>& commands, Damage& damage);

// Marks in `hidden` (one per command) the commands whose part inside `area` an opaque command
// drawn later covers: drawing them would change no pixel that stays. A blur reads what lies
// under it, so nothing drawn before one is hidden by what is drawn after it.
void FindHidden(const std::vector<DrawCommand>& commands, const PixelRect& area, std::vector<char>& hidden);

}  // namespace pl
