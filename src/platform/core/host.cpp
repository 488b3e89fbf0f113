// The host's services: the browser's, through the page's JavaScript (web/index.html), or none.
#include "platform/core/host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>
#include <utility>

#include "platform/core/log.h"

namespace pl::host {

#ifdef __EMSCRIPTEN__

void RunFrames(std::function<bool()> frame) {
  // Owned by the page's main loop from here, and freed when the frames end.
  using Frames = std::function<bool()>;
  auto owned = std::make_unique<Frames>(std::move(frame));
  emscripten_set_main_loop_arg(
      [](void* argument) {
        auto* frames = static_cast<Frames*>(argument);
        if ((*frames)()) return;
        emscripten_cancel_main_loop();
        std::unique_ptr<Frames> done(frames);
      },
      owned.release(), 0, false);
}

void OpenInBrowserTab(const std::string& url) {
  // noopener: the makers' page gets no handle on the game's tab.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

void FirstFrameDrawn() {
  EM_ASM({
    if (Module.onFirstFrame) Module.onFirstFrame();
  });
}

void KeepSavedFiles() {
  // The page copies the saves folder into IndexedDB, one copy at a time (pocketlineKeepSaves).
  EM_ASM({
    if (Module.pocketlineKeepSaves) Module.pocketlineKeepSaves();
  });
}

#else

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

void OpenInBrowserTab(const std::string& url) {
  Log::Warning("there is no browser tab to open " + url + " in");
}

void FirstFrameDrawn() {}

void KeepSavedFiles() {}

#endif

}  // namespace pl::host
