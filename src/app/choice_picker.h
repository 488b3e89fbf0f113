// ChoicePicker: answers for the player by a fixed policy (headless play: autoplay and
// screenshots).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "content/records.h"

namespace pl {

enum class PickPolicy { First, Second, Last, Random };

// "first", "second", "last" or "random".
std::optional<PickPolicy> ParsePickPolicy(std::string_view text);

class ChoicePicker {
 public:
  explicit ChoicePicker(PickPolicy policy, std::uint32_t seed = 0) : policy_(policy), rng_(seed) {}

  // One of `choices`, which must not be empty. Second falls back to the first when there is
  // only one; Random draws from the seeded generator, so a run repeats exactly.
  const DSDialogueChoiceData& Pick(const std::vector<DSDialogueChoiceData>& choices);
  // The position of the pick among `count` options (count > 0), by the same rule.
  std::size_t PickIndex(std::size_t count);

 private:
  PickPolicy policy_;
  std::mt19937 rng_;
};

}  // namespace pl
