// The frame loop's clock, routine waits and ownership, and a routine that fails.
#include "platform/core/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace pl {
namespace {

// Runs small coroutines on a frame loop and counts how far they have got after a given number of
// frames. Start runs a routine at once up to its first wait, and RunFrames resumes it when that
// wait is over. The routines write to counters and lists through references, so those must stay
// alive as long as the routine can run.
Routine RecordAfterWaits(FrameLoop& loop, std::vector<double>& times) {
  times.push_back(loop.Time());
  co_await Wait(3.0);
  times.push_back(loop.Time());
  co_await NextFrame();
  times.push_back(loop.Time());
}

TEST(FrameLoop, WaitResumesInTheFrameThatReachesItsTime) {
  FrameLoop loop;
  std::vector<double> times;
  loop.Start(RecordAfterWaits(loop, times));
  ASSERT_EQ(times.size(), 1u);  // runs at once up to its first wait
  // The loop makes 60 frames a second, so 3.0 s is 180 frames: after 179 the routine still waits,
  // and the next one resumes it.
  loop.RunFrames(179);
  EXPECT_EQ(times.size(), 1u);
  loop.RunFrames(1);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(loop.FrameCount(), 180);
  loop.RunFrames(1);
  EXPECT_EQ(times.size(), 3u);
  EXPECT_EQ(loop.RoutineCount(), 0u);
}

Routine Forever(int& steps) {
  for (;;) {
    ++steps;
    co_await NextFrame();
  }
}

TEST(FrameLoop, RoutinesDieWithTheirComponent) {
  FrameLoop loop;
  int steps = 0;
  {
    Component owner(loop);
    owner.StartRoutine(Forever(steps));
    loop.RunFrames(3);
    // One step at the start and one in each of 3 frames make 4.
    EXPECT_EQ(steps, 4);
  }
  loop.RunFrames(3);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(loop.RoutineCount(), 0u);
}

// The id is taken by reference because it is known only once Start has returned; the routine first
// reads it after its first wait.
Routine StopsItself(FrameLoop& loop, RoutineId& self, int& steps) {
  ++steps;
  co_await NextFrame();
  ++steps;
  loop.Stop(self);
  co_await NextFrame();
  ++steps;
}

TEST(FrameLoop, ARoutineMayStopItself) {
  FrameLoop loop;
  int steps = 0;
  RoutineId id = 0;
  id = loop.Start(StopsItself(loop, id, steps));
  loop.RunFrames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(loop.IsRunning(id));
}

Routine StopsAnother(FrameLoop& loop, RoutineId other) {
  loop.Stop(other);
  co_await NextFrame();
}

Routine StartsItsOwnStopper(FrameLoop& loop, RoutineId& self, int& steps) {
  ++steps;
  co_await NextFrame();
  // The stop arrives while this routine is still executing, and a coroutine may be destroyed only
  // when suspended, so its end has to wait for the next co_await.
  loop.Start(StopsAnother(loop, self));  // runs at once, inside this routine's step
  ++steps;                               // this step still ends normally
  co_await NextFrame();
  ++steps;
}

TEST(FrameLoop, ARoutineStoppedByOneItStartedEndsAtItsNextWait) {
  FrameLoop loop;
  int steps = 0;
  RoutineId id = 0;
  id = loop.Start(StartsItsOwnStopper(loop, id, steps));
  loop.RunFrames(3);
  // One step before the first wait and one after it; the third lies behind the wait at which the
  // routine ends.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(loop.IsRunning(id));
  EXPECT_EQ(loop.RoutineCount(), 0u);
}

Routine RecordAfterWait(FrameLoop& loop, double seconds, std::vector<std::int64_t>& frames) {
  co_await Wait(seconds);
  frames.push_back(loop.FrameCount());
}

// The loop looks at its routines only from the earliest time one waits for: a shorter wait
// begun later, a change of time scale and a stopped routine must not make one late.
TEST(FrameLoop, EachWaitEndsOnTimeWhateverTheOthersWaitFor) {
  FrameLoop loop;
  std::vector<std::int64_t> frames;
  loop.Start(RecordAfterWait(loop, 3.0, frames));
  const RoutineId stopped = loop.Start(RecordAfterWait(loop, 0.5, frames));
  loop.RunFrames(6);
  loop.Stop(stopped);
  loop.RunFrames(54);  // 1 s
  loop.Start(RecordAfterWait(loop, 0.5, frames));
  loop.RunFrames(30);
  EXPECT_EQ(frames, std::vector<std::int64_t>{90});
  loop.timeScale = 2;  // the 3 s wait ends 0.75 s of frames (45 at double speed) later
  loop.RunFrames(44);
  EXPECT_EQ(frames.size(), 1u);
  loop.RunFrames(1);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{90, 135}));
}

