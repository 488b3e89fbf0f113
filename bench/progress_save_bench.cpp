// Saving a slot the way every delivered message does: write the text and commit it to disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/sqlite_preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"

namespace pl {
namespace {

void BM_SaveSlotToSqlite(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("pocketline-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    auto opened = SqlitePreferencesStore::Open(folder / "preferences.sqlite3");
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
      return;
    }
    const System clock;
    SaveLoadService::Configure(opened.store.get(), &clock);
    GameStateData data;
    for (int i = 0; i < state.range(0); ++i)
      data.NodeHistory->Add("chapter_main_node_" + std::to_string(i));
    for (int i = 0; i < 200; ++i) data.Gallery->Add("photo.gallery_" + std::to_string(i));
    for (auto _ : state) {
      ++data.Playtime;
      SaveLoadService::Save(0, data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(SerializeGameStateData(data).size()));
    SaveLoadService::Configure(nullptr, nullptr);
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SaveSlotToSqlite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
