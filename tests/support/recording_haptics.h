// A haptics facility that lists every call, so tests see each vibration.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/haptics.h"

namespace pl::testing {

class RecordingHaptics : public Haptics {
 public:
  void Initialize() override { ++initialized; }
  void Pulse(int milliseconds) override { calls.push_back("pulse " + std::to_string(milliseconds)); }
  void Pattern(std::span<const int> durations, int repeat) override {
    std::string call = "pattern";
    for (int d : durations) call += " " + std::to_string(d);
    calls.push_back(call + " repeat " + std::to_string(repeat));
  }
  int initialized = 0;
  std::vector<std::string> calls;
};

}  // namespace pl::testing
