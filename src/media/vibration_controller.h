// VibrationController: the one place that asks the haptics facility for a vibration. It
// honours the Vibration setting and drops a request that comes within a short lock after
// the last one, so that a burst of messages gives one buzz.
#pragma once

#include "platform/core/frame_loop.h"
#include "platform/core/haptics.h"

namespace pl {

class PlayerSettings;

class VibrationController {
 public:
  // Without a facility nothing ever vibrates (and nothing fails). The facility is
  // initialised here, once. `settings` outlives the controller.
  VibrationController(const FrameLoop& loop, const PlayerSettings& settings, Haptics* haptics);

  void OnceLow();     // a light tap: pulse(50), locked 0.05 s
  void OnceStrong();  // a stronger tap: pulse(100), locked 0.05 s
  void Nope();        // a double buzz: pattern(0, 50, 50, 50), locked 0.08 s

  // The setting is off, the last vibration's lock has not run out, or there is no facility.
  bool IsLocked() const;
  double LockToTime() const { return lockToTime; }

 private:
  // Runs `vibrate` unless locked, then locks for `lockSeconds` of app time.
  template <typename Vibrate>
  void Request(double lockSeconds, Vibrate vibrate);

  const FrameLoop& loop_;
  const PlayerSettings& settings_;
  Haptics* haptics_;
  double lockToTime = 0;
};

}  // namespace pl
