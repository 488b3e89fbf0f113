// Coverage of a generated 10,000-node story (four contacts of 2,500 nodes) in 64 runs, in
// worker processes as the command runs them: wall time for the whole measurement.
#include <benchmark/benchmark.h>

#include "app/coverage_command.h"
#include "generated_story.h"
#include "platform/core/log.h"

#include <algorithm>

namespace pl {
namespace {

void BM_Coverage10000Nodes64Runs(benchmark::State& state) {
  Story story = GeneratedStory(2500);
  const Log::Sink previousSink = Log::SetSink([](const LogLine&) {});
  CoverageOptions options;
  options.runs = 64;
  std::int64_t reached = 0;
  for (auto _ : state) {
    const CoverageResult result = MeasureCoverage(story, options);
    if (!result.failures.empty()) state.SkipWithError(result.failures.front().c_str());
    reached = std::count_if(result.nodeRuns.begin(), result.nodeRuns.end(), [](std::int64_t n) { return n > 0; });
  }
  state.counters["nodes"] = 10000;
  state.counters["nodes_reached"] = static_cast<double>(reached);
  Log::SetSink(previousSink);
}
BENCHMARK(BM_Coverage10000Nodes64Runs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace pl
