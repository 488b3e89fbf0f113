// One frame of the loop in which nothing happens, the frame a headless clock ticks ~150 times
// a message: with the routines a waiting conversation holds (each on a timed wait, or one
// waiting until a condition that stays false) and a component with a step of its own.
#include <benchmark/benchmark.h>

#include "platform/core/frame_loop.h"

namespace pl {
namespace {

Routine WaitsLong() { co_await Wait(1e9); }
Routine WaitsUntil(const bool& flag) {
  co_await WaitUntil([&flag] { return flag; });
}

struct Stepper : Component {
  using Component::Component;
  void LateUpdate() override { benchmark::DoNotOptimize(this); }
};

// range(0): routines on timed waits; range(1): routines waiting until a false condition.
void BM_IdleFrame(benchmark::State& state) {
  FrameLoop loop;
  Stepper stepper(loop);
  const bool never = false;
  for (int i = 0; i < state.range(0); ++i) loop.Start(WaitsLong());
  for (int i = 0; i < state.range(1); ++i) loop.Start(WaitsUntil(never));
  for (auto _ : state) loop.Tick(1.0 / 60);
}
BENCHMARK(BM_IdleFrame)->Args({3, 0})->Args({3, 1})->Args({3, 3});

}  // namespace
}  // namespace pl
