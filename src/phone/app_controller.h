// AppController: the app-wide frame-rate policy, checked once a second so a change of the
// LimitFPS setting takes effect within a second, the exit, and the makers' two pages.
#pragma once

#include <string>

#include "platform/core/frame_loop.h"
#include "platform/core/system.h"

namespace pl {

class PlayerSettings;

class AppController : public Component {
 public:
  // The links are the story's (ui.json); an empty one opens nothing. `settings` outlives it.
  AppController(FrameLoop& loop, System& system, const PlayerSettings& settings, std::string patreonLink,
                std::string itchLink);

  // A web build keeps its rate; LimitFPS caps at 60; a phone runs at 120; anything else
  // (a desktop) takes the platform's default, -1, which for us is the display's vsync.
  void CheckFpsLimit();
  // Quits, except in the editor or a web build, which only log "Exit game".
  void ExitGame();
  // Whether ExitGame quits here: a browser tab is closed by its player, not by the game.
  bool CanExit() const;
  void OpenPatreon();
  void OpenItch();

  std::string PatreonLink;
  std::string ItchLink;

 private:
  Routine Tick();
  void Open(const std::string& link, const char* what);
  System& system_;
  const PlayerSettings& settings_;
};

}  // namespace pl
