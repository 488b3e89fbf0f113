// SdlRuntime: paired initialisation and shutdown of the SDL libraries.
#include "platform/sdl/sdl_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace pl {

// Starts the requested SDL subsystems, then SDL_ttf, then PNG support, and stops at the first
// failure with its reason in error_. flags_ and ttf_ are set only once their step has succeeded,
// so the destructor shuts down just those after a partial start.
SdlRuntime::SdlRuntime(std::uint32_t subsystems) {
  std::uint32_t flags = 0;
  if (subsystems & Video) flags |= SDL_INIT_VIDEO;
  if (subsystems & Audio) flags |= SDL_INIT_AUDIO;
  if (subsystems & Events) flags |= SDL_INIT_EVENTS;
  if (flags != 0 && SDL_InitSubSystem(flags) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  flags_ = flags;
  if (TTF_Init() != 0) {
    error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  // IMG_Init returns a mask of ready formats, so the PNG bit itself is tested.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error_ = std::string("SDL_image has no PNG support: ") + IMG_GetError();
    return;
  }
  ok_ = true;
}

SdlRuntime::~SdlRuntime() {
  if (ttf_) TTF_Quit();
  if (flags_ != 0) SDL_QuitSubSystem(flags_);
}

}  // namespace pl
