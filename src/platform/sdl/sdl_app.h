// SdlApp: the desktop window (portrait, resizable, letterboxed), its event pump and the frame
// loop ticked with real elapsed time, redrawing only what changed and sleeping when idle.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "platform/ui/audio.h"
#include "platform/ui/late_audio.h"

struct SDL_Window;
union SDL_Event;

namespace pl {

class FrameLoop;
class Screen;
class System;

struct SdlAppOptions {
  std::string title = "Pocketline";
  int width = 540;
  int height = 960;
  // Shrinks the window, keeping its shape, when the desktop is smaller than width x height.
  bool fitToDisplay = true;
  bool vsync = true;
  // The longest sleep between frames while nothing is due (see IdleWaitSeconds).
  double maxIdleWait = 0.25;
  FontFiles fonts = FontFiles::System();
  // Where the sound device looks up relative clip paths.
  std::filesystem::path soundRoot;
};

// SDL's video started ahead of SdlApp::Create, which then finds it running (SDL counts the
// starts): starting takes about as long as reading a story, which other threads may do
// meanwhile. It leaves SDL_image and SDL_ttf to Create, and sound to the app's first frame.
class SdlEarlyStart {
 public:
  SdlEarlyStart();
  ~SdlEarlyStart();
  SdlEarlyStart(const SdlEarlyStart&) = delete;
  SdlEarlyStart& operator=(const SdlEarlyStart&) = delete;

 private:
  bool video_;
};

class SdlApp {
 public:
  enum class Exit { Quit, Restart, Failed };

  // None, with the reason in `error`, when the window or its renderer cannot be made.
  static std::unique_ptr<SdlApp> Create(const SdlAppOptions& options, std::string& error);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  SdlRenderer& GetRenderer() const { return *renderer_; }
  SdlTextEngine& Text() const { return *text_; }
  Audio& GetAudio() const { return *audio_; }

  // Runs frames until the window is closed or the system asks to quit (Exit::Quit) or to
  // restart the scene (Exit::Restart, with the flag cleared), or a routine failed and stopped
  // the loop (Exit::Failed: FrameLoop::Failure says which). Escape is the back key.
  Exit Run(FrameLoop& loop, Screen& screen, System& system);

  // Run in single steps, for a caller whose frames are called by someone else (a browser
  // calls one per animation frame; see RunFrames): Start before the first frame of a screen,
  // then Frame once per frame until it returns how the run ended.
  void Start(Screen& screen);
  std::optional<Exit> Frame(FrameLoop& loop, Screen& screen, System& system);
  // The frames drawn in the last kStatsWindow seconds of the run and the work of each
  // (layout, drawing and presenting), for `play --verbose` and the frame benchmarks.
  static constexpr double kStatsWindow = 10;
  struct FrameStats {
    int frames = 0;
    double seconds = 0;      // how much of the window the run covered
    double drawSeconds = 0;  // summed over the frames
  };
  FrameStats RecentFrames() const;
  // When the first frame was drawn and presented, if it was: the frame that presents it may
  // then sleep to hold the frame rate.
  std::optional<std::chrono::steady_clock::time_point> FirstFrameShown() const { return firstShown_; }

  struct Token {
    explicit Token() = default;
  };
  SdlApp(Token, const SdlAppOptions& options);

 private:
  // Returns whether the event changed anything.
  bool Handle(const SDL_Event& event, Screen& screen);
  Vec2 ToLogical(int x, int y) const;

  SdlAppOptions options_;
  SdlRuntime runtime_;
  std::unique_ptr<SdlTextEngine> text_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  // The sound device opens after the first frame (OpenSoundDevice): until then, this keeps
  // what is asked of it.
  std::unique_ptr<LateAudio> audio_ = std::make_unique<LateAudio>();
  void OpenSoundDevice();
  void CountFrame(double at, double cost);

  Vec2 pointer_;
  std::uint64_t last_ = 0;  // the performance counter at the last frame
  bool busy_ = true;        // the last frame drew, took input or had a routine due
  std::optional<std::chrono::steady_clock::time_point> firstShown_;  // set once a frame is drawn
  std::deque<std::pair<double, double>> frames_;  // (time, work) of each frame drawn lately
  double started_ = -1, now_ = 0;
  bool quit_ = false;
  bool audioSubsystem_ = false;
};

}  // namespace pl
