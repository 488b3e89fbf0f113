// The frame loop: components, routine scheduling and end-of-frame work.
#include "platform/core/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace pl {

namespace {

// "the routine NAME failed: WHAT", for the exception being handled.
std::string FailureOf(const std::string& routine) {
  std::string failure = "the routine " + routine + " failed";
  try {
    throw;
  } catch (const std::exception& e) {
    failure += std::string(": ") + e.what();
  } catch (...) {
  }
  return failure;
}

}  // namespace

// Drives a game frame by frame: Tick advances the clock, then runs components, due routines,
// queued actions and the draw signal in turn. Start takes a coroutine out of its Routine and files
// it under an id; from then on the loop owns the frame and Resume or Stop frees it. A waiting
// routine calls back into Schedule, which records when Tick may resume it. Components add
// themselves on construction and withdraw, with their routines, on destruction.
Micros ToMicros(double seconds) { return static_cast<Micros>(std::llround(seconds * 1e6)); }

std::string Routine::promise_type::Name() const {
  // The path as the build gave it, from the source folder on.
  std::string_view path = file;
  for (const std::string_view top : {"/src/", "/tests/", "/bench/"})
    if (const std::size_t at = path.rfind(top); at != std::string_view::npos) {
      path.remove_prefix(at + top.size());
      break;
    }
  return std::string(function) + " (" + std::string(path) + ")";
}

void Routine::promise_type::unhandled_exception() {
  std::string failure = FailureOf(Name());
  if (loop)
    loop->Fail(std::move(failure));
  else
    Log::Error(failure + "; the game stops");
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  // After FrameLoop::Start has released the handle this does nothing; only a routine that was
  // never started is freed here.
  if (handle_) handle_.destroy();
}

// The promise's loop and id are set by Start(), so a wait works only in a routine started through
// a loop.
void WaitAwaiter::await_suspend(Routine::Handle handle) const {
  handle.promise().loop->Schedule(handle.promise().id, duration);
}

void UntilAwaiter::await_suspend(Routine::Handle handle) {
  handle.promise().loop->ScheduleUntil(handle.promise().id, std::move(ready));
}

WaitAwaiter Wait(double seconds) { return WaitAwaiter{std::max<Micros>(0, ToMicros(seconds))}; }
WaitAwaiter NextFrame() { return WaitAwaiter{-1}; }
UntilAwaiter WaitUntil(std::function<bool()> ready) { return UntilAwaiter{std::move(ready)}; }

FrameLoop::~FrameLoop() {
  for (auto& [id, entry] : routines_) entry.handle.destroy();
}

void FrameLoop::Tick(double dt) {
  if (failure_) return;
  frameTime_ = StepOf(dt);
  time_ += frameTime_;
  ++frame_;

  RunComponents(false);

  // Taken from the member for the frame (a routine may tick a loop of its own).
  std::vector<RoutineId> due = std::move(due_);
  due.clear();
  // Most frames of a waiting story resume nothing: the routines are only looked at from the
  // earliest time one of them waits for.
  if (time_ >= wakeAt_) {
    wakeAt_ = INT64_MAX;
    for (const auto& [id, entry] : routines_) {
      if (frame_ >= entry.notBeforeFrame && time_ >= entry.due) due.push_back(id);
      else wakeAt_ = std::min(wakeAt_, entry.due);
    }
  }
  for (RoutineId id : due) {
    auto it = routines_.find(id);
    // An earlier routine of this frame may have stopped or rescheduled this one.
    if (it == routines_.end() || frame_ < it->second.notBeforeFrame || time_ < it->second.due)
      continue;
    if (it->second.until && !Ready(it->second)) {
      if (failure_) return;
      wakeAt_ = 0;  // asked again next frame
      continue;
    }
    Resume(id);
    if (failure_) return;
  }
  due_ = std::move(due);

  RunComponents(true);

  while (!endOfFrame_.empty()) {
    auto actions = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& action : actions) action();
  }
  OnDraw.Emit();
}

Micros FrameLoop::StepOf(double dt) {
  if (dt != lastDt_ || timeScale != lastTimeScale_) {
    lastDt_ = dt;
    lastTimeScale_ = timeScale;
    lastFrameTime_ = ToMicros(std::max(0.0, dt) * timeScale);
  }
  return lastFrameTime_;
}

std::int64_t FrameLoop::SkipIdleFrames(double dt, Micros before) {
  if (failure_ || !endOfFrame_.empty() || OnDraw.HandlerCount() != 0) return 0;
  for (const Component* component : components_)
    if (component && (component->updates_ || component->lateUpdates_) && component->IsActive() &&
        !component->Idle())
      return 0;
  // A false condition stays false while nothing happens, so only the timed waits end the run
  // of idle frames.
  Micros due = before;
  for (const auto& [id, entry] : routines_) {
    if (entry.cancelled || entry.due == INT64_MAX) continue;
    if (entry.until) {
      if (MayGoOn(entry)) return 0;  // goes on in the next frame (or fails there)
      continue;
    }
    due = std::min(due, entry.due);
  }
  const Micros step = StepOf(dt);
  if (step <= 0 || due <= time_) return 0;
  const std::int64_t frames = (due - time_ - 1) / step;  // each frame's time stays below `due`
  frame_ += frames;
  time_ += frames * step;
  if (frames > 0) frameTime_ = step;
  return frames;
}

