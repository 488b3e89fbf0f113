// Saving slot 0 the way every delivered message does, against the floor of the same store:
// one small row committed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/sqlite_preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

// A store in a fresh temporary folder, removed with it (the folder is declared first, so
// the store closes before it goes).
struct BenchStore {
  BenchStore() {
    auto opened = SqlitePreferencesStore::Open(folder / "preferences.sqlite3");
    store = std::move(opened.store);
    error = opened.error;
  }

  testing::TempFolder folder;
  std::unique_ptr<SqlitePreferencesStore> store;
  std::string error;
};

// The record grows by one history key per save, as play does: a benchmark whose record keeps
// its size measures a cheaper write than the game makes.
void BM_SaveSlotToSqlite(benchmark::State& state) {
  BenchStore bench;
  if (!bench.store) return state.SkipWithError(bench.error.c_str());
  const System clock;
  SaveSlots slots(*bench.store, clock);
  GameStateData data;
  for (int i = 0; i < state.range(0); ++i)
    data.NodeHistory->Add("chapter_main_node_" + std::to_string(i));
  for (int i = 0; i < 200; ++i) data.Gallery->Add("photo.gallery_" + std::to_string(i));
  slots.Save(0, data);
  int next = static_cast<int>(state.range(0));
  for (auto _ : state) {
    data.NodeHistory->Add("chapter_main_node_" + std::to_string(next++));
    slots.Save(0, data);
  }
  state.counters["keys_at_end"] = static_cast<double>(data.NodeHistory->Size());
}
BENCHMARK(BM_SaveSlotToSqlite)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one small row written and committed with the store's own durability.
void BM_CommitSmallRow(benchmark::State& state) {
  BenchStore bench;
  if (!bench.store) return state.SkipWithError(bench.error.c_str());
  int n = 0;
  for (auto _ : state) {
    bench.store->SetString("SMALL_ROW", std::to_string(n++));
    bench.store->Flush();
  }
}
BENCHMARK(BM_CommitSmallRow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pl
