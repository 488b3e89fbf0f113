// Nearest names by edit distance with swaps of neighbours (optimal string alignment).
#include "content/did_you_mean.h"

#include <algorithm>
#include <cctype>

namespace pl {
namespace {

// Finds the known name closest to a misspelt one and phrases it as a hint. DidYouMean asks
// NearestName, which measures each candidate with Distance and keeps the closest within a small
// limit. Letters are compared through Lower, so case costs nothing; its cast to unsigned char is
// needed because std::tolower is undefined for negative values. Comparison goes byte by byte, so a
// letter that takes two bytes in UTF-8 can count as two edits.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// After row i is filled, row[j] is the least number of edits that turn the first i bytes of `a`
// into the first j of `b`. Time grows with n times m, but memory only with m.
std::size_t Distance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  // Three rows: the one before last (for swaps), the last, and the one being filled.
  std::vector<std::size_t> before(m + 1), last(m + 1), row(m + 1);
  // Turning nothing into j bytes takes j insertions. With `a` empty the main loop is skipped and
  // this row already holds the answer, m.
  for (std::size_t j = 0; j <= m; ++j) last[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
      // The three costs are dropping a byte of `a`, inserting one of `b`, and replacing one by the
      // other, which is free when they match.
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
      // Two neighbours in swapped order cost 1 instead of two replacements: for "ab" and "ba", i =
      // j = 2 gives before[0] + 1 = 1. The tests on i and j come first because the rest looks two
      // places back.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // Rotates the rows without copying: `before` takes the last row, `last` the one just filled,
    // and `row` the oldest, which is overwritten next. The order of the two swaps matters.
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[m];
}

}  // namespace

// The result is a view of the candidate's own characters, so it is valid only as long as they are.
// On a tie the earlier candidate wins.
std::optional<std::string_view> NearestName(std::string_view written, const std::vector<std::string_view>& candidates) {
  std::optional<std::string_view> nearest;
  std::size_t best = 0;
  for (const std::string_view candidate : candidates) {
    // Skips only an exact match. A name that differs just in case has distance 0 and is still
    // offered.
    if (candidate == written) continue;
    // A quarter of the longer length, at most 2; the limit below raises 0 to 1. So names of up to
    // 7 bytes allow one edit and longer ones two.
    const std::size_t allowed = std::min<std::size_t>(2, std::max(written.size(), candidate.size()) / 4);
    const std::size_t distance = Distance(written, candidate);
    // `best` means nothing until a candidate is kept, hence the test of `nearest`: comparing with
    // its initial 0 would reject every candidate.
    if (distance > std::max<std::size_t>(allowed, 1) || (nearest && distance >= best)) continue;
    nearest = candidate;
    best = distance;
  }
  return nearest;
}

// Gives an empty string when nothing is close enough, so the result can be appended to a message
// without a test; the leading "; " continues that message.
std::string DidYouMean(std::string_view written, const std::vector<std::string_view>& candidates) {
  const std::optional<std::string_view> nearest = NearestName(written, candidates);
  return nearest ? "; did you mean \"" + std::string(*nearest) + "\"?" : std::string();
}

}  // namespace pl
