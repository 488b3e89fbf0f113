// Loading and checking a story folder: the work done once at start and by `pocketline check`.
#include <benchmark/benchmark.h>

#include "content/story_checker.h"
#include "content/story_loader.h"

namespace {

const char* const kTiny = POCKETLINE_SOURCE_DIR "/tests/fixtures/tiny";

void BM_LoadTinyStory(benchmark::State& state) {
  for (auto _ : state) {
    pl::StoryLoadResult result = pl::LoadStory(kTiny);
    benchmark::DoNotOptimize(result.story);
  }
}
BENCHMARK(BM_LoadTinyStory)->Unit(benchmark::kMillisecond);

void BM_CheckTinyStory(benchmark::State& state) {
  for (auto _ : state) {
    pl::CheckReport report = pl::CheckStory(kTiny);
    benchmark::DoNotOptimize(report.warnings);
  }
}
BENCHMARK(BM_CheckTinyStory)->Unit(benchmark::kMillisecond);

}  // namespace
