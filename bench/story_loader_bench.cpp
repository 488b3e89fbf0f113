// Loading and checking a story folder: the work done once at start and by `pocketline check`.
// BM_LoadStoryFolder and BM_ParseStoryFiles take the folder bench/peers/run.sh names in
// POCKETLINE_BENCH_STORY (skipped without it): the whole load beside parsing its JSON alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/story_checker.h"
#include "content/story_loader.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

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

void BM_LoadStoryFolder(benchmark::State& state) {
  const char* folder = std::getenv("POCKETLINE_BENCH_STORY");
  if (!folder) return state.SkipWithError("POCKETLINE_BENCH_STORY names no folder");
  pl::Log::SetStderrLevel(pl::LogLevel::Error);
  for (auto _ : state) {
    pl::StoryLoadResult result = pl::LoadStory(folder);
    if (!result.story) return state.SkipWithError("the story does not load");
    benchmark::DoNotOptimize(result.story);
  }
}
BENCHMARK(BM_LoadStoryFolder)->Unit(benchmark::kMillisecond);

// Every .json file of the folder read and parsed, nothing more: the floor of loading it.
void BM_ParseStoryFiles(benchmark::State& state) {
  const char* folder = std::getenv("POCKETLINE_BENCH_STORY");
  if (!folder) return state.SkipWithError("POCKETLINE_BENCH_STORY names no folder");
  for (auto _ : state) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      pl::Json json = pl::Json::parse(text.str());
      benchmark::DoNotOptimize(json);
    }
  }
}
BENCHMARK(BM_ParseStoryFiles)->Unit(benchmark::kMillisecond);

}  // namespace
