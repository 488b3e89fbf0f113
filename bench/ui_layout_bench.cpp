// The view tree under load: laying out, hit-testing and painting a long chat of bubbles.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "platform/ui/ui.h"

namespace pl {
namespace {

// A scroll view of `count` bubbles, alternating sides, each a stack hugging a wrapped label.
ScrollView& BuildChat(Screen& screen, int count) {
  // Add returns a reference to the new child, which stays in the tree, so the chat handed back is
  // valid only while the screen lives.
  ScrollView& chat = screen.Root().Add<ScrollView>();
  chat.SetRect({0, 80, 540, 760});
  chat.Content().SetSpacing(8);
  chat.Content().SetPadding(Insets::All(12));
  for (int i = 0; i < count; ++i) {
    VerticalStack& bubble = chat.Content().Add<VerticalStack>(0.f, Insets::All(14));
    bubble.SetFitWidth(true, 380);
    bubble.SetColor(i % 2 ? Color::Rgb(58, 120, 230) : Color::Rgb(44, 44, 52));
    bubble.SetCornerRadius(18);
    bubble.SetLayoutAlign(i % 2 ? LayoutAlign::End : LayoutAlign::Start);
    Label& text = bubble.Add<Label>(
        "Message " + std::to_string(i) + ": ты придёшь сегодня вечером к озеру?", 24.f);
    text.SetAutoHeight(true);
  }
  chat.ScrollToBottom();
  return chat;
}

// Building and the first layout happen before the timed loop, so only repeated layouts are
// measured. Items are bubbles: 10 passes over 500 bubbles count as 5000.
void BM_LayoutChat(benchmark::State& state) {
  FrameLoop loop;
  Screen screen(loop);
  BuildChat(screen, static_cast<int>(state.range(0)));
  screen.Layout();
  for (auto _ : state) {
    // Each pass starts from a tree marked dirty, and the cost of marking it is part of the
    // measured time.
    screen.MarkDirty();
    screen.Layout();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutChat)->Arg(50)->Arg(500);

void BM_HitTestChat(benchmark::State& state) {
  FrameLoop loop;
  Screen screen(loop);
  BuildChat(screen, static_cast<int>(state.range(0)));
  screen.Layout();
  // The point lies inside the rectangle given to the chat. DoNotOptimize keeps the compiler from
  // dropping a call whose result is unused.
  for (auto _ : state) benchmark::DoNotOptimize(screen.TapTargetAt({400, 700}));
}
BENCHMARK(BM_HitTestChat)->Arg(50)->Arg(500);

void BM_DrawChatOffscreen(benchmark::State& state) {
  // Locals are destroyed in reverse order, so the screen goes before the renderer and text engine
  // it was given pointers to, and the runtime goes last.
  SdlRuntime runtime;
  auto text = SdlTextEngine::Open();
  if (!text) {
    state.SkipWithError("no fonts");
    return;
  }
  auto renderer = SdlRenderer::CreateOffscreen(*text);
  FrameLoop loop;
  Screen screen(loop, text.get(), renderer.get());
  BuildChat(screen, 50);
  screen.Draw(*renderer);  // fills the caches
  for (auto _ : state) screen.Draw(*renderer);
}
BENCHMARK(BM_DrawChatOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