// Counts its late steps; without one of its own, it only has the default Update.
struct LateCounter : Component {
  using Component::Component;
  void LateUpdate() override { ++steps; }
  int steps = 0;
};

// Components without steps of their own are left out of the frames; the others still run
// in every frame they are enabled, and any of them may go at any time.
TEST(FrameLoop, ComponentsWithoutStepsOfTheirOwnAreLeftOut) {
  FrameLoop loop;
  auto idle = std::make_unique<Component>(loop);
  LateCounter counter(loop);
  loop.RunFrames(2);
  counter.SetEnabled(false);
  loop.RunFrames(3);
  idle.reset();
  counter.SetEnabled(true);
  loop.RunFrames(4);
  EXPECT_EQ(counter.steps, 6);
}

// Waits for `flag` and records the frame and its name: by polling it every frame, or with
// WaitUntil, which must go on in the same frame and order.
Routine PollFor(FrameLoop& loop, const bool& flag, char name, std::vector<std::string>& log) {
  while (!flag) co_await NextFrame();
  log.push_back(std::to_string(loop.FrameCount()) + name);
}
Routine WaitFor(FrameLoop& loop, const bool& flag, char name, std::vector<std::string>& log) {
  co_await WaitUntil([&flag] { return flag; });
  log.push_back(std::to_string(loop.FrameCount()) + name);
}
Routine SetAfter(double seconds, bool& flag) {
  co_await Wait(seconds);
  flag = true;
}
// Sets its flag in its Update (before the routines) or its LateUpdate (after them).
struct FlagSetter : Component {
  FlagSetter(FrameLoop& loop, std::int64_t frame, bool& early, bool& late)
      : Component(loop), frame(frame), early(early), late(late) {}
  void Update() override { early = early || Loop().FrameCount() == frame; }
  void LateUpdate() override { late = late || Loop().FrameCount() == frame; }
  std::int64_t frame;
  bool &early, &late;
};

// A routine waiting until a condition goes on where one that checks it every frame would: in
// the same frame when a component's Update or an earlier routine set it, in the next when a
// later routine or a LateUpdate did, at once when it already holds; and it is not due while
// the condition is false, so an idle window may sleep.
TEST(FrameLoop, WaitUntilGoesOnWhereAPollingRoutineWould) {
  std::vector<std::vector<std::string>> logs;
  for (auto waits : {&PollFor, &WaitFor}) {
    FrameLoop loop;
    bool byEarlier = false, byLater = false, early = false, late = false, already = true;
    std::vector<std::string> log;
    loop.Start(SetAfter(0.05, byEarlier));  // frame 3, before the waiter
    loop.Start(waits(loop, byEarlier, 'a', log));
    loop.Start(waits(loop, byLater, 'b', log));
    loop.Start(SetAfter(0.1, byLater));  // frame 6, after the waiter
    loop.Start(waits(loop, early, 'c', log));
    loop.Start(waits(loop, late, 'd', log));
    loop.Start(waits(loop, already, 'e', log));
    FlagSetter setter(loop, 8, early, late);
    if (waits == &WaitFor) {
      loop.RunFrames(1);
      ASSERT_TRUE(loop.NextDue());
      EXPECT_EQ(*loop.NextDue(), ToMicros(0.05)) << "the first timed wait, nothing sooner";
    }
    loop.RunFrames(10 - loop.FrameCount());
    logs.push_back(log);
  }
  EXPECT_EQ(logs[0], (std::vector<std::string>{"0e", "3a", "7b", "8c", "9d"}));
  EXPECT_EQ(logs[1], logs[0]);
}

