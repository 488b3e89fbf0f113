// What the phone-scene benchmarks build on: a story from the source tree and the phone
// scene over it, and for those that measure with fonts or draw, the SDL devices.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/phone_scene.h"
#include "content/story_loader.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "progress/game_state.h"

namespace pl {

// SDL started, with the fonts and renderer a benchmark opens; either may stay none. A fixture
// lists it before PhoneBench among its bases, so its scene goes before the devices it uses.
struct SdlDevices {
  SdlRuntime runtime;
  std::unique_ptr<SdlTextEngine> text;
  std::unique_ptr<SdlRenderer> renderer;
};

// Starts no SDL itself: the apps windows need none.
struct PhoneBench {
  // `folder` is relative to the source tree. Only errors are written beside the figures.
  explicit PhoneBench(const char* folder) {
    Log::SetStderrLevel(LogLevel::Error);
    loaded = LoadStory(std::filesystem::path(POCKETLINE_SOURCE_DIR) / folder);
  }

  void BuildScene(PhoneDevices devices = {}) {
    scene = std::make_unique<PhoneScene>(loop, *loaded.story, store, system, devices);
  }

  // `actor`'s chat delivered `count` texts, "Message <i>: <line>", and nothing queued;
  // every third is an answer.
  void FillChat(const Actor& actor, long count, std::string_view line, bool unread) {
    Chat& chat = scene->Session().state.GetOrCreateChatWith(actor);
    chat.MessagesQueue.clear();
    for (long i = 0; i < count; ++i) {
      const std::string_view text = texts.emplace_back("Message " + std::to_string(i) + ": " + std::string(line));
      Message message = i % 3 == 0 ? Message::PlayerAnswer(text, nullptr) : Message::ContactLine(text);
      if (!unread) message.MarkRead();
      chat.Messages.push_back(message);
    }
  }

  // Declared in this order so the scene goes before the story it shows, and its messages
  // before the texts they view.
  std::deque<std::string> texts;
  StoryLoadResult loaded;
  FrameLoop loop;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  std::unique_ptr<PhoneScene> scene;
};

}  // namespace pl
