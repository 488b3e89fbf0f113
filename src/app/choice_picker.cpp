// ChoicePicker: the policies.
#include "app/choice_picker.h"

namespace pl {

// The match is exact, so "First" gives nullopt, which PickInto turns into its error text.
std::optional<PickPolicy> ParsePickPolicy(std::string_view text) {
  if (text == "first") return PickPolicy::First;
  if (text == "second") return PickPolicy::Second;
  if (text == "last") return PickPolicy::Last;
  if (text == "random") return PickPolicy::Random;
  return std::nullopt;
}

const DSDialogueChoiceData& ChoicePicker::Pick(const std::vector<DSDialogueChoiceData>& choices) {
  return choices[PickIndex(choices.size())];
}

std::size_t ChoicePicker::PickIndex(std::size_t count) {
  switch (policy_) {
    case PickPolicy::First: return 0;
    case PickPolicy::Second: return count >= 2 ? 1 : 0;
    case PickPolicy::Last: return count - 1;
    // The remainder keeps the draw in range: 17 with 5 options picks index 2. Each draw advances
    // the generator, so the order of calls matters too.
    case PickPolicy::Random: return rng_() % count;
  }
  return 0;
}

}  // namespace pl
