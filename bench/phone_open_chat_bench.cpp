// Opening a chat that holds 10,000 messages: only the last 50 become bubbles, so the cost
// does not grow with the length of the conversation.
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

struct OpenChatFixture {
  explicit OpenChatFixture(long messages, bool realText) {
    Log::SetStderrLevel(LogLevel::Error);
    loaded = LoadStory(std::filesystem::path(POCKETLINE_SOURCE_DIR) / "tests" / "fixtures" / "tiny");
    if (realText) text = SdlTextEngine::Open();
    scene = std::make_unique<PhoneScene>(loop, *loaded.story, store, system, PhoneDevices{text.get(), nullptr, nullptr});
    leo = loaded.story->FindActor("leo");
    Chat& chat = GameState::Instance->GetChatWith(*leo);
    chat.MessagesQueue.clear();
    for (long i = 0; i < messages; ++i)
      chat.Messages.emplace_back(
          "Message " + std::to_string(i) + ": ты придёшь сегодня вечером к озеру?", nullptr, false, i % 3 == 0,
          true);
    scene->ContactsList().Show();
    scene->ChatView().Show();
  }

  SdlRuntime runtime;
  std::unique_ptr<SdlTextEngine> text;
  StoryLoadResult loaded;
  FrameLoop loop;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  std::unique_ptr<PhoneScene> scene;
  const Actor* leo = nullptr;
};

// One opening: the bubbles of the last 50 messages made and laid out, and the previous
// opening's bubbles freed at the end of the frame.
void BM_OpenChat(benchmark::State& state) {
  OpenChatFixture f(state.range(0), state.range(1) != 0);
  for (auto _ : state) {
    f.scene->ChatView().OpenChatWith(*f.leo);
    f.scene->GetScreen().Layout();
    f.loop.Tick(1.0 / 60);
  }
  if (f.scene->ChatView().spawned.size() != 50) state.SkipWithError("not 50 bubbles");
  state.counters["bubbles"] = static_cast<double>(f.scene->ChatView().spawned.size());
}
BENCHMARK(BM_OpenChat)
    ->ArgsProduct({{50, 10'000}, {0, 1}})
    ->ArgNames({"messages", "fonts"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pl
