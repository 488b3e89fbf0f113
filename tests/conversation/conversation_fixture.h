// The services a conversation runs on (registry, progress service, settings, save slots) over
// a memory store and a manual clock, around a story made in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/libraries.h"
#include "content/story.h"
#include "conversation/chat.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"
#include "support/story_builder.h"

namespace pl::testing {

// The services of one running scene over a story: registry, progress (slot 0 loaded) and
// settings, on a memory store. Tests build the story first, then call Start().
class ConversationTest : public ::testing::Test, public StoryBuilder {
 protected:
  void Start() {
    library = std::make_unique<AppLibrary>(story.actorsLibrary, story.chaptersLibrary,
                                           story.photoLibrary, story.videoLibrary,
                                           story.liveStreamLibrary, story.emojiLibrary);
    state = std::make_unique<GameState>(loop, system, *library, settings, slots);
    story.SetProgress(state.get());
  }
  // A new scene over the same store, as after a restart: the conversations are made anew.
  void Restart() {
    story.SetProgress(nullptr);
    state.reset();
    state = std::make_unique<GameState>(loop, system, *library, settings, slots);
    story.SetProgress(state.get());
  }
  void TearDown() override {
    story.SetProgress(nullptr);
    state.reset();
    library.reset();
  }

  GameStateData& Progress() { return *state->currentState; }

  LogCapture log;  // first, so that it outlives whatever writes to it
  FrameLoop loop;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  SaveSlots slots{store, system};
  PlayerSettings settings{store};
  std::unique_ptr<AppLibrary> library;
  std::unique_ptr<GameState> state;
};

// One message as a short line: "<- text", "-> text" for answers, "[asset]" for attachments.
inline std::string Describe(const Message& message) {
  std::string line = message.isChoice ? "-> " : "<- ";
  line += message.attachment && !message.isChoice ? "[" + message.attachment->assetName + "]"
                                                  : std::string(message.messageText);
  if (message.isChoice && message.attachment) line += " [" + message.attachment->assetName + "]";
  return line;
}

inline std::vector<std::string> Describe(const std::deque<Message>& messages) {
  std::vector<std::string> lines;
  for (const Message& message : messages) lines.push_back(Describe(message));
  return lines;
}

}  // namespace pl::testing
