// Restoring a conversation saved deep into its story: the cost must grow linearly with the
// length of the rebuilt path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/libraries.h"
#include "content/story.h"
#include "conversation/chat.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/sqlite_preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

constexpr int kNodesPerGraph = 100;

// One contact whose story is a path of `depth` nodes: a question with two answers every
// fourth node, one line of text each, a photo now and then, and a jump into the next graph
// after every kNodesPerGraph nodes. Every node has run; the position is the last node.
struct DeepStory {
  explicit DeepStory(int depth) {
    Photo& photo = story.photos.emplace_back();
    photo.assetName = "beach";
    photo.Id = "photo.beach";
    story.photoLibrary.Photos.push_back(&photo);

    const int graphCount = (depth + kNodesPerGraph - 1) / kNodesPerGraph;
    for (int g = 0; g < graphCount; ++g) {
      auto& graph = story.graphs.emplace_back();
      graph.Initialize("part_" + std::to_string(g));
      graph.assetName = graph.FileName;
    }
    DSDialogueSO* previous = nullptr;
    for (int i = 0; i < depth; ++i) {
      auto& graph = story.graphs[static_cast<std::size_t>(i / kNodesPerGraph)];
      auto& node = story.nodes.emplace_back();
      node.assetName = node.DialogueName = "node_" + std::to_string(i);
      node.Text = "Line number " + std::to_string(i);
      node.IsStartingDialogue = i % kNodesPerGraph == 0;
      node.DialogueType = i % 4 == 0 ? DSDialogueType::MultipleChoice : DSDialogueType::SingleChoice;
      if (i % 7 == 3) node.Attachment = &photo;
      graph.UngroupedDialogues.push_back(&node);
      if (previous && !node.IsStartingDialogue) {
        previous->Choices.push_back({.NextDialogue = &node, .Text = "Yes"});
        if (previous->DialogueType == DSDialogueType::MultipleChoice)
          previous->Choices.push_back({.NextDialogue = &node, .Text = "Sure"});
      } else if (previous) {
        previous->Choices.push_back({.Text = "Next"});
        previous->Attachment = &graph;  // the jump into this graph
      }
      previous = &node;
    }
    actor = &story.actors.emplace_back();
    actor->assetName = "mia";
    actor->Id = "actor.mia";
    actor->Name = "Mia";
    actor->Default = true;
    actor->EntryDialogue = &story.graphs.front();
    story.actorsLibrary.Actors.push_back(actor);
    lastGraph = story.graphs.back().FileName;
    lastNode = story.nodes.back().DialogueName;
  }

  Story story;
  Actor* actor = nullptr;
  std::string lastGraph, lastNode;
};

void BM_RestoreDeepConversation(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  DeepStory deep(depth);
  // As play runs: information lines are not written anywhere.
  Log::SetStderrLevel(LogLevel::Warning);
  FrameLoop loop;
  // The game's own store: what a restore reads from it costs what it costs in play.
  const testing::TempFolder folder;
  auto opened = SqlitePreferencesStore::Open(folder / "preferences.sqlite3");
  if (!opened.store) return state.SkipWithError(opened.error.c_str());
  SqlitePreferencesStore& store = *opened.store;
  FixedClockSystem system;
  SaveSlots slots(store, system);
  PlayerSettings settings(store);
  settings.SetLocale(Language::English);
  AppLibrary library(deep.story.actorsLibrary, deep.story.chaptersLibrary, deep.story.photoLibrary,
                     deep.story.videoLibrary, deep.story.liveStreamLibrary, deep.story.emojiLibrary);
  GameState progress(loop, system, library, settings, slots);
  deep.story.SetProgress(&progress);
  for (const auto& graph : deep.story.graphs)
    for (const DSDialogueSO* node : graph.UngroupedDialogues) progress.AddNodeToHistory(graph, *node);

  std::size_t rebuilt = 0;
  for (auto _ : state) {
    Chat chat(progress, settings, *deep.actor);
    chat.Start(deep.lastGraph, deep.lastNode);
    rebuilt = chat.Messages.size();
    benchmark::DoNotOptimize(rebuilt);
  }
  state.counters["rebuilt_messages"] = static_cast<double>(rebuilt);
  state.SetItemsProcessed(state.iterations() * depth);
  state.SetComplexityN(depth);
  deep.story.SetProgress(nullptr);
  Log::SetStderrLevel(LogLevel::Info);
}
BENCHMARK(BM_RestoreDeepConversation)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace pl
