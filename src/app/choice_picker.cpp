// ChoicePicker: the policies.
#include "app/choice_picker.h"

namespace pl {

std::optional<PickPolicy> ParsePickPolicy(std::string_view text) {
  if (text == "first") return PickPolicy::First;
  if (text == "second") return PickPolicy::Second;
  if (text == "last") return PickPolicy::Last;
  if (text == "random") return PickPolicy::Random;
  return std::nullopt;
}

const DSDialogueChoiceData& ChoicePicker::Pick(const std::vector<DSDialogueChoiceData>& choices) {
  const std::size_t count = choices.size();
  switch (policy_) {
    case PickPolicy::First: return choices.front();
    case PickPolicy::Second: return choices[count >= 2 ? 1 : 0];
    case PickPolicy::Last: return choices.back();
    case PickPolicy::Random: return choices[rng_() % count];
  }
  return choices.front();
}

}  // namespace pl
