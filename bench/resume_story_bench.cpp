// Resuming a saved play-through of a story folder, as the game does at start: slot 0 read
// from the data folder and every opened contact's conversation rebuilt. bench/peers/run.sh
// names the folders; without POCKETLINE_BENCH_STORY and POCKETLINE_BENCH_DATA it is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/libraries.h"
#include "content/story_loader.h"
#include "conversation/chat.h"
#include "platform/core/data_folder.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"

namespace pl {
namespace {

void BM_ResumeStoryFolder(benchmark::State& state) {
  const char* content = std::getenv("POCKETLINE_BENCH_STORY");
  const char* data = std::getenv("POCKETLINE_BENCH_DATA");
  if (!content || !data) return state.SkipWithError("POCKETLINE_BENCH_STORY and POCKETLINE_BENCH_DATA name no folders");
  StoryLoadResult loaded = LoadStory(content);
  if (!loaded.story) return state.SkipWithError("the story does not load");
  auto opened = DataFolder::OpenPreferences(data);
  if (!opened.store) return state.SkipWithError(opened.error.c_str());
  // As play runs: information lines are not written anywhere.
  Log::SetStderrLevel(LogLevel::Warning);
  Story& story = *loaded.story;
  FrameLoop loop;
  FixedClockSystem system;
  SaveSlots slots(*opened.store, system);
  PlayerSettings settings(*opened.store);
  AppLibrary library(story.actorsLibrary, story.chaptersLibrary, story.photoLibrary, story.videoLibrary,
                     story.liveStreamLibrary, story.emojiLibrary);
  std::size_t rebuilt = 0;
  for (auto _ : state) {
    auto progress = std::make_unique<GameState>(loop, system, library, settings, slots);  // reads slot 0
    story.SetProgress(progress.get());
    rebuilt = 0;
    for (const Actor* actor : story.actorsLibrary.GetOpenedActors())
      rebuilt += progress->GetOrCreateChatWith(*actor).Messages.size();
    state.PauseTiming();  // the game never tears a resumed play-through down
    story.SetProgress(nullptr);
    progress.reset();
    state.ResumeTiming();
  }
  state.counters["rebuilt_messages"] = static_cast<double>(rebuilt);
  Log::SetStderrLevel(LogLevel::Info);
}
BENCHMARK(BM_ResumeStoryFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pl
