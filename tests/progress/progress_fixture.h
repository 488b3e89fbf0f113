// The services a progress test runs on: a memory store, a fixed clock, a manual frame loop,
// and a registry over the story the test builds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/libraries.h"
#include "platform/core/frame_loop.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"
#include "support/story_builder.h"

namespace pl::testing {

class ProgressTest : public ::testing::Test, public StoryBuilder {
 protected:
  // The progress service, started now (it loads slot 0 at once).
  GameState& Start() {
    state = std::make_unique<GameState>(loop, system, registry, settings, slots);
    return *state;
  }

  // The libraries ask the running progress service which of their records are opened.
  void ConnectLibraries() { story.SetProgress(state.get()); }

  MemoryPreferencesStore store;
  FixedClockSystem system;
  SaveSlots slots{store, system};
  PlayerSettings settings{store};
  FrameLoop loop;
  AppLibrary registry{story.actorsLibrary, story.chaptersLibrary, story.photoLibrary,
                      story.videoLibrary, story.liveStreamLibrary, story.emojiLibrary};
  std::unique_ptr<GameState> state;
};

}  // namespace pl::testing