void FrameLoop::RunFor(double seconds, double step) {
  const Micros end = ToMicros(seconds);
  const Micros stepMicros = std::max<Micros>(1, ToMicros(step));
  // The half step absorbs rounding: for 1 s at 1/60 s, stepMicros is 16667, and after 60 ticks
  // 1000020 + 8333 is past the end, so exactly 60 run.
  for (Micros passed = 0; passed + stepMicros / 2 < end; passed += stepMicros) Tick(step);
}

void FrameLoop::RunFrames(int frames, double step) {
  for (int i = 0; i < frames; ++i) Tick(step);
}

// Returns 0 for an empty routine. The first step runs before this returns, so the id may already
// belong to a finished routine.
RoutineId FrameLoop::Start(Routine routine, Component* owner) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  const RoutineId id = ++lastId_;
  handle.promise().loop = this;
  handle.promise().id = id;
  routines_[id] = Entry{handle, owner, 0, 0, false, false};
  Resume(id);
  return id;
}

void FrameLoop::Resume(RoutineId id) {
  Entry& entry = routines_.at(id);
  Routine::Handle handle = entry.handle;
  // Until the routine waits again it counts as due never; Schedule() sets the next wait.
  entry.due = INT64_MAX;
  entry.until = nullptr;
  entry.resumed = true;
  handle.resume();
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  it->second.resumed = false;
  if (handle.done() || it->second.cancelled) {
    routines_.erase(it);
    handle.destroy();
  }
}

void FrameLoop::Schedule(RoutineId id, Micros duration) {
  Entry& entry = routines_.at(id);
  entry.notBeforeFrame = frame_ + 1;
  entry.due = duration < 0 ? 0 : time_ + duration;
  wakeAt_ = std::min(wakeAt_, entry.due);
}

void FrameLoop::ScheduleUntil(RoutineId id, std::function<bool()> ready) {
  Schedule(id, -1);  // looked at from the next frame on, like a routine waiting for it
  routines_.at(id).until = std::move(ready);
}

bool FrameLoop::Ready(const Entry& entry) {
  try {
    return entry.until();
  } catch (...) {
    Fail(FailureOf(entry.handle.promise().Name()));
    return false;
  }
}

bool FrameLoop::MayGoOn(const Entry& entry) {
  try {
    return entry.until();
  } catch (...) {
    return true;  // the next frame asks again and reports it
  }
}

void FrameLoop::Fail(std::string failure) {
  Log::Error(failure + "; the game stops");
  if (!failure_) failure_ = std::move(failure);
}

void FrameLoop::Stop(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second.resumed || it->second.cancelled) {
    // A routine cannot free the frame it runs in, nor one whose step started the routine
    // that runs: Resume() frees it when it suspends.
    it->second.cancelled = true;
    it->second.due = INT64_MAX;
    return;
  }
  Routine::Handle handle = it->second.handle;
  routines_.erase(it);
  handle.destroy();
}

// Ids are gathered before stopping because Stop() may erase from the map being walked. A null
// owner matches the routines started without one.
void FrameLoop::StopAll(const Component* owner) {
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : routines_)
    if (entry.owner == owner) ids.push_back(id);
  for (RoutineId id : ids) Stop(id);
}

std::optional<Micros> FrameLoop::NextDue() const {
  std::optional<Micros> next;
  for (const auto& [id, entry] : routines_) {
    if (entry.cancelled || entry.due == INT64_MAX) continue;
    if (entry.until && !MayGoOn(entry)) continue;
    const Micros due = std::max(entry.due, time_);
    if (!next || due < *next) next = due;
  }
  return next;
}

void FrameLoop::Register(Component* component) { components_.push_back(component); }

// The slot is nulled and not erased, so that a pass in progress keeps its indexes; RunComponents()
// removes it once its loop is over.
void FrameLoop::Unregister(Component* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) {
    *it = nullptr;
    componentsDirty_ = true;
  }
}

void FrameLoop::RunComponents(bool late) {
  // Components added during the pass wait for the next frame.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (!component) continue;
    if (!component->updates_ && !component->lateUpdates_) {  // nothing to do in any frame
      components_[i] = nullptr;
      componentsDirty_ = true;
      continue;
    }
    if (!(late ? component->lateUpdates_ : component->updates_) || !component->IsActive()) continue;
    if (late)
      component->LateUpdate();
    else
      component->Update();
  }
  if (componentsDirty_) {
    std::erase(components_, nullptr);
    componentsDirty_ = false;
  }
}

Component::Component(FrameLoop& loop) : loop_(loop) { loop_.Register(this); }

Component::~Component() {
  // A routine of this component whose step is on the stack is only marked cancelled, and runs on
  // until it next suspends.
  loop_.StopAll(this);
  loop_.Unregister(this);
}

}  // namespace pl
