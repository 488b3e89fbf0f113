// The frame loop, components and timed routines (C++20 coroutines).
//
// Sections: Routine (the coroutine type and its two waits) · FrameLoop · Component.
//
// One Tick(dt) does, in order: advance the frame counter and the scaled app time; Update()
// every enabled component; resume every routine whose wait is over; LateUpdate() every
// enabled component; run the end-of-frame actions (deferred destroys); emit OnDraw.
// Time is kept in whole microseconds, so 180 steps of 1/60 s reach 3 s exactly on time.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/signal.h"

namespace pl {

using Micros = std::int64_t;
using RoutineId = std::uint64_t;

class FrameLoop;
class Component;

Micros ToMicros(double seconds);

// A timed routine: a coroutine that says `co_await Wait(3.0)`, `co_await NextFrame()` or
// `co_await WaitUntil(ready)`.
// It does nothing until handed to FrameLoop::Start or Component::StartRoutine, which runs it
// at once up to its first wait. Pass what a routine keeps by value: references into the
// caller's frame dangle after the first wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    // Where the routine is written, which a failure names: the compiler fills it in at the
    // routine's definition. (A routine's own arguments never match the tag, so they never
    // land here.)
    struct Where {};
    explicit promise_type(Where = {}, const char* function = __builtin_FUNCTION(),
                          const char* file = __builtin_FILE())
        : function(function), file(file) {}
    // "StartUp (progress/game_state.cpp)"
    std::string Name() const;

    FrameLoop* loop = nullptr;
    RoutineId id = 0;
    const char* function;
    const char* file;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class FrameLoop;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

struct WaitAwaiter {
  Micros duration;  // < 0: the next frame, whatever the time
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> ready;
  bool await_ready() const { return ready(); }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};

// Resume in the first frame, after this one, whose app time is at least now + seconds.
WaitAwaiter Wait(double seconds);
// Resume in the next frame.
WaitAwaiter NextFrame();
// Go on at once when `ready()` holds; else resume in the first later frame in which it holds
// when the routine's turn comes. That is the frame, and the place among the routines, where
// `while (!ready()) co_await NextFrame();` would go on, so a headless run keeps its timings;
// but the routine is not due while `ready()` is false, so a window may sleep until input or a
// timed wait. `ready` changes nothing; what it reads may only change in a frame (input, a
// routine, a component's step).
UntilAwaiter WaitUntil(std::function<bool()> ready);

class FrameLoop {
 public:
  FrameLoop() = default;
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // One frame of dt unscaled seconds.
  void Tick(double dt);
  // Ticks at a fixed step until `seconds` of unscaled time have passed (tests, headless play).
  void RunFor(double seconds, double step = 1.0 / 60.0);
  void RunFrames(int frames, double step = 1.0 / 60.0);

  double Time() const { return static_cast<double>(time_) / 1e6; }
  Micros TimeMicros() const { return time_; }
  double FrameTime() const { return static_cast<double>(frameTime_) / 1e6; }
  Micros FrameTimeMicros() const { return frameTime_; }
  std::int64_t FrameCount() const { return frame_; }
  double timeScale = 1.0;

  // Routines. The owner, when given, stops the routine when it is destroyed.
  RoutineId Start(Routine routine, Component* owner = nullptr);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const { return routines_.count(id) != 0; }
  std::size_t RoutineCount() const { return routines_.size(); }
  // The earliest app time at which a routine is due; absent when none waits on time. A
  // routine waiting for the next frame counts as due now, one waiting until a condition
  // only while the condition holds.
  std::optional<Micros> NextDue() const;
  // For a headless run at a fixed step: passes at once over the frames of `dt` ahead that
  // would resume no routine and in which every active component with a step of its own is
  // Idle(), stopping before the first frame whose app time reaches `before`. Such frames
  // change nothing, so the clock and the frame counter end where ticking them would have
  // left them and every later frame is the same. Returns the number of frames passed over.
  std::int64_t SkipIdleFrames(double dt, Micros before);

  void AtEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }
  Signal<> OnDraw;

  // A routine that throws leaves what it was building half-built, so the loop stops at once:
  // the rest of that frame and every later Tick do nothing. Failure() then says which routine
  // failed and why ("the routine StartUp (progress/game_state.cpp) failed: vector::reserve"),
  // and whoever runs the loop ends the game with it.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  friend class Component;
  friend struct WaitAwaiter;
  friend struct UntilAwaiter;
  friend struct Routine::promise_type;
  struct Entry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    Micros due = 0;
    std::int64_t notBeforeFrame = 0;
    bool cancelled = false;
    bool resumed = false;  // its step is on the stack: it may have started the one running
    std::function<bool()> until;  // set while it waits until a condition
  };
  // The scaled step of a frame of dt unscaled seconds.
  Micros StepOf(double dt);
  void Schedule(RoutineId id, Micros duration);
  void ScheduleUntil(RoutineId id, std::function<bool()> ready);
  // Whether a routine waiting until a condition may go on; a condition that throws stops
  // the loop as the routine would have.
  bool Ready(const Entry& entry);
  // The same asked without stopping anything: a condition that throws may go on, and its
  // frame reports it.
  static bool MayGoOn(const Entry& entry);
  void Fail(std::string failure);
  void Resume(RoutineId id);
  void Register(Component* component);
  void Unregister(Component* component);
  void RunComponents(bool late);

  Micros time_ = 0;
  Micros frameTime_ = 0;
  std::int64_t frame_ = 0;
  RoutineId lastId_ = 0;
  std::map<RoutineId, Entry> routines_;
  // No routine is due before this app time (one may be due later than it says).
  Micros wakeAt_ = 0;
  std::vector<Component*> components_;
  bool componentsDirty_ = false;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<RoutineId> due_;  // the routines due in this frame, kept for its room
  // The last frame's step, unscaled and scaled: a run at a fixed step rounds it once.
  double lastDt_ = -1, lastTimeScale_ = 0;
  Micros lastFrameTime_ = 0;
  std::optional<std::string> failure_;
};

// Something the frame loop updates. Components on views (platform/ui) are active only while
// their view is effectively shown; plain components while they are enabled.
class Component {
 public:
  explicit Component(FrameLoop& loop);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The steps of each frame. The defaults do nothing, and their first call tells the loop
  // that this component has no such step, so it is passed over from then on: a screen holds
  // hundreds of views and few of them update, while a headless run ticks ~140 frames a
  // message.
  virtual void Update() { updates_ = false; }
  virtual void LateUpdate() { lateUpdates_ = false; }
  virtual bool IsActive() const { return enabled_; }
  // Whether the steps would change nothing in a frame in which nothing else happens (no
  // routine resumes, no input), now and in every such frame after it: a headless clock may
  // then pass over those frames (FrameLoop::SkipIdleFrames). A component answering yes keeps
  // every later step the same whether or not the idle frames ran.
  virtual bool Idle() const { return false; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Routines of a component keep running while it is inactive; each checks IsActive() where
  // it must end, and all of them end when the component is destroyed.
  RoutineId StartRoutine(Routine routine) { return loop_.Start(std::move(routine), this); }
  void StopRoutine(RoutineId id) { loop_.Stop(id); }
  void StopAllRoutines() { loop_.StopAll(this); }

  FrameLoop& Loop() const { return loop_; }
  double Time() const { return loop_.Time(); }

 private:
  friend class FrameLoop;
  FrameLoop& loop_;
  bool enabled_ = true;
  bool updates_ = true;      // false once the default Update ran
  bool lateUpdates_ = true;  // false once the default LateUpdate ran
};

}  // namespace pl
