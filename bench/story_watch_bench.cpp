// play --watch: from saving a file of the demo story to the reloaded story, the work the
// watch does in the frame that notices the change (scanning the folder and loading and
// checking the story). The watch looks every 0.25 s, so a save waits 0.125 s on average and
// 0.25 s at most before that frame; the restart of the scene follows in the next frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/story_watch.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

void BM_WatchReloadAfterSave(benchmark::State& state) {
  const testing::TempFolder temp;
  const fs::path copy = temp / "demo";
  fs::copy(fs::path(POCKETLINE_SOURCE_DIR) / "content" / "demo", copy, fs::copy_options::recursive);
  const Log::Sink previousSink = Log::SetSink([](const LogLine&) {});
  FrameLoop loop;
  int reloads = 0;
  StoryWatch watch(loop, copy, StoryWatch::Scan(copy), {[&](std::unique_ptr<Story>) { ++reloads; }, {}});
  const fs::path saved = copy / "graphs" / "rosa_main.json";
  auto stamp = fs::last_write_time(saved);
  for (auto _ : state) {
    state.PauseTiming();
    stamp += std::chrono::seconds(1);
    fs::last_write_time(saved, stamp);  // the editor's save
    state.ResumeTiming();
    if (!watch.CheckNow()) state.SkipWithError("the save was not seen");
  }
  if (reloads != state.iterations()) state.SkipWithError("a save did not reload the story");
  Log::SetSink(previousSink);
}
BENCHMARK(BM_WatchReloadAfterSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
