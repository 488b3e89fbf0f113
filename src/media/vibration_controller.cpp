// VibrationController: the three kinds of feedback and their locks.
#include "media/vibration_controller.h"

#include <array>

#include "platform/core/log.h"
#include "progress/game_settings.h"

namespace pl {

// The three kinds of feedback each hand Request a lambda, which runs only when IsLocked is false;
// the lock then moves forward on the frame loop's clock. A refused request is dropped, not queued,
// and leaves the running lock as it was.
VibrationController::VibrationController(const FrameLoop& loop, const PlayerSettings& settings,
                                         Haptics* haptics)
    : loop_(loop), settings_(settings), haptics_(haptics) {
  if (haptics_) haptics_->Initialize();
}

bool VibrationController::IsLocked() const {
  return !settings_.Vibration() || lockToTime > loop_.Time() || !haptics_;
}

template <typename Vibrate>
void VibrationController::Request(double lockSeconds, Vibrate vibrate) {
  if (IsLocked()) return;
  // IsLocked is also true without a facility, so the pointer cannot be null here.
  vibrate(*haptics_);
  // A request at 10.00 with 0.05 refuses others until the loop's time reaches 10.05.
  lockToTime = loop_.Time() + lockSeconds;
}

void VibrationController::OnceLow() {
  Request(0.05, [](Haptics& haptics) {
    Log::Info("vibration: pulse 50 ms");
    haptics.Pulse(50);
  });
}

void VibrationController::OnceStrong() {
  Request(0.05, [](Haptics& haptics) {
    Log::Info("vibration: pulse 100 ms");
    haptics.Pulse(100);
  });
}

void VibrationController::Nope() {
  Request(0.08, [](Haptics& haptics) {
    static constexpr std::array<int, 4> kPattern = {0, 50, 50, 50};
    Log::Info("vibration: pattern 0, 50, 50, 50 ms");
    haptics.Pattern(kPattern, -1);
  });
}

}  // namespace pl
