// The status bar's clock: its text, and following the game clock in the running scene.
#include "phone/top_bar_widget.h"

#include <gtest/gtest.h>

#include "phone/phone_fixture.h"

namespace pl {
namespace {

TEST(TopBarClock, HoursPlainAndMinutesInTwoDigits) {
  EXPECT_EQ(TopBarWidget::ClockText(9, 5), "9:05");
  EXPECT_EQ(TopBarWidget::ClockText(13, 0), "13:00");
  EXPECT_EQ(TopBarWidget::ClockText(0, 0), "0:00");
  EXPECT_EQ(TopBarWidget::ClockText(23, 59), "23:59");
}

using TopBarWidgetTest = testing::PhoneTest;

TEST_F(TopBarWidgetTest, FollowsTheGameClockWithinASecond) {
  clock.Frames(2);
  GameState& state = Progress();
  EXPECT_EQ(scene->TopBar().Time->Text(), TopBarWidget::ClockText(state.GameHours(), state.GameMinutes()));

  state.AddGameTime(3, 7);
  clock.Seconds(1.05);
  EXPECT_EQ(scene->TopBar().Time->Text(), TopBarWidget::ClockText(state.GameHours(), state.GameMinutes()));
}

}  // namespace
}  // namespace pl
