// VibrationController: the locks between requests, the setting, and a desktop without a
// facility; the banner's tap for every accepted message.
#include "media/vibration_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "progress/game_settings.h"
#include "support/manual_clock.h"
#include "support/recording_haptics.h"

namespace pl {
namespace {

// Drives the controller on a clock of 0.01 s steps and reads back what reached the recording
// facility. A request either passes at once and starts a lock, or falls inside a running lock and
// is lost. The facility is declared before the controller that holds its address, so it also
// outlives it.
class VibrationControllerTest : public ::testing::Test {
 protected:
  MemoryPreferencesStore store;
  PlayerSettings settings{store};
  FrameLoop loop;
  testing::ManualClock clock{loop, 0.01};
  testing::RecordingHaptics haptics;
  VibrationController vibration{loop, settings, &haptics};
  LogCapture log;
};

TEST_F(VibrationControllerTest, RequestsWithinTheLockAreDroppedNotQueued) {
  EXPECT_EQ(haptics.initialized, 1);
  vibration.OnceLow();
  clock.Frames(3);  // 0.03 s
  vibration.OnceLow();
  EXPECT_EQ(haptics.calls, (std::vector<std::string>{"pulse 50"}));
  clock.Frames(3);  // 0.06 s after the first
  vibration.OnceLow();
  // The request at 0.03 s left no trace, not even a late pulse, and the one at 0.06 s passed.
  EXPECT_EQ(haptics.calls, (std::vector<std::string>{"pulse 50", "pulse 50"}));

  clock.Frames(10);
  vibration.Nope();
  clock.Frames(6);  // 0.06 s: still locked
  vibration.OnceLow();
  // The pattern locks for longer than a pulse: 0.06 s was enough after OnceLow, but here the
  // request at 0.06 s is dropped and the one at 0.09 s passes.
  clock.Frames(3);  // 0.09 s
  vibration.OnceStrong();
  EXPECT_EQ(haptics.calls, (std::vector<std::string>{"pulse 50", "pulse 50",
                                                     "pattern 0 50 50 50 repeat -1", "pulse 100"}));
  EXPECT_EQ(log.Texts(LogLevel::Info).size(), 4u) << "one line per vibration";
}

TEST_F(VibrationControllerTest, WithTheSettingOffNothingReachesTheFacilityAndTheLockStays) {
  settings.SetVibration(false);
  vibration.OnceLow();
  vibration.OnceStrong();
  vibration.Nope();
  EXPECT_TRUE(haptics.calls.empty());
  // A request refused by the setting must not start a lock, or the OnceLow below, made with no
  // time passed, would be dropped.
  EXPECT_EQ(vibration.LockToTime(), 0);

  settings.SetVibration(true);
  vibration.OnceLow();
  EXPECT_EQ(haptics.calls.size(), 1u);
}

TEST_F(VibrationControllerTest, WithoutAFacilityNothingVibratesAndNothingFails) {
  VibrationController desktop(loop, settings, nullptr);
  EXPECT_TRUE(desktop.IsLocked());
  desktop.OnceLow();
  desktop.Nope();
  EXPECT_EQ(log.Texts(LogLevel::Info).size(), 0u);
}

}  // namespace
}  // namespace pl
