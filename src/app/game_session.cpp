// GameSession: assembling the services of one run.
#include "app/game_session.h"

#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/save_load_service.h"

namespace pl {

// Builds one run's services, ties the story to their progress, and signals changes in the store's
// save error.
GameSession::GameSession(FrameLoop& loop, Story& story, PreferencesStore& store, System& system)
    : story(story),
      system(system),
      slots_(store, system),
      saveBinding_(slots_),
      settings_(store),
      settingsBinding_(settings_),
      library(story.actorsLibrary, story.chaptersLibrary, story.photoLibrary, story.videoLibrary,
              story.liveStreamLibrary, story.emojiLibrary),
      localization(system),
      texts([this] { return settings_.Locale(); }),
      state(loop, system, library, settings_, slots_),
      driver(loop, state, library, settings_),
      saves(loop, store) {
  // Attached in the body, when `state` is fully built.
  story.SetProgress(&state);
  story.ui.ApplyTo(texts);
}

void SaveWatch::LateUpdate() {
  const std::string& error = store_.LastError();
  // Comparing with the last text sent gives one signal per change, not one per frame.
  if (error == reported_) return;
  reported_ = error;
  OnSaveProblem.Emit(reported_);
}

// Matches LateUpdate's test: idle while there is nothing to send.
bool SaveWatch::Idle() const { return store_.LastError() == reported_; }

// Runs before the members are destroyed, so the story never keeps a pointer to a dead `state`.
GameSession::~GameSession() { story.SetProgress(nullptr); }

bool GameSession::RestartRequested() const { return system.restartRequested; }

}  // namespace pl
