// Word wrapping: where lines break, and that a long word costs work linear in its length.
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

TEST(TextLayout, BreaksBetweenWordsAndInsideWordsWiderThanTheLine) {
  ApproximateTextEngine engine;
  const TextStyle style;  // 12 units a character: a width of 60 holds five
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", {"one", "two", "three"}},
      {"abcdefghijkl mn", {"abcde", "fghij", "kl mn"}},
      {"ab abcdefghijkl", {"ab", "abcde", "fghij", "kl"}},
      {"абвгдеёжз", {"абвгд", "еёжз"}},  // two bytes a character: never split inside one
      {"a\nbb", {"a", "bb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(engine.Layout(c.text, style, 60.f)), c.lines);
  }
  // A line narrower than one character still takes a character a line.
  EXPECT_EQ(Lines(engine.Layout("abc", style, 5.f)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLayout, ALongWordCostsMeasurementsLinearInItsLength) {
  const TextStyle style;
  for (const std::size_t length : {10'000u, 100'000u}) {
    CountingEngine engine;
    const TextLayout layout = engine.Layout(std::string(length, 'x'), style, 300.f);
    ASSERT_EQ(layout.lines.size(), (length + 24) / 25);
    // Each line of 25 characters is measured a handful of times at under twice its length;
    // breaking it one character at a time from the whole remaining word was quadratic.
    EXPECT_LT(engine.measured, 20 * length) << length;
  }
}

}  // namespace
}  // namespace pl
