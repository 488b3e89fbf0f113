// Writing and reading the saved text of large progress records: both must grow linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "progress/game_state_data.h"

namespace pl {
namespace {

// A long play-through: `historyKeys` node keys, 200 gallery entries, a few contacts.
GameStateData LargeRecord(int historyKeys) {
  GameStateData data;
  data.Playtime = 123456;
  data.Wallpaper = "photo.beach";
  // Relationship values run from -10 for contact 0 up to 23 for contact 11, so the saved text
  // holds negative as well as positive numbers.
  for (int i = 0; i < 12; ++i) {
    const std::string actor = "actor." + std::to_string(i);
    data.Contacts->Set(actor, ChatState("graph_" + std::to_string(i), "node_" + std::to_string(i)));
    data.Relationships->Set(actor, i * 3 - 10);
  }
  for (int i = 0; i < 200; ++i) data.Gallery->Add("photo.gallery_" + std::to_string(i));
  for (int i = 0; i < historyKeys; ++i) {
    // The index in each key keeps it distinct, so AddUnique drops none and the record ends with
    // exactly `historyKeys` entries.
    data.NodeHistory->AddUnique("chapter" + std::to_string(i % 9) + "_main_node_" + std::to_string(i));
    // One node in ten also enters the second history: 1,000 history keys bring 100 of these.
    if (i % 10 == 0) data.SecondChoicesHistory->AddUnique("chapter_main_node_" + std::to_string(i));
  }
  return data;
}

void BM_SerializeProgress(benchmark::State& state) {
  const GameStateData data = LargeRecord(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The text is built and freed inside the loop, so its allocation is part of the measured cost.
    std::string text = SerializeGameStateData(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  // The record is const, so each pass writes the same text and the last size times the iterations
  // is the total.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetComplexityN(state.range(0));
}

void BM_ParseProgress(benchmark::State& state) {
  // Serialized once before the loop, so only parsing is timed.
  const std::string text = SerializeGameStateData(LargeRecord(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    GameStateParseResult result = ParseGameStateData(text);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}

// The fit uses the history key count as N; contacts and gallery are a fixed cost that weighs most
// at 1,000.
BENCHMARK(BM_SerializeProgress)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Complexity(benchmark::oN);
BENCHMARK(BM_ParseProgress)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Complexity(benchmark::oN);

}  // namespace
}  // namespace pl
