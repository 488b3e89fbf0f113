// The drawing backend that views paint through, in layout units of the logical screen, and the
// Painter that maps a view's own coordinates onto it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/text_engine.h"

namespace pl {

class View;

// A text as a view draws it, told to the renderer after its lines: a backend that checks
// what is drawn (that every text fits and reads well) listens; drawing ignores it.
struct PlacedText {
  const View* view;          // the view that draws it
  const TextLayout& layout;  // its lines as laid out
  const TextStyle& style;
  Rect room;                 // on the screen: the space the view gives the text
  Rect ink;                  // on the screen: the lines' box as drawn
  Color color;               // with the opacity it is drawn with
};

// Implemented with SDL_Renderer in platform/sdl. Coordinates are logical screen units; the
// backend scales them to its pixels. A corner radius of at least half the shorter side draws
// a pill, or a circle on a square.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  virtual void FillRect(const Rect& rect, Color color, float cornerRadius = 0) = 0;
  // `source` is the part of the picture to draw, in fractions of its size.
  virtual void DrawImage(const std::string& path, const Rect& rect, Color tint,
                         float cornerRadius = 0, const Rect& source = {0, 0, 1, 1}) = 0;
  // One line of text with its top-left corner at `topLeft`, enlarged by `scale`.
  virtual void DrawText(std::string_view line, const TextStyle& style, Vec2 topLeft, Color color,
                        float scale = 1) = 0;
  // Later drawing is limited to the intersection of every pushed rectangle.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
  // Told of each text a view draws, once its lines are drawn.
  virtual void NoteText(const PlacedText& /*text*/) {}

  // The size of a picture in its pixels; none when it cannot be loaded.
  virtual std::optional<Vec2> ImageSize(const std::string& path) = 0;
  // Loads a picture that is about to be drawn, so its first frame on screen does not wait.
  virtual void Preload(const std::string& path) { ImageSize(path); }
  // Frees a loaded picture; drawing it later loads it again.
  virtual void Release(const std::string& /*path*/) {}

  // Draws over `rect` a blurred copy of what has been drawn there so far, each colour c
  // becoming blur(c) × multiply + additive (red, green and blue; additive's opacity scales
  // what it adds), drawn with multiply's opacity. `radius` is in layout units; 0 draws
  // nothing. A backend without the effect draws nothing either.
  // The output's size in pixels; none for a backend without one.
  virtual std::optional<Vec2> OutputSize() const { return std::nullopt; }
  // The camera: where on the output the logical screen is drawn (fractions of the output)
  // and how large the logical screen is; it is scaled to fill that rectangle.
  virtual void SetCamera(const Rect& /*viewport*/, Vec2 /*logicalSize*/) {}

  virtual void DrawBlurred(const Rect& /*rect*/, float /*radius*/, Color /*additive*/,
                           Color /*multiply*/) {}
};

// How every text of the screen is drawn, whatever its view asks: the player's text size and
// high contrast.
struct TextLook {
  float scale = 1;
  // Each line black on a white plate or white on a black one (21:1), whichever keeps the
  // text's own lightness, so that no background lowers the contrast.
  bool highContrast = false;
  friend bool operator==(const TextLook&, const TextLook&) = default;
};

// The colour a text of `color` is drawn in under high contrast, and the plate behind it.
Color HighContrastText(Color color);
Color HighContrastPlate(Color color);
// Room of the plate at each side of a line, in layout units (half of it above and below).
inline constexpr float kHighContrastPad = 4;

// What a view's Draw() paints with: its own rectangle is (0, 0, Width, Height).
class Painter {
 public:
  Painter(Renderer& renderer, Vec2 origin, Vec2 scale, float opacity, TextLook text = {},
          const View* view = nullptr)
      : renderer_(renderer), origin_(origin), scale_(scale), opacity_(opacity), text_(text), view_(view) {}

  void FillRect(const Rect& local, Color color, float cornerRadius = 0) const;
  void DrawImage(const std::string& path, const Rect& local, Color tint, float cornerRadius = 0,
                 const Rect& source = {0, 0, 1, 1}) const;
  // The lines of a layout in `room`, the space the view gives the text: each line placed
  // across it by `align`, the whole block up and down by `verticalAlign`. The layout is
  // measured at the screen's text scale, so the glyphs are drawn at it too. A transparent
  // colour draws no glyphs but, in high contrast, still the plates.
  void DrawText(const TextLayout& layout, const TextStyle& style, const Rect& room, TextAlign align,
                VerticalAlign verticalAlign, Color color) const;

  void DrawBlurred(const Rect& local, float radius, Color additive, Color multiply) const;

  Rect ToScreen(const Rect& local) const;
  float Opacity() const { return opacity_; }
  Renderer& Backend() const { return renderer_; }

 private:
  Renderer& renderer_;
  Vec2 origin_;
  Vec2 scale_;
  float opacity_;
  TextLook text_;
  const View* view_;
};

}  // namespace pl
