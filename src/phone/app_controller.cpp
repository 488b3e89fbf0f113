// AppController: the frame-rate table, quitting and the outside links.
#include "phone/app_controller.h"

#include "platform/core/log.h"
#include "progress/game_settings.h"

namespace pl {
namespace {

// Keeps the frame rate in line with the settings and passes quit and link requests on to System.
// The constructor starts Tick, which settles background running once and then calls CheckFpsLimit
// every second while the component is active.
bool IsMobile(PlatformKind kind) { return kind == PlatformKind::Android || kind == PlatformKind::Mobile; }

}  // namespace

AppController::AppController(FrameLoop& loop, System& system, const PlayerSettings& settings,
                             std::string patreonLink, std::string itchLink)
    : Component(loop), PatreonLink(std::move(patreonLink)), ItchLink(std::move(itchLink)),
      system_(system), settings_(settings) {
  StartRoutine(Tick());
}

Routine AppController::Tick() {
  // A phone pauses when it leaves the foreground.
  if (IsMobile(system_.Platform())) system_.runInBackground = false;
  co_await NextFrame();
  while (IsActive()) {
    CheckFpsLimit();
    co_await Wait(1.0);
  }
}

void AppController::CheckFpsLimit() {
  const PlatformKind kind = system_.Platform();
  // Returns before the setting is read, so LimitFPS has no effect on the web.
  if (kind == PlatformKind::Web) return;
  // The limit is tested before the kind of device: a phone with LimitFPS on gets 60, not 120.
  if (settings_.LimitFPS())
    system_.SetTargetFrameRate(60);
  else if (IsMobile(kind))
    system_.SetTargetFrameRate(120);
  else
    system_.SetTargetFrameRate(-1);
}

bool AppController::CanExit() const {
  const PlatformKind kind = system_.Platform();
  return kind != PlatformKind::Editor && kind != PlatformKind::Web;
}

void AppController::ExitGame() {
  if (!CanExit()) {
    Log::Info("Exit game");
    return;
  }
  system_.Quit();
}

void AppController::Open(const std::string& link, const char* what) {
  // An empty link ends in a log line; `what` serves that line alone.
  if (link.empty()) {
    Log::Info(std::string("the story gives no ") + what + " link");
    return;
  }
  system_.OpenUrl(link);
}

void AppController::OpenPatreon() { Open(PatreonLink, "patreonLink"); }
void AppController::OpenItch() { Open(ItchLink, "itchLink"); }

}  // namespace pl
