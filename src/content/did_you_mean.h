// Suggestions for a misspelt name: the known name an author most likely meant, for the
// messages of the story readers ("unknown key "defualt"; did you mean "default"?").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The candidate nearest to `written`, when it is near enough to be a slip of the keyboard:
// its letters, case aside, differ by one edit (a letter added, dropped, changed, or two
// neighbours swapped), or by one per four letters of the longer name up to two. Of equally
// near candidates the first wins; none when nothing is near.
std::optional<std::string_view> NearestName(std::string_view written, const std::vector<std::string_view>& candidates);

// "; did you mean "NAME"?" for the nearest candidate, to end a message with, or empty when
// none is near.
std::string DidYouMean(std::string_view written, const std::vector<std::string_view>& candidates);

}  // namespace pl
