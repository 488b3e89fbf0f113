// SdlApp: window, input translation, the frame pump and idling.
#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/frame_loop.h"
#include "platform/core/host.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/sdl/idle_policy.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/ui/screen.h"

namespace pl {

namespace {

std::optional<Key> KeyOf(const SDL_Keysym& key, bool repeat) {
  // Held keys repeat only where that moves on: Tab and the arrows.
  switch (key.sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
    default: break;
  }
  if (repeat) return std::nullopt;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_1:
    case SDLK_KP_1: return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2: return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3: return Key::Digit3;
    case SDLK_F1: return Key::F1;
    case SDLK_r: return Key::Repeat;
    default: return std::nullopt;
  }
}


// The asked size, shrunk with its shape kept when the desktop's usable area (without panels
// and title bars) is smaller: a 960-point phone does not fit a 768-pixel laptop screen.
std::pair<int, int> FitToDisplay(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
  constexpr int kTitleBar = 40;
  const double scale = std::min({1.0, static_cast<double>(usable.w) / width,
                                 static_cast<double>(usable.h - kTitleBar) / height});
  if (scale <= 0) return {width, height};
  return {static_cast<int>(width * scale), static_cast<int>(height * scale)};
}

}  // namespace

SdlEarlyStart::SdlEarlyStart() : video_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}

SdlEarlyStart::~SdlEarlyStart() {
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlApp> SdlApp::Create(const SdlAppOptions& options, std::string& error) {
  auto app = std::make_unique<SdlApp>(Token{}, options);
  if (!app->runtime_.Ok()) {
    error = app->runtime_.Error();
    return nullptr;
  }
  // With no display SDL falls back to drawing off-screen, and the game would run unseen.
  // An off-screen window is only what someone asked for, by SDL_VIDEODRIVER or its hint
  // (tests do).
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    error = "there is no display to open the window on (DISPLAY is not set); play on a desktop, "
            "or under xvfb-run";
    return nullptr;
  }
  if (!app->text_) {
    error = "the fonts " + options.fonts.regular + " and " + options.fonts.bold + " cannot be opened";
    return nullptr;
  }
  if (!app->window_ || !app->renderer_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  return app;
}

SdlApp::SdlApp(Token, const SdlAppOptions& options)
    : options_(options), runtime_(SdlRuntime::Video | SdlRuntime::Events) {
  if (!runtime_.Ok()) return;
  text_ = SdlTextEngine::Open(options_.fonts);
  if (!text_) return;
  const auto [width, height] = options_.fitToDisplay ? FitToDisplay(options_.width, options_.height)
                                                     : std::pair{options_.width, options_.height};
  // The phone draws flat 2D views and only when something changed: SDL's software renderer
  // does that at no more CPU than OpenGL, while an OpenGL driver maps 60 to 90 MB of its own
  // into the process (the demo peaks at about 30 MB without one, 120 MB with Mesa's). Both
  // are defaults: SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1 in the
  // environment choose the GPU again.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return;
  SDL_SetWindowMinimumSize(window_, 270, 480);
  renderer_ = SdlRenderer::CreateForWindow(window_, *text_, options_.vsync);
  // For measuring what drawing only the changes saves (bench/phone_idle_cpu.sh).
  if (renderer_ && SDL_getenv("POCKETLINE_FULL_REDRAW")) renderer_->SetPartialRedraw(false);
}

void SdlApp::OpenSoundDevice() {
  if (audio_->Device()) return;
  std::unique_ptr<Audio> device;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audioSubsystem_ = true;
    device = MixerAudio::Open();
    if (auto* mixer = dynamic_cast<MixerAudio*>(device.get())) mixer->SetSoundRoot(options_.soundRoot);
  } else {
    Log::Warning(std::string("no audio, playing muted: ") + SDL_GetError());
    device = std::make_unique<SilentAudio>();
  }
  audio_->Open(std::move(device));
}

SdlApp::~SdlApp() {
  audio_.reset();
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  text_.reset();
}

