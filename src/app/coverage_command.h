// `pocketline coverage DIR [--runs N] [--seed S] [--html FILE]`: plays a story headless many
// times with the autoplay player and reports which nodes and replies the runs reached.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/choice_picker.h"
#include "content/story.h"

namespace pl {

struct CoverageOptions {
  int runs = 16;
  std::uint32_t seed = 0;
  int workers = 0;  // processes at once; 0: one per core
};

// The pick of run `index`: first, second and last for the first three, then random with
// seeds counted up from `seed`.
struct CoverageRun {
  PickPolicy pick;
  std::uint32_t seed;
  std::string Describe() const;
};
CoverageRun CoverageRunAt(int index, std::uint32_t seed);

// Every ungrouped node, every reply of a MultipleChoice node and every option of a live
// stream, in story order, with how many runs reached it (replies and options: how often
// they were picked).
struct CoverageResult {
  struct LiveOption {
    const VideoFrames* live;
    const VideoChoice* option;
  };
  std::vector<const DSDialogueSO*> nodes;
  std::vector<std::int64_t> nodeRuns;
  std::vector<const DSDialogueChoiceData*> replies;
  std::vector<std::int64_t> replyPicks;
  std::vector<LiveOption> liveOptions;
  std::vector<std::int64_t> liveOptionPicks;
  // "Leo waits at leo_main/leo_wait until ..." with the runs that ended so.
  std::vector<std::pair<std::string, std::vector<int>>> waits;
  // Runs that did not reach the end: "run 4 (random, seed 1): ..." .
  std::vector<std::string> failures;
};

// Plays the runs in child processes (the game's single instances are per process), so the
// story must not be changed meanwhile.
CoverageResult MeasureCoverage(Story& story, const CoverageOptions& options);

int RunCoverageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCoverageCommand(const std::vector<std::string>& args);

}  // namespace pl