// Records the frame and time of each of its steps: timed waits, a next frame, a condition
// that a timed routine makes true.
Routine Paced(FrameLoop& loop, const bool& flag, std::vector<std::string>& log) {
  const auto note = [&](char what) {
    log.push_back(what + std::to_string(loop.FrameCount()) + "@" + std::to_string(loop.TimeMicros()));
  };
  co_await Wait(3.0);
  note('a');
  co_await NextFrame();
  note('b');
  co_await WaitUntil([&flag] { return flag; });
  note('c');
  co_await Wait(0.01);
  note('d');
}
// A component with steps that says whether it is idle.
struct Stepper : Component {
  Stepper(FrameLoop& loop, bool idle) : Component(loop), idle(idle) {}
  void LateUpdate() override {}
  bool Idle() const override { return idle; }
  bool idle;
};

// Frames passed over end where ticking them would: the same frames and times for every
// step of the routines after them. A component that is not idle, a routine due in the next
// frame and the time given as the limit each stop the skip.
TEST(FrameLoop, SkippedIdleFramesEndWhereTickingWould) {
  constexpr double kStep = 1.0 / 60;
  constexpr Micros kNever = INT64_MAX;
  struct Run {
    std::vector<std::string> log;
    std::int64_t skipped = 0;
  };
  const auto play = [&](bool skip, bool idle, Micros before) {
    FrameLoop loop;
    Run run;
    bool flag = false;
    const Micros limit = std::min(before, ToMicros(5.0));  // frame 300
    Stepper stepper(loop, idle);
    loop.Start(Paced(loop, flag, run.log));
    loop.Start(SetAfter(4.0, flag));
    while (loop.FrameCount() < 300) {
      loop.Tick(kStep);
      if (!skip) continue;
      const std::int64_t frames = loop.SkipIdleFrames(kStep, limit);
      if (frames > 0) EXPECT_LT(loop.TimeMicros(), limit) << "at frame " << loop.FrameCount();
      run.skipped += frames;
    }
    run.log.push_back("end" + std::to_string(loop.FrameCount()) + "@" + std::to_string(loop.TimeMicros()));
    return run;
  };
  const Run ticked = play(false, true, kNever);
  EXPECT_EQ(ticked.log, (std::vector<std::string>{"a180@3000060", "b181@3016727", "c241@4016747",
                                                  "d242@4033414", "end300@5000100"}));
  const Run skipped = play(true, true, kNever);
  EXPECT_EQ(skipped.log, ticked.log);
  EXPECT_GT(skipped.skipped, 280);
  EXPECT_EQ(play(true, false, kNever).skipped, 0) << "a component with work to do";
  const Run limited = play(true, true, ToMicros(2.0));
  EXPECT_EQ(limited.log, ticked.log);
  EXPECT_LT(limited.skipped, skipped.skipped);
}

Routine WaitsOnAThrowingCondition() {
  bool asked = false;
  co_await WaitUntil([asked]() mutable -> bool {
    if (asked) throw std::runtime_error("no such chat");
    asked = true;
    return false;
  });
}

Routine ThrowsAfterAWait() {
  co_await NextFrame();
  throw std::length_error("vector::reserve");
}

// A routine that throws leaves its work half done: nothing more of the game may run on it,
// and the failure names the routine for whoever stops the game.
TEST(FrameLoop, AFailedRoutineStopsTheLoopAndIsNamed) {
  const LogCapture log;
  FrameLoop loop;
  int steps = 0;
  loop.Start(ThrowsAfterAWait());
  loop.Start(Forever(steps));  // due in the same frame, after the failing one
  EXPECT_FALSE(loop.Failure());
  loop.RunFrames(1);
  const std::string failure = "the routine ThrowsAfterAWait (platform/frame_loop_test.cpp) failed: vector::reserve";
  EXPECT_EQ(loop.Failure(), failure);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{failure + "; the game stops"});
  loop.RunFrames(5);
  EXPECT_EQ(steps, 1) << "nothing runs after the failure, in that frame or later";
  EXPECT_EQ(loop.FrameCount(), 1);

  // A condition that throws fails as its routine would have.
  FrameLoop other;
  other.Start(WaitsOnAThrowingCondition());
  other.RunFrames(3);
  EXPECT_EQ(other.Failure(),
            "the routine WaitsOnAThrowingCondition (platform/frame_loop_test.cpp) failed: no such chat");
  EXPECT_EQ(other.FrameCount(), 1);
}

}  // namespace
}  // namespace pl
