// Opening a chat that holds 10,000 messages: only the last 50 become bubbles, so the cost
// does not grow with the length of the conversation.
#include <benchmark/benchmark.h>

#include "phone_bench.h"

namespace pl {
namespace {

struct OpenChatFixture : SdlDevices, PhoneBench {
  explicit OpenChatFixture(long messages, bool realText) : PhoneBench("tests/fixtures/tiny") {
    if (realText) text = SdlTextEngine::Open();
    BuildScene({text.get(), nullptr, nullptr});
    leo = loaded.story->FindActor("leo");
    FillChat(*leo, messages, "ты придёшь сегодня вечером к озеру?", true);
    scene->ContactsList().Show();
    scene->ChatView().Show();
  }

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
  if (f.scene->ChatView().Bubbles().size() != 50) state.SkipWithError("not 50 bubbles");
  state.counters["bubbles"] = static_cast<double>(f.scene->ChatView().Bubbles().size());
}
BENCHMARK(BM_OpenChat)
    ->ArgsProduct({{50, 10'000}, {0, 1}})
    ->ArgNames({"messages", "fonts"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pl
