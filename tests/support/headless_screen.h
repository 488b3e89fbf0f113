// A phone screen without a window: real fonts, the software renderer into a surface, a
// manual clock and silent audio. Tests build views on Root(), advance frames, tap views
// through hit-testing and save what the screen shows.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/frame_loop.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "platform/ui/audio.h"
#include "platform/ui/button.h"
#include "platform/ui/screen.h"
#include "support/manual_clock.h"

namespace pl::testing {

class HeadlessScreen {
 public:
  // The surface is `width` × `height` pixels; the logical screen is scaled to fit it.
  explicit HeadlessScreen(int width = 540, int height = 960);
  ~HeadlessScreen();

  // False when fonts or the renderer could not be made (the constructor already failed the
  // running test).
  bool Ok() const { return renderer_ != nullptr; }

  Screen& GetScreen() const { return *screen_; }
  View& Root() const { return screen_->Root(); }
  FrameLoop& Loop() { return loop_; }
  ManualClock& Clock() { return clock_; }
  SdlRenderer& Renderer() const { return *renderer_; }
  SdlTextEngine& Text() const { return *text_; }
  SilentAudio& Audio() { return audio_; }

  void Frames(int count) { clock_.Frames(count); }
  void Seconds(double seconds) { clock_.Seconds(seconds); }

  // Lays out and paints the screen into the surface.
  void Render();
  PixelBuffer Pixels();
  bool SavePng(const std::filesystem::path& path);

  // Presses and releases at the centre of the view as it is on screen; returns the view that
  // took the tap (none when the point is covered, hidden or not interactable).
  View* Tap(const View& view);
  // The first visible button with this text, or none.
  Button* FindButton(std::string_view text) const;
  // Taps that button; false when there is none.
  bool TapButton(std::string_view text);

 private:
  SdlRuntime runtime_;
  std::unique_ptr<SdlTextEngine> text_;
  std::unique_ptr<SdlRenderer> renderer_;
  FrameLoop loop_;
  ManualClock clock_{loop_};
  SilentAudio audio_;
  std::unique_ptr<Screen> screen_;
};

}  // namespace pl::testing
