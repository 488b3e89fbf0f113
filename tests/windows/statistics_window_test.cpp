// The statistics window's figures, words and rows.
#include <gtest/gtest.h>

#include "phone/phone_fixture.h"
#include "windows/statistics_window.h"

namespace pl {
namespace {

using testing::FindAsset;

// Checks how the statistics window turns progress into text, first through its two static
// formatters and then through the window itself. The formatter tests need no phone: they feed in
// numbers on both sides of each boundary. The window tests change the progress, open the app and
// read the figures and one row per contact. They make their changes before opening, because the
// figures are expected to be those of the moment of showing.
TEST(StatisticsFormat, FormatTimeShowsDaysHoursAndMinutesLeavingOutZeroParts) {
  // Leftover seconds are dropped, not rounded: 7259 is two hours and 59 seconds and reads "2h".
  // Below a minute no part is left, so 59 gives an empty text.
  const std::pair<int, const char*> cases[] = {
      {60, "1m"},       {3599, "59m"},        {3600, "1h"},         {3661, "1h 1m"},
      {7259, "2h"},     {86400, "1d"},        {86430, "1d"},        {86400 + 3600 + 61, "1d 1h 1m"},
      {86400 + 3600, "1d 1h"}, {86400 + 60, "1d 1m"}, {59, ""},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StatisticsWindow::FormatTime(seconds), text) << seconds;
}

// The bands mirror each other around zero: 1 to 10, 11 to 50 and above 50, with the same limits on
// the negative side. Only 0 itself is neutral.
TEST(StatisticsFormat, RelationshipWordsChangeAtTheirBoundaries) {
  const std::pair<int, const char*> cases[] = {
      {51, "Extremely positive"}, {50, "Very positive"}, {11, "Very positive"}, {10, "Positive"},
      {1, "Positive"},            {0, "Neutral"},        {-1, "Negative"},      {-10, "Negative"},
      {-11, "Very negative"},     {-50, "Very negative"}, {-51, "Extremely negative"},
  };
  for (const auto& [score, word] : cases) EXPECT_EQ(StatisticsWindow::RelationshipWord(score), word) << score;
}

class StatisticsWindowTest : public testing::PhoneTest {
 protected:
  // Joins name and word in the order the rows were spawned, so the comparisons check the order of
  // contacts as well.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const Relationship* row : scene->Statistics().spawned)
      rows.push_back(row->RelationshipWithName->Text() + ": " + row->PercentText->Text());
    return rows;
  }
};

TEST_F(StatisticsWindowTest, FreshProgressReadsOneMinuteTheDefaultPhotosAndNeutralForEveryContact) {
  scene->OpenApp(PhoneApp::Statistics);
  StatisticsWindow& window = scene->Statistics();
  // A fresh game reads one minute, although FormatTime alone gives an empty text below 60 seconds.
  EXPECT_EQ(window.Playtime->Text(), "1m");
  EXPECT_EQ(window.PhotosPercent->Text(), "20 %");  // one default photo of five
  EXPECT_EQ(window.VideosPercent->Text(), "0 %");
  EXPECT_EQ(window.LiveStreamsPercent->Text(), "0 %");
  EXPECT_EQ(window.SmartToyScenesPercent->Text(), "SOON");
  // Zoe is not opened yet and still has her row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mia: Neutral", "Leo: Neutral", "Zoe: Neutral"}));
}

TEST_F(StatisticsWindowTest, EachShowingReadsTheProgressOfTheMoment) {
  scene->OpenApp(PhoneApp::Statistics);
  scene->Statistics().Hide();
  GameState& state = Progress();
  // -12 lies just past the -10 limit and gives "Very negative"; 51 lies just past 50 and gives
  // "Extremely positive".
  state.AddRelationshipWith(ActorOf("zoe"), -12);
  state.AddRelationshipWith(ActorOf("mia"), 51);
  state.SavePhoto(*FindAsset(story->photos, "beach"));
  state.SaveVideoFrames(*FindAsset(story->videos, "rain"));
  clock.Seconds(61);
  scene->OpenApp(PhoneApp::Statistics);
  StatisticsWindow& window = scene->Statistics();
  EXPECT_EQ(window.Playtime->Text(), "2m");
  // The default photo and the beach make two of five, hence 40 %.
  EXPECT_EQ(window.PhotosPercent->Text(), "40 %");
  EXPECT_EQ(window.VideosPercent->Text(), "100 %");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mia: Extremely positive", "Leo: Neutral", "Zoe: Very negative"}));
}

TEST_F(StatisticsWindowTest, TheFixedWordsAreTheStorysInItsLanguages) {
  Progress().AddRelationshipWith(ActorOf("mia"), 3);
  clock.Seconds(3600);
  // Set before the app is opened, so the texts are built in Russian from the start; the contacts'
  // names stay as they are.
  scene->SetLanguage(Language::Russian);
  scene->OpenApp(PhoneApp::Statistics);
  StatisticsWindow& window = scene->Statistics();
  EXPECT_EQ(window.Playtime->Text(), "1 ч");
  EXPECT_EQ(window.SmartToyScenesPercent->Text(), "СКОРО");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mia: Хорошие", "Leo: Нейтральные", "Zoe: Нейтральные"}));
}

}  // namespace
}  // namespace pl
