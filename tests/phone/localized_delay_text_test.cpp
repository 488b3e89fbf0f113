// Time-skip texts: the row chosen per delay and the Russian number agreement.
#include "phone/localized_delay_text.h"

#include <gtest/gtest.h>

#include "support/test_names.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

struct DelayCase {
  Language language;
  int hours;
  int minutes;
  NextDayTime nextDay;
  std::string expected;
};

std::string DelayCaseName(const ::testing::TestParamInfo<DelayCase>& info) {
  const DelayCase& c = info.param;
  return testing::TestNameOf(std::string(LanguageName(c.language)) + " " + std::to_string(c.hours) + "h" +
                             std::to_string(c.minutes) + "m NextDay" + std::to_string(static_cast<int>(c.nextDay)));
}

class LocalizedDelayTextTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(LocalizedDelayTextTest, ChoosesAndMendsTheText) {
  const DelayCase& c = GetParam();
  AttachmentDelay delay;
  delay.Hours = c.hours;
  delay.Minutes = c.minutes;
  delay.NextDay = c.nextDay;
  InterfaceTexts texts;
  testing::TinyStory().ui.ApplyTo(texts);
  const auto groups = DelayTextGroups::From(texts);
  EXPECT_EQ(LocalizedDelayText(delay, c.language, groups), c.expected);
}

constexpr auto En = Language::English;
constexpr auto Ru = Language::Russian;
constexpr auto None = NextDayTime::None;

INSTANTIATE_TEST_SUITE_P(
    Rows, LocalizedDelayTextTest,
    ::testing::Values(
        // The next-day kinds win over any span.
        DelayCase{En, 5, 30, NextDayTime::NextEvening, "The next evening"},
        DelayCase{En, 0, 0, NextDayTime::NextDay, "The next day"},
        DelayCase{En, 8, 0, NextDayTime::NextMorning, "Next morning"},
        DelayCase{En, 3, 0, None, "3 hours later"},
        // Minutes play no part once there is an hour.
        DelayCase{En, 1, 30, None, "An hour later"},
        DelayCase{En, 0, 45, None, "45 minutes later"},
        // A negative hour count is below one and falls through to the minutes.
        DelayCase{En, -2, 5, None, "5 minutes later"},
        DelayCase{En, 0, 1, None, "A minute later"},
        DelayCase{En, 0, 0, None, "Some time later"},
        DelayCase{Language::German, 2, 0, None, "2 Stunden später"},
        DelayCase{Language::French, 0, 0, NextDayTime::NextDay, "Le lendemain"},
        DelayCase{Language::Spanish, 1, 0, None, "Una hora después"},
        DelayCase{Language::Portuguese, 0, 10, None, "10 minutos depois"}),
    DelayCaseName);

INSTANTIATE_TEST_SUITE_P(
    Russian, LocalizedDelayTextTest,
    ::testing::Values(
        DelayCase{Ru, 2, 0, None, "Два часа спустя"},
        DelayCase{Ru, 3, 0, None, "Три часа спустя"},
        DelayCase{Ru, 4, 0, None, "4 часа спустя"},
        DelayCase{Ru, 5, 0, None, "5 часов спустя"},
        // The first three rows need nine hours or less.
        DelayCase{Ru, 12, 0, None, "12 часов спустя"},
        DelayCase{Ru, 14, 0, None, "14 часов спустя"},
        DelayCase{Ru, 21, 0, None, "21 час спустя"},
        DelayCase{Ru, 22, 0, None, "22 часа спустя"},
        DelayCase{Ru, 23, 0, None, "23 часа спустя"},
        DelayCase{Ru, 24, 0, None, "24 часа спустя"},
        DelayCase{Ru, 0, 11, None, "11 минут спустя"},
        DelayCase{Ru, 0, 12, None, "12 минут спустя"},
        DelayCase{Ru, 0, 13, None, "13 минут спустя"},
        DelayCase{Ru, 0, 14, None, "14 минут спустя"},
        DelayCase{Ru, 0, 21, None, "21 минуту спустя"},
        DelayCase{Ru, 0, 22, None, "22 минуты спустя"},
        DelayCase{Ru, 0, 2, None, "2 минуты спустя"},
        DelayCase{Ru, 0, 34, None, "34 минуты спустя"},
        DelayCase{Ru, 0, 25, None, "25 минут спустя"},
        DelayCase{Ru, 1, 0, None, "Час спустя"},
        DelayCase{Ru, 0, 0, NextDayTime::NextMorning, "Следующее утро"}),
    DelayCaseName);

TEST(LocalizedDelayText, RussianFixesReadTheDelayWhateverRowMadeTheText) {
  // An authored group whose every text holds the words the fixes look for shows that the
  // conditions read the delay's own hours and minutes, not the row.
  DelayTextGroups groups;
  groups.Russian.NextMorning = "2 часов и 1 минут";
  AttachmentDelay delay;
  delay.NextDay = NextDayTime::NextMorning;
  delay.Hours = 8;
  delay.Minutes = 11;
  EXPECT_EQ(LocalizedDelayText(delay, Ru, groups), "Два часа и 1 минут");
  delay.Hours = 10;
  delay.Minutes = 0;
  EXPECT_EQ(LocalizedDelayText(delay, Ru, groups), "2 часов и 1 минуту");
  // Other languages never pass through the fixes.
  groups.English.NextMorning = "2 часов";
  EXPECT_EQ(LocalizedDelayText(delay, En, groups), "2 часов");
}

TEST(FormatWithValue, FillsEveryPlaceholder) {
  EXPECT_EQ(FormatWithValue("{0} and {0}", "7"), "7 and 7");
  EXPECT_EQ(FormatWithValue("no placeholder", "7"), "no placeholder");
}

}  // namespace
}  // namespace pl
