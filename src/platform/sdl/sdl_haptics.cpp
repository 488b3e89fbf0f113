// SdlHaptics: rumble through SDL's game controller API.
#include "platform/sdl/sdl_haptics.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace pl {
namespace {

// A phone's light tap is short and soft: both motors at about half strength.
constexpr Uint16 kStrength = 0x7fff;

Uint32 RumbleLater(Uint32 /*interval*/, void* param) {
  // Runs on SDL's timer thread; the game controller calls lock the joysticks themselves.
  const auto packed = reinterpret_cast<std::uintptr_t>(param);
  const int instance = static_cast<int>(packed >> 16);
  const Uint32 milliseconds = static_cast<Uint32>(packed & 0xffff);
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance))
    SDL_GameControllerRumble(controller, kStrength, kStrength, milliseconds);
  return 0;
}

}  // namespace

SdlHaptics::~SdlHaptics() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Initialize() { wanted_ = true; }

SDL_GameController* SdlHaptics::Controller() {
  // Started at the first pulse rather than with the phone: looking for controllers takes a
  // few milliseconds the first frame should not wait for.
  if (wanted_ && !tried_) {
    tried_ = true;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) == 0;
    if (!subsystem_) Log::Info(std::string("no game controllers, so no vibration: ") + SDL_GetError());
  }
  if (!subsystem_) return nullptr;
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  return controller_;
}

void SdlHaptics::Pulse(int milliseconds) {
  if (SDL_GameController* controller = Controller())
    SDL_GameControllerRumble(controller, kStrength, kStrength, static_cast<Uint32>(milliseconds));
}

void SdlHaptics::Pattern(std::span<const int> durations, int /*repeat*/) {
  // Played once whatever the repeat: nothing here asks for an endless buzz.
  SDL_GameController* controller = Controller();
  if (!controller) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Uint32 at = 0;
  for (std::size_t i = 0; i + 1 < durations.size(); i += 2) {
    at += static_cast<Uint32>(durations[i]);
    const auto length = static_cast<std::uintptr_t>(durations[i + 1]) & 0xffff;
    if (at == 0) {
      SDL_GameControllerRumble(controller, kStrength, kStrength, static_cast<Uint32>(length));
    } else {
      const auto packed = (static_cast<std::uintptr_t>(instance) << 16) | length;
      SDL_AddTimer(at, RumbleLater, reinterpret_cast<void*>(packed));
    }
    at += static_cast<Uint32>(length);
  }
}

}  // namespace pl
