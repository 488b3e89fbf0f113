// The media players in the off-screen renderer at 540 × 960 with 1080 × 1920 frames: frames
// drawn per second while a stream fades from frame to frame, and the memory its pictures hold
// while it plays and after it closes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "media/live_player.h"
#include "media/video_window.h"
#include "platform/core/preferences_store.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "platform/ui/screen.h"
#include "progress/game_settings.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

constexpr int kFrames = 30;

// 30 full-size frames, drawn once per run into a temporary folder that goes when the run
// ends: bands of colour with a panel, so the PNGs decode like real art rather than like a
// flat fill.
const VideoFrames& Stream(SdlTextEngine& text) {
  static const testing::TempFolder folder;
  static VideoFrames stream = [&] {
    VideoFrames s;
    s.assetName = "bench";
    s.HasIntermediateFrames = false;
    auto painter = SdlRenderer::CreateOffscreen(text, 1080, 1920);
    for (int i = 0; i < kFrames; ++i) {
      const std::filesystem::path file = folder / ("frame" + std::to_string(i) + ".png");
      painter->BeginFrame(Color::Rgb(20 + i * 7, 60, 200 - i * 5));
      for (int band = 0; band < 12; ++band)
        painter->FillRect({0, band * 80.f, 540, 40}, Color::Rgb(band * 20, 120 + i, 90, 0.6f), 12);
      painter->FillRect({60, 300, 420, 360}, Color::Rgb(250, 220, 180), 40);
      painter->EndFrame();
      painter->SavePng(file);
      s.Frames.push_back(file.string());
    }
    return s;
  }();
  return stream;
}

struct Bench {
  SdlRuntime runtime;
  std::unique_ptr<SdlTextEngine> text = SdlTextEngine::Open();
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(*text);
  const VideoFrames& stream = Stream(*text);
  FrameLoop loop;
  MemoryPreferencesStore store;
  PlayerSettings settings{store};
  MediaLook look;
  // Last, so it goes first: its views use the devices, the loop and the settings above.
  std::unique_ptr<Screen> screen = std::make_unique<Screen>(loop, text.get(), renderer.get());
};

void BM_LivePlayerFrame(benchmark::State& state) {
  Bench b;
  auto& player = b.screen->Root().Add<LivePlayer>(b.look, b.settings);
  player.Open(b.stream);
  b.loop.RunFor(1.6);
  for (auto _ : state) {
    // Taps through as soon as a tap counts, so most frames draw a cross-fade.
    if (player.AcceptsTapNow()) player.ClickNext();
    if (!player.IsShown()) player.Open(b.stream);
    b.loop.Tick(1.0 / 60);
    b.screen->Draw(*b.renderer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LivePlayerFrame)->Unit(benchmark::kMillisecond);

void BM_VideoWindowFrame(benchmark::State& state) {
  Bench b;
  auto& window = b.screen->Root().Add<VideoWindow>(b.look, b.settings);
  window.Open(b.stream);
  for (auto _ : state) {
    b.loop.Tick(1.0 / 60);
    b.screen->Draw(*b.renderer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VideoWindowFrame)->Unit(benchmark::kMillisecond);

// A whole viewing, tapped through as fast as taps count: the counters are the most bytes of
// decoded pictures the renderer held while the stream played (its cache keeps at most its
// budget, or what one frame shows) and what it still holds after the stream closed.
void BM_LiveStreamMemory(benchmark::State& state) {
  Bench b;
  auto& player = b.screen->Root().Add<LivePlayer>(b.look, b.settings);
  std::size_t most = 0, closed = 0;
  for (auto _ : state) {
    player.Open(b.stream);
    while (player.IsShown()) {
      if (player.AcceptsTapNow()) player.ClickNext();
      b.loop.Tick(1.0 / 60);
      b.screen->Draw(*b.renderer);
      most = std::max(most, b.renderer->PictureBytes());
    }
    closed = b.renderer->PictureBytes();
  }
  state.counters["playing_MB"] = static_cast<double>(most) / (1024 * 1024);
  state.counters["closed_MB"] = static_cast<double>(closed) / (1024 * 1024);
}
BENCHMARK(BM_LiveStreamMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace pl
