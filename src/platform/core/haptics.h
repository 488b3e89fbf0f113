// The haptics facility: a device's vibrator, or what stands in for one.
#pragma once

#include <span>

namespace pl {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Prepares the device once, before the first pulse.
  virtual void Initialize() {}
  // One vibration of `milliseconds`.
  virtual void Pulse(int milliseconds) = 0;
  // Alternating pause and vibration lengths in milliseconds, starting with a pause; a repeat
  // of -1 plays the pattern once.
  virtual void Pattern(std::span<const int> durations, int repeat) = 0;
};

}  // namespace pl
