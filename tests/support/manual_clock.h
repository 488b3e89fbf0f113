// A hand-driven clock over a FrameLoop: tests advance time in frames or seconds, never sleep.
#pragma once

#include <functional>

#include "platform/core/frame_loop.h"

namespace pl::testing {

class ManualClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  explicit ManualClock(FrameLoop& loop, double step = kStep) : loop_(loop), step_(step) {}

  void Frames(int count) { loop_.RunFrames(count, step_); }
  void Seconds(double seconds) { loop_.RunFor(seconds, step_); }
  // Ticks until `done` holds, checked after each frame, for at most `maxSeconds`. Returns
  // whether it held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const Micros end = loop_.TimeMicros() + ToMicros(maxSeconds);
    while (!done()) {
      if (loop_.TimeMicros() >= end) return false;
      loop_.Tick(step_);
    }
    return true;
  }

  double Now() const { return loop_.Time(); }
  Micros NowMicros() const { return loop_.TimeMicros(); }
  std::int64_t Frame() const { return loop_.FrameCount(); }
  FrameLoop& Loop() const { return loop_; }

 private:
  FrameLoop& loop_;
  double step_;
};

}  // namespace pl::testing
