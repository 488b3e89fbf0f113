// One frame of the phone with the blur on: a window open over a chat full of bubbles, drawn
// whole by the off-screen software renderer, against the same frame without the window.
// The difference is what the blur (read back, averaged down, smoothed, scaled up) costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/phone_scene.h"
#include "content/story_loader.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "progress/game_state.h"

namespace pl {
namespace {

struct BlurFixture {
  explicit BlurFixture(bool windowOpen) {
    Log::SetStderrLevel(LogLevel::Error);
    loaded = LoadStory(std::filesystem::path(POCKETLINE_SOURCE_DIR) / "content" / "demo");
    text = SdlTextEngine::Open();
    renderer = SdlRenderer::CreateOffscreen(*text);
    renderer->SetImageRoot(loaded.story->root);
    scene = std::make_unique<PhoneScene>(loop, *loaded.story, store, system,
                                         PhoneDevices{text.get(), renderer.get(), nullptr});
    const Actor& rosa = *loaded.story->FindActor("rosa");
    Chat& chat = GameState::Instance->GetChatWith(rosa);
    chat.MessagesQueue.clear();
    for (int i = 0; i < 60; ++i)
      chat.Messages.emplace_back(
          "Message " + std::to_string(i) + ": are you coming to the lake tonight?", nullptr, false, i % 3 == 0, false);
    scene->OpenChat(rosa);
    if (windowOpen) scene->ComingSoon().Present();
    for (int i = 0; i < 30; ++i) loop.Tick(1.0 / 60);  // fades done
  }

  SdlRuntime runtime;
  std::unique_ptr<SdlTextEngine> text;
  std::unique_ptr<SdlRenderer> renderer;
  StoryLoadResult loaded;
  FrameLoop loop;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  std::unique_ptr<PhoneScene> scene;
};

void BM_FullChatFrame(benchmark::State& state) {
  BlurFixture f(state.range(0) != 0);
  for (auto _ : state) {
    f.scene->GetScreen().MarkRedraw();
    f.scene->GetScreen().Draw(*f.renderer);
  }
  state.SetLabel(state.range(0) ? "a blurred window over the chat" : "the chat alone");
}
BENCHMARK(BM_FullChatFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
