// Laying out long texts with the game's fonts: one word with no break in it, and words, up to
// 100,000 characters. The cost is linear in the text (see the complexity line).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"

namespace pl {
namespace {

std::string Words(std::size_t length) {
  static const std::string kWords = "лето у озера, summer by the lake ";
  std::string text;
  while (text.size() < length) text += kWords;
  text.resize(length);
  return text;
}

void Layout(benchmark::State& state, bool oneWord) {
  SdlRuntime runtime;
  const auto length = static_cast<std::size_t>(state.range(0));
  const std::string text = oneWord ? std::string(length, 'w') : Words(length);
  for (auto _ : state) {
    // A fresh engine each time: its width cache would otherwise answer every measurement.
    state.PauseTiming();
    auto engine = SdlTextEngine::Open();
    state.ResumeTiming();
    if (!engine) {
      state.SkipWithError("no fonts");
      return;
    }
    benchmark::DoNotOptimize(engine->Layout(text, TextStyle{24, false}, 380.f));  // a bubble's width
  }
  state.SetComplexityN(state.range(0));
}

void BM_LayoutOneLongWord(benchmark::State& state) { Layout(state, true); }
void BM_LayoutLongText(benchmark::State& state) { Layout(state, false); }

BENCHMARK(BM_LayoutOneLongWord)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutLongText)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
