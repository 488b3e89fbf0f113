// Word wrapping: where lines break, how a word wider than the line is cut or broken (after its
// hyphens first), and that a long word costs work linear in its length.
#include "platform/ui/text_engine.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

// The approximate metrics (12 units a character at size 24), counting what it measures.
class CountingEngine : public ApproximateTextEngine {
 public:
  float MeasureWidth(std::string_view line, const TextStyle& style) override {
    measured += line.size();
    return ApproximateTextEngine::MeasureWidth(line, style);
  }
  std::size_t measured = 0;
};

std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) lines.push_back(line.text);
  return lines;
}

TEST(TextLayout, BreaksBetweenWordsAndCutsOrBreaksWordsWiderThanTheLine) {
  ApproximateTextEngine engine;
  const TextStyle style;  // 12 units a character: a width of 60 holds five
  const struct {
    std::string text;
    TextFit fit;
    std::vector<std::string> lines;
    bool cut, broken;
  } cases[] = {
      {"one two three", TextFit::Wrap, {"one", "two", "three"}, false, false},
      {"abcdefghijkl mn", TextFit::Wrap, {"abcd…", "mn"}, true, false},
      {"ab abcdefghijkl", TextFit::Wrap, {"ab", "abcd…"}, true, false},
      {"абвгдеёжз", TextFit::Wrap, {"абвг…"}, true, false},  // two bytes a character: never split inside one
      {"a\nbb", TextFit::Wrap, {"a", "bb"}, false, false},
      {"abcdefghijkl mn", TextFit::WrapBreakingLongWords, {"abcde", "fghij", "kl mn"}, false, true},
      {"ab abcdefghijkl", TextFit::WrapBreakingLongWords, {"ab", "abcde", "fghij", "kl"}, false, true},
      {"абвгдеёжз", TextFit::WrapBreakingLongWords, {"абвгд", "еёжз"}, false, true},
      {"one two three\nab", TextFit::Lines, {"one…", "ab"}, true, false},
      // A compound too wide for a line breaks after its hyphens, not inside a part.
      {"abc-defg-hi xy", TextFit::WrapBreakingLongWords, {"abc-", "defg-", "hi xy"}, false, false},
      {"ab-cdefghijk", TextFit::Wrap, {"ab-", "cdef…"}, true, false},
      {"-abcdefg", TextFit::WrapBreakingLongWords, {"-abcd", "efg"}, false, true},  // a leading one is no break
      {"ab-cd ef", TextFit::Wrap, {"ab-cd", "ef"}, false, false},  // one that fits stays whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = engine.Layout(c.text, style, 60.f, c.fit);
    EXPECT_EQ(Lines(layout), c.lines);
    EXPECT_EQ(layout.cut, c.cut);
    EXPECT_EQ(layout.brokenWord, c.broken);
  }
  // A line narrower than one character still takes a character a line.
  EXPECT_EQ(Lines(engine.Layout("abc", style, 5.f, TextFit::WrapBreakingLongWords)),
            (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLayout, ALongWordCostsMeasurementsLinearInItsLength) {
  const TextStyle style;
  for (const std::size_t length : {10'000u, 100'000u}) {
    CountingEngine engine;
    const TextLayout layout = engine.Layout(std::string(length, 'x'), style, 300.f, TextFit::WrapBreakingLongWords);
    ASSERT_EQ(layout.lines.size(), (length + 24) / 25);
    // Each line of 25 characters is measured a handful of times at under twice its length;
    // breaking it one character at a time from the whole remaining word was quadratic.
    EXPECT_LT(engine.measured, 20 * length) << length;
    CountingEngine cutting;
    EXPECT_EQ(cutting.Layout(std::string(length, 'x'), style, 300.f).lines.size(), 1u);
    EXPECT_LT(cutting.measured, 20 * length) << length;
  }
}

}  // namespace
}  // namespace pl
