// SdlHaptics: a desktop's nearest thing to a phone's vibrator, the rumble of a connected game
// controller. With none connected a pulse does nothing and fails nothing. SDL's game
// controllers start at the first pulse after Initialize.
#pragma once

#include <span>

#include "platform/core/haptics.h"

struct _SDL_GameController;

namespace pl {

class SdlHaptics : public Haptics {
 public:
  SdlHaptics() = default;
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Initialize() override;
  void Pulse(int milliseconds) override;
  // The pauses are kept by SDL timers, so the loop need not wake for them.
  void Pattern(std::span<const int> durations, int repeat) override;

 private:
  // The first connected controller, opened on first need (one plugged in later counts).
  _SDL_GameController* Controller();

  bool wanted_ = false;     // Initialize was called
  bool tried_ = false;      // SDL's game controllers were started, or failed to
  bool subsystem_ = false;  // and they did start
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace pl
