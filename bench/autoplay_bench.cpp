// A whole headless play-through of a generated story: delivered messages per CPU second, at
// two story lengths to show how the cost grows (every delivery writes the whole record).
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "app/autoplay_command.h"
#include "generated_story.h"
#include "content/story.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"

namespace pl {
namespace {

struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void BM_AutoplayGeneratedStory(benchmark::State& state) {
  Story story = GeneratedStory(static_cast<int>(state.range(0)));
  const Log::Sink previousSink = Log::SetSink([](const LogLine&) {});
  NullBuffer nothing;
  std::ostream out(&nothing);
  AutoplayOptions options;
  options.pick = PickPolicy::Second;
  std::int64_t delivered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MemoryPreferencesStore store;
    FixedClockSystem system;
    state.ResumeTiming();
    // Counting lines: the transcript is the only output.
    struct Counter : std::streambuf {
      std::int64_t lines = 0;
      int overflow(int c) override {
        if (c == '\n') ++lines;
        return c;
      }
    } counter;
    std::ostream counted(&counter);
    const int exit = RunAutoplay(story, store, system, options, counted, out);
    if (exit != kAutoplayDone) state.SkipWithError("the generated story did not finish");
    delivered = counter.lines - 1;  // without COMING SOON
  }
  state.counters["messages"] = static_cast<double>(delivered);
  state.counters["messages_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(delivered * state.iterations()), benchmark::Counter::kIsRate);
  Log::SetSink(previousSink);
}
// 1,250 nodes per contact give about 11,000 messages; 2,500 about 22,000.
BENCHMARK(BM_AutoplayGeneratedStory)->Arg(1250)->Arg(2500)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace pl
