// GameSession: the game's services for one run of the phone scene (registry, localization,
// progress, the conversation driver). It hands each object what it uses: the driver and the
// progress service their references, the phone's views `services`.
//
// What a run tells the phone, raised by the services themselves, for the phone scene and the
// headless commands to connect to:
//   state.OnChapterStarted        a chapter starts: the announcement
//   state.OnWallpaperChanged      a photo was made the wallpaper
//   state.OnRelationshipChanged   a Relationship node changed a score: the short notice
//   driver.OnChatStarted          a conversation starts its pacing (rebuilt messages and all)
//   driver.OnMessageDelivered     a message was delivered: the banner
//   driver.OnStoryOver            the story has run out for now: the coming-soon window
//   driver.OnLayersUnderChat      the chat window has covered the phone, or has gone
//   saves.OnSaveProblem           saving fails, or works again
// What the driver must ask (the chapter announcement open, the pause counter, the chat window
// shown) it asks the DriverQueries its owner sets with driver.SetPhone; with none set nothing
// holds the conversations back.
//
// Restarting the scene is destroying the session and making a new one: nothing of the old
// run survives but what was saved. System::RestartScene only sets a flag; the owner of the
// session acts on it between frames.
#pragma once

#include <string>

#include "content/interface_texts.h"
#include "content/libraries.h"
#include "content/story.h"
#include "conversation/chat_controller.h"
#include "localization/localization_controller.h"
#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"
#include "progress/game_services.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"

namespace pl {

class PreferencesStore;
class System;

// Looks at the store after every frame and reports when saving starts to fail (with the
// store's error, which names the cause) and when a save succeeds again (an empty text).
class SaveWatch : public Component {
 public:
  SaveWatch(FrameLoop& loop, const PreferencesStore& store) : Component(loop), store_(store) {}
  void LateUpdate() override;
  bool Idle() const override;
  Signal<const std::string&> OnSaveProblem;

 private:
  const PreferencesStore& store_;
  std::string reported_;
};

class GameSession {
 public:
  // Configures the save slots and settings on `store`, then makes the services; the
  // progress service loads slot 0 at once. The story's libraries ask this session's progress
  // until it is destroyed.
  GameSession(FrameLoop& loop, Story& story, PreferencesStore& store, System& system);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  bool RestartRequested() const;
  // The save slots over the session's store, which the progress service loads and saves.
  SaveSlots& Slots() { return slots_; }

  Story& story;
  System& system;

 private:
  // The save slots and settings work on the session's store while it lives, and the static
  // forms reach them through their bindings until it is gone.
  SaveSlots slots_;
  SaveLoadService::Binding saveBinding_;
  PlayerSettings settings_;
  GameSettings::Binding settingsBinding_;

 public:
  AppLibrary library;
  LocalizationController localization;
  // The interface's fixed words: the engine's, with the story's ui.json in their place, in
  // the language of the settings.
  InterfaceTexts texts;
  GameState state;
  ChatController driver;
  SaveWatch saves;
  // The progress service, the libraries and the settings, for the objects of the phone to keep.
  GameServices services{state, library, settings_};
};

}  // namespace pl
