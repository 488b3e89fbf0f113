// TextProbe: a renderer over the off-screen one that notes every text the screen places (the
// view, its lines, the room it was given, its colour) and can draw a frame without any text,
// so that a test sees both what a text is and what lies behind it.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/screen.h"

namespace pl::testing {

// A text as the last frame placed it, in screen units.
struct SeenText {
  const View* view;
  std::string text;  // its lines, joined by spaces
  TextLayout layout;
  Rect room;  // the space its view gave it
  Rect ink;   // where its lines are drawn
  Rect clip;  // the part of the screen it may show in (scroll views, masks)
  Color color;
  // Drawn over by a later text, or by a surface at least half opaque or blurred (a window,
  // a banner): not meant to be read as it stands.
  bool covered = false;
};

class TextProbe : public Renderer {
 public:
  explicit TextProbe(SdlRenderer& inner) : inner_(inner) {}

  // Draws the screen, noting its texts, and returns the pixels; without texts every text is
  // noted but not drawn.
  enum class Texts { Drawn, LeftOut };
  PixelBuffer Draw(Screen& screen, Texts texts = Texts::Drawn);
  const std::vector<SeenText>& Seen() const { return seen_; }
  float PixelScale() const { return inner_.PixelScale(); }

  void BeginFrame(Color clear) override;
  void EndFrame() override { inner_.EndFrame(); }
  void FillRect(const Rect& rect, Color color, float cornerRadius) override;
  void DrawImage(const std::string& path, const Rect& rect, Color tint, float cornerRadius,
                 const Rect& source) override {
    inner_.DrawImage(path, rect, tint, cornerRadius, source);
  }
  void DrawText(std::string_view line, const TextStyle& style, Vec2 topLeft, Color color, float scale) override {
    if (drawTexts_) inner_.DrawText(line, style, topLeft, color, scale);
  }
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  void NoteText(const PlacedText& text) override;
  std::optional<Vec2> ImageSize(const std::string& path) override { return inner_.ImageSize(path); }
  std::optional<Vec2> OutputSize() const override { return inner_.OutputSize(); }
  void SetCamera(const Rect& viewport, Vec2 logicalSize) override { inner_.SetCamera(viewport, logicalSize); }
  void DrawBlurred(const Rect& rect, float radius, Color additive, Color multiply) override;

 private:
  SdlRenderer& inner_;
  bool drawTexts_ = true;
  Rect screen_;
  std::vector<Rect> clips_;
  std::vector<SeenText> seen_;
  struct Surface {
    std::size_t textsBefore;
    Rect rect;
  };
  std::vector<Surface> surfaces_;
  void Cover(const Rect& rect);
};

}  // namespace pl::testing
