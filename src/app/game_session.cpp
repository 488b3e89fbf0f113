// GameSession: assembling the services of one run and wiring their hooks to the stand-ins.
#include "app/game_session.h"

#include "conversation/chat.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/save_load_service.h"

namespace pl {

void NewChapterStandIn::ShowNewChapter(const Chapter& chapter) {
  shown_ = &chapter;
  openedAtFrame_ = loop_.FrameCount();
  OnShow.Emit(chapter);
}

namespace {

DriverScene SceneFor(GameSession& session) {
  DriverScene scene;
  scene.notify = [&session](Chat& chat, const Message& message) { session.banner.Notify(chat, message); };
  scene.isNewChapterOpen = [&session] { return session.newChapter.IsOpen(); };
  scene.showComingSoon = [&session] { session.comingSoon.Show(); };
  scene.pauseCount = [&session] { return session.pauseCount; };
  // No chat window yet: it is never shown and there are no layers to switch.
  return scene;
}

}  // namespace

GameSession::GameSession(FrameLoop& loop, Story& story, PreferencesStore& store, System& system)
    : story(story),
      system(system),
      newChapter(loop),
      saveBinding_(store, system),
      settingsBinding_(store),
      library(story.actorsLibrary, story.chaptersLibrary, story.photoLibrary, story.videoLibrary,
              story.liveStreamLibrary, story.emojiLibrary),
      localization(system),
      texts([] { return GameSettings::Locale(); }),
      state(loop, system),
      driver(loop, SceneFor(*this)),
      saves(loop, store) {
  story.SetProgress(&state);
  story.ui.ApplyTo(texts);
  chapterStarted_ = state.OnChapterStarted.Connect([this](const Chapter& chapter) { newChapter.ShowNewChapter(chapter); });
}

void SaveWatch::LateUpdate() {
  const std::string& error = store_.LastError();
  if (error == reported_) return;
  reported_ = error;
  OnSaveProblem.Emit(reported_);
}

GameSession::~GameSession() { story.SetProgress(nullptr); }

bool GameSession::RestartRequested() const { return system.restartRequested; }

}  // namespace pl
