// GameSession: the game's services for one run of the phone scene (registry, localization,
// progress, the conversation driver) and small stand-ins for the windows they call into.
//
// Restarting the scene is destroying the session and making a new one: nothing of the old
// run survives but what was saved. System::RestartScene only sets a flag; the owner of the
// session acts on it between frames.
#pragma once

#include <cstdint>
#include <vector>

#include "content/interface_texts.h"
#include "content/libraries.h"
#include "content/story.h"
#include "conversation/chat_controller.h"
#include "localization/localization_controller.h"
#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"

namespace pl {

class Chat;
class Message;
class PreferencesStore;
class System;

// Stands in for the notification banner: passes what the services raise on to the scene.
class BannerStandIn {
 public:
  void Notify(Chat& chat, const Message& message) { OnNotify.Emit(chat, message); }

  Signal<Chat&, const Message&> OnNotify;
};

// Stands in for the chapter announcement: ShowNewChapter opens its modal, which holds the
// driver's scans until someone closes it.
class NewChapterStandIn {
 public:
  explicit NewChapterStandIn(const FrameLoop& loop) : loop_(loop) {}
  void ShowNewChapter(const Chapter& chapter);
  bool IsOpen() const { return shown_ != nullptr; }
  void Close() { shown_ = nullptr; }
  const Chapter* Shown() const { return shown_; }
  std::int64_t OpenedAtFrame() const { return openedAtFrame_; }

  Signal<const Chapter&> OnShow;

 private:
  const FrameLoop& loop_;
  const Chapter* shown_ = nullptr;
  std::int64_t openedAtFrame_ = 0;
};

// Stands in for the coming-soon window.
class ComingSoonStandIn {
 public:
  void Show() { OnShow.Emit(); }
  Signal<> OnShow;
};

// Looks at the store after every frame and reports when saving starts to fail (with the
// store's error, which names the cause) and when a save succeeds again (an empty text).
class SaveWatch : public Component {
 public:
  SaveWatch(FrameLoop& loop, const PreferencesStore& store) : Component(loop), store_(store) {}
  void LateUpdate() override;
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

  Story& story;
  System& system;
  BannerStandIn banner;
  NewChapterStandIn newChapter;
  ComingSoonStandIn comingSoon;
  int pauseCount = 0;  // stands in for the notifications' global pause counter

 private:
  // The save slots and settings work on the session's store while it lives, and on
  // nothing once it is gone.
  SaveLoadService::Binding saveBinding_;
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

 private:
  Connection chapterStarted_;
};

}  // namespace pl