Vec2 SdlApp::ToLogical(int x, int y) const {
  // Mouse positions are in window points; a high-DPI renderer has more pixels than points.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_->Native(), &pw, &ph);
  const float sx = static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
  const float sy = static_cast<float>(ph) / static_cast<float>(std::max(1, wh));
  return renderer_->ToLogical({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
}

bool SdlApp::Handle(const SDL_Event& event, Screen& screen) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // What changes or uncovers the pixels; the pointer entering, focus and moves do not.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          renderer_->UpdateViewport();
          renderer_->RedrawAll();
          screen.MarkDirty();
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      pointer_ = ToLogical(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        screen.PointerDown(pointer_);
      else
        screen.PointerUp(pointer_);
      return true;
    case SDL_MOUSEMOTION:
      pointer_ = ToLogical(event.motion.x, event.motion.y);
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return false;
      screen.PointerMove(pointer_);
      return true;
    case SDL_MOUSEWHEEL: {
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      screen.Wheel(pointer_, notches);
      return true;
    }
    case SDL_KEYDOWN:
      if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE ||
                                    event.key.keysym.sym == SDLK_AC_BACK)) {
        screen.PressBack();
        return true;
      }
      if (const std::optional<Key> key = KeyOf(event.key.keysym, event.key.repeat != 0)) {
        screen.PressKey(*key);
        return true;
      }
      return false;
    default:
      // Touches arrive a second time as mouse events, which are the ones handled.
      return false;
  }
}

void SdlApp::CountFrame(double at, double cost) {
  frames_.emplace_back(at, cost);
  while (!frames_.empty() && frames_.front().first < at - kStatsWindow) frames_.pop_front();
}

SdlApp::FrameStats SdlApp::RecentFrames() const {
  FrameStats stats;
  stats.seconds = started_ < 0 ? 0 : std::min(kStatsWindow, now_ - started_);
  for (const auto& [at, cost] : frames_) {
    if (at < now_ - kStatsWindow) continue;
    ++stats.frames;
    stats.drawSeconds += cost;
  }
  return stats;
}

SdlApp::Exit SdlApp::Run(FrameLoop& loop, Screen& screen, System& system) {
  Start(screen);
  for (;;)
    if (const std::optional<Exit> exit = Frame(loop, screen, system)) return *exit;
}

void SdlApp::Start(Screen& screen) {
  last_ = SDL_GetPerformanceCounter();
  busy_ = true;
  screen.MarkDirty();
}

std::optional<SdlApp::Exit> SdlApp::Frame(FrameLoop& loop, Screen& screen, System& system) {
  // A browser calls every frame itself and must never be kept waiting; a desktop loop sleeps
  // while nothing is due and holds to the frame rate.
  constexpr bool kWaits = !host::kBrowser;
  // Once the first frame is on screen, and never before: the player sees the phone first.
  if (firstShown_) OpenSoundDevice();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool input = false;
  if (kWaits && !busy_) {
    const double wait = IdleWaitSeconds(false, loop.NextDue(), loop.TimeMicros(), loop.timeScale,
                                        options_.maxIdleWait);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000))))
      input = Handle(event, screen) || input;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) input = Handle(event, screen) || input;
  if (quit_) return Exit::Quit;

  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - last_) / frequency;
  last_ = now;
  const Uint64 frameStart = now;
  now_ = static_cast<double>(now) / frequency;
  if (started_ < 0) started_ = now_;
  loop.Tick(dt);
  if (loop.Failure()) return Exit::Failed;
  audio_->Update();
  if (system.quitRequested) return Exit::Quit;
  if (system.restartRequested) {
    system.restartRequested = false;
    return Exit::Restart;
  }

  bool drew = false;
  if (screen.IsDirty()) {
    const Uint64 drawStart = SDL_GetPerformanceCounter();
    screen.Draw(*renderer_);
    screen.ClearDirty();
    renderer_->EndFrame();
    if (!firstShown_) {
      firstShown_ = std::chrono::steady_clock::now();
      host::FirstFrameDrawn();
    }
    drew = true;
    // A frame whose views changed nothing on screen is neither drawn nor presented.
    if (renderer_->LastFramePixels() > 0)
      CountFrame(now_, static_cast<double>(SDL_GetPerformanceCounter() - drawStart) / frequency);
  }
  const auto due = loop.NextDue();
  busy_ = drew || input || screen.IsDirty() || (due && *due <= loop.TimeMicros());
  if (kWaits && busy_) {
    // Vsync paces presented frames; without it (or with nothing drawn) hold to the target rate.
    const int fps = system.targetFrameRate > 0 ? system.targetFrameRate : 60;
    if (!drew || !renderer_->HasVsync() || system.targetFrameRate > 0) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      const double rest = 1.0 / fps - spent;
      if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
  }
  return std::nullopt;
}

}  // namespace pl
