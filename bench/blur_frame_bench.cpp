// One frame of the phone with the blur on: a window open over a chat full of bubbles, drawn
// whole by the off-screen software renderer, against the same frame without the window.
// The difference is what the blur (read back, averaged down, smoothed, scaled up) costs.
// Whole: the window draws only what changed, and an unchanged frame not at all; this is
// the frame it draws when everything changed (the chat opened, or the window resized).
#include <benchmark/benchmark.h>

#include "phone_bench.h"

namespace pl {
namespace {

struct BlurFixture : SdlDevices, PhoneBench {
  explicit BlurFixture(bool windowOpen) : PhoneBench("content/demo") {
    text = SdlTextEngine::Open();
    renderer = SdlRenderer::CreateOffscreen(*text);
    renderer->SetImageRoot(loaded.story->root);
    BuildScene({text.get(), renderer.get(), nullptr});
    const Actor& rosa = *loaded.story->FindActor("rosa");
    FillChat(rosa, 60, "are you coming to the lake tonight?", false);
    scene->OpenChat(rosa);
    if (windowOpen) scene->ComingSoon().Present();
    for (int i = 0; i < 30; ++i) loop.Tick(1.0 / 60);  // fades done
    renderer->SetPartialRedraw(false);
  }
};

void BM_FullChatFrame(benchmark::State& state) {
  BlurFixture f(state.range(0) != 0);
  for (auto _ : state) {
    f.scene->GetScreen().MarkRedraw();
    f.scene->GetScreen().Draw(*f.renderer);
    f.renderer->Flush();
  }
  state.SetLabel(state.range(0) ? "a blurred window over the chat" : "the chat alone");
}
BENCHMARK(BM_FullChatFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
