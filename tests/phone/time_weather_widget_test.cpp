// The home screen's clock and weather: the texts, day and night, the rounding of the curve,
// and the ShowClock fade, in the running scene.
#include "phone/time_weather_widget.h"

#include <gtest/gtest.h>

#include "phone/phone_fixture.h"

namespace pl {
namespace {

// Checks the home screen's clock and weather inside a running scene. Most tests call SetTime
// directly and read the labels at once, while the fade test changes the settings and the game time
// and lets frames carry both to the widget. The curve test at the end needs no scene.
class TimeWeatherWidgetTest : public testing::PhoneTest {
 protected:
  TimeWeatherWidget& Widget() const { return scene->Home().Weather(); }
};

TEST_F(TimeWeatherWidgetTest, ReadsLikeTheStatusBarWithSunByDayAndMoonByNight) {
  struct Case {
    int hours, minutes;
    const char* text;
    bool sun;
  };
  // The pairs close in on both changes: 8:59 is still night and 9:05 is day, 21:30 is day and
  // 22:00 is night. Hours are written without a leading zero, minutes with one.
  for (const Case& c : {Case{14, 0, "14:00", true}, Case{9, 5, "9:05", true}, Case{8, 59, "8:59", false},
                        Case{21, 30, "21:30", true}, Case{22, 0, "22:00", false}, Case{0, 0, "0:00", false}}) {
    SCOPED_TRACE(c.text);
    Widget().SetTime(c.hours, c.minutes);
    EXPECT_EQ(Widget().Time->Text(), c.text);
    EXPECT_EQ(Widget().Sun->IsShown(), c.sun);
    EXPECT_EQ(Widget().Moon->IsShown(), !c.sun);
  }
}

TEST_F(TimeWeatherWidgetTest, TheCurveIsReadAtTheWholeHourAndHalvesGoToTheEvenDegree) {
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 2.51 is no tie and goes up to
  // 3.
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(2.5f), 2);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(3.5f), 4);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(-2.5f), -2);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(-3.5f), -4);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(2.51f), 3);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(-0.4f), 0);
  // Beyond two digits (an int cast of 1e19 is undefined and showed "-2147483648°C").
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(1e19f), 99);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(-1e19f), -99);
  EXPECT_EQ(TimeWeatherWidget::RoundHalfToEven(std::numeric_limits<float>::quiet_NaN()), 0);

  // If the minutes counted, 10:59 would read about 3.48 on this line and show 3°C; the key at 10
  // gives 2.5, shown as 2°C.
  Widget().TemperatureCurve = Curve({{10, 2.5f}, {11, 3.5f}, {12, -2.5f}}, CurveInterpolation::Linear);
  Widget().SetTime(10, 59);  // the minutes play no part
  EXPECT_EQ(Widget().Temperature->Text(), "2°C");
  Widget().SetTime(11, 0);
  EXPECT_EQ(Widget().Temperature->Text(), "4°C");
  Widget().SetTime(12, 30);
  EXPECT_EQ(Widget().Temperature->Text(), "-2°C");
}

TEST_F(TimeWeatherWidgetTest, ShowClockFadesTheWidgetWithinASecondWhileItKeepsUpdating) {
  clock.Frames(2);
  // Full opacity is confirmed first, so the 0 below can only come from the fade.
  EXPECT_EQ(Widget().fadeGroup->Opacity(), 1);
  Settings().SetShowClock(false);
  Progress().SetGameTime(16, 45);
  // Slightly over a second leaves room for the frame on which the fade ends.
  clock.Seconds(1.05);
  EXPECT_EQ(Widget().fadeGroup->Opacity(), 0);
  EXPECT_EQ(Widget().Time->Text(), "16:45") << "hidden, not stopped";
  EXPECT_EQ(scene->TopBar().Time->Text(), "16:45") << "the status bar ignores the setting";

  Settings().SetShowClock(true);
  clock.Seconds(1.05);
  EXPECT_EQ(Widget().fadeGroup->Opacity(), 1);
}

TEST(TimeWeatherCurve, AStoryCurveReplacesTheDefaultOne) {
  const Curve story = TimeWeatherWidget::CurveOf({{0, -5}, {12, 5}});
  EXPECT_FLOAT_EQ(story.Evaluate(0), -5);
  EXPECT_FLOAT_EQ(story.Evaluate(12), 5);
  const Curve fallback = TimeWeatherWidget::CurveOf({});
  // An empty list falls back to the default curve; comparing with that curve, not a fixed number,
  // lets its values change freely.
  EXPECT_FLOAT_EQ(fallback.Evaluate(15), TimeWeatherWidget::DefaultTemperatureCurve().Evaluate(15));
}

}  // namespace
}  // namespace pl
