// The services a progress test runs on: a memory store, a fixed clock, a manual frame loop,
// and story records made in code.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "content/libraries.h"
#include "platform/core/frame_loop.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"

namespace pl::testing {

class ProgressTest : public ::testing::Test {
 protected:
  // The progress service, started now (it loads slot 0 at once).
  GameState& Start() {
    state = std::make_unique<GameState>(loop, system, registry, settings);
    return *state;
  }

  template <typename Record>
  Record& Make(std::deque<Record>& records, const std::string& id) {
    Record& record = records.emplace_back();
    record.assetName = id;
    record.Id = id;
    return record;
  }
  Actor& MakeActor(const std::string& id, const std::string& name = "Mia") {
    Actor& actor = Make(actors, id);
    actor.Name = name;
    return actor;
  }
  Photo& MakePhoto(const std::string& id, bool isDefault = false, ImagePath image = "p.png") {
    Photo& photo = Make(photos, id);
    photo.Default = isDefault;
    photo.Image = std::move(image);
    photoLibrary.Photos.push_back(&photo);
    return photo;
  }
  DSDialogueContainerSO& MakeGraph(const std::string& fileName) {
    DSDialogueContainerSO& graph = graphs.emplace_back();
    graph.Initialize(fileName);
    return graph;
  }
  DSDialogueSO& MakeNode(const std::string& name) {
    DSDialogueSO& node = nodes.emplace_back();
    node.assetName = name;
    node.DialogueName = name;
    return node;
  }
  // The libraries ask the running progress service which of their records are opened.
  void ConnectLibraries() {
    for (auto* progress : {&photoLibrary.progress, &videoLibrary.progress, &liveLibrary.progress})
      *progress = state.get();
  }

  MemoryPreferencesStore store;
  FixedClockSystem system;
  SaveLoadService::Binding saveBinding{store, system};
  PlayerSettings settings{store};
  FrameLoop loop;
  std::deque<Actor> actors;
  std::deque<Chapter> chapters;
  std::deque<Photo> photos;
  std::deque<VideoFrames> videos;
  std::deque<Trigger> triggers;
  std::deque<DSDialogueContainerSO> graphs;
  std::deque<DSDialogueSO> nodes;
  ActorsLibrary actorsLibrary;
  ChaptersLibrary chaptersLibrary;
  PhotoLibrary photoLibrary;
  VideoLibrary videoLibrary;
  LiveStreamLibrary liveLibrary;
  EmojiLibrary emojiLibrary;
  AppLibrary registry{actorsLibrary, chaptersLibrary, photoLibrary, videoLibrary, liveLibrary, emojiLibrary};
  std::unique_ptr<GameState> state;
};

}  // namespace pl::testing
