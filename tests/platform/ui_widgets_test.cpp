// Controls and behaviours: switch, dropdown, slider, modal window, animator, fade group and
// curves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui.h"
#include "support/event_recorder.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

using testing::EventRecorder;

// Supplies a screen and a clock driven by hand, so fades and slides advance by exact amounts of
// time.
class WidgetTest : public ::testing::Test {
 protected:
  void TapCentre(const View& view) {
    // The layout comes first because a view that was just added or moved may not have its final
    // screen rectangle yet, and the tap aims at its centre.
    screen.Layout();
    screen.Tap(view.ScreenRect().Center());
  }
  FrameLoop loop;
  testing::ManualClock clock{loop};
  Screen screen{loop};
};

TEST_F(WidgetTest, SwitchNotifiesOnlyRealChangesAndOnlyWhenAsked) {
  const struct {
    bool initial, set;
    Notify notify;
    std::size_t events;
  } cases[] = {
      {false, true, Notify::Yes, 1},
      {false, true, Notify::No, 0},  // set from stored settings
      {true, true, Notify::Yes, 0},  // no change, no event
      {true, false, Notify::Yes, 1},
  };
  for (const auto& c : cases) {
    Switch& s = screen.Root().Add<Switch>(c.initial);
    // Attached after the switch has its initial value, so the events counted come from SetOn.
    EventRecorder<bool> changes(s.OnChanged);
    s.SetOn(c.set, c.notify);
    // The value changes even under Notify::No; just the event is held back.
    EXPECT_EQ(s.IsOn(), c.set);
    EXPECT_EQ(changes.Count(), c.events);
    // Destroying is deferred to the end of a frame and none runs here, so the switch still exists
    // when the recorder goes out of scope.
    s.Destroy();
  }
}

TEST_F(WidgetTest, TappingASwitchFlipsItAndTellsTheNewState) {
  Switch& s = screen.Root().Add<Switch>();
  s.SetPosition({100, 100});
  EventRecorder<bool> changes(s.OnChanged);
  TapCentre(s);
  TapCentre(s);
  ASSERT_EQ(changes.Count(), 2u);
  EXPECT_TRUE(std::get<0>(changes.Events()[0].args));
  EXPECT_FALSE(std::get<0>(changes.Last().args));
}

TEST_F(WidgetTest, DropdownOpensOnTopAndSelectsTheTappedItem) {
  Dropdown& dropdown = screen.Root().Add<Dropdown>(
      std::vector<std::string>{"English", "Russian", "French"});
  dropdown.SetRect({100, 100, 300, 60});
  // Added after the dropdown, so by sibling order it would be on top. The open list has to rise
  // above it all the same.
  Button& beneath = screen.Root().Add<Button>("beneath");  // where the list will open
  beneath.SetRect({100, 160, 300, 300});
  EventRecorder<int> selected(dropdown.OnSelected);

  TapCentre(dropdown);
  ASSERT_TRUE(dropdown.IsOpen());
  // The list starts under the field, at 100 + 60 = 160, with items 60 high. The third spans
  // 280..340, and the tap hits its middle at 310.
  screen.Tap({250, 160 + 2 * 60 + 30});  // the third item, drawn over `beneath`
  EXPECT_FALSE(dropdown.IsOpen());
  clock.Frames(1);
  ASSERT_EQ(selected.Count(), 1u);
  EXPECT_EQ(std::get<0>(selected.Last().args), 2);
  EXPECT_EQ(dropdown.SelectedName(), "French");

  // A tap beside an open list closes it and selects nothing.
  TapCentre(dropdown);
  // Far from both the field and the list, which end at x 400 and y 340.
  screen.Tap({20, 900});
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_EQ(selected.Count(), 1u);

  // Three calls that must not add an event: a silent move from 2 to 0, an index past the three
  // items, which is ignored, and a repeat of the current choice.
  dropdown.SetSelected(0, Notify::No);
  dropdown.SetSelected(7);
  dropdown.SetSelected(0);
  EXPECT_EQ(dropdown.Selected(), 0);
  EXPECT_EQ(selected.Count(), 1u);
  EXPECT_EQ(dropdown.IndexOf("Russian"), 1);
  EXPECT_EQ(dropdown.IndexOf("Klingon"), std::nullopt);
}

TEST_F(WidgetTest, SliderFollowsADragAndClampsItsValue) {
  Slider& slider = screen.Root().Add<Slider>();
  slider.SetRect({100, 100, 200, 20});
  EventRecorder<float> changes(slider.OnChanged);
  screen.PointerDown({150, 110});
  // The press alone sets the value, before any move: (150 - 100) / 200 = 0.25.
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  // Well past the right edge at 300. The drag still belongs to the slider, and the value stops at
  // 1.
  screen.PointerMove({900, 110});
  screen.PointerUp({900, 110});
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  // One event for the press and one for the move. The release at the same place changes nothing
  // and adds none.
  EXPECT_EQ(changes.Count(), 2u);

  slider.SetInteractive(false);  // a progress bar
  // On an interactive slider this tap would set the value to 0.05.
  screen.Tap({110, 110});
  EXPECT_FLOAT_EQ(slider.Value(), 1);
}

TEST_F(WidgetTest, ModalWindowFadesAndReportsClosingWhenGone) {
  ModalWindow& modal = screen.Root().Add<ModalWindow>("3", "The storm");
  EXPECT_FALSE(modal.IsVisible());
  EventRecorder<> closed(modal.OnClosed, &loop);

  modal.Open();
  EXPECT_TRUE(modal.IsOpen());
  EXPECT_TRUE(modal.IsVisible());
  // The extra 0.05 seconds carries the clock past the end of the fade, so the check does not
  // depend on the very last frame.
  clock.Seconds(ModalWindow::kFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(modal.Alpha(), 1);

  modal.SetTitle("4");
  modal.Refresh();
  TapCentre(modal.CloseButton());
  // Open and visible part ways here: the window stops being open as soon as the close begins, but
  // stays visible until the fade ends, and OnClosed waits for that end.
  EXPECT_FALSE(modal.IsOpen());
  EXPECT_TRUE(modal.IsVisible());  // still fading out
  EXPECT_TRUE(closed.Empty());
  clock.Seconds(ModalWindow::kFadeSeconds + 0.05);
  EXPECT_FALSE(modal.IsVisible());
  EXPECT_EQ(closed.Count(), 1u);
  // Closing a window that is already closed must not report a second time.
  modal.Close();
  EXPECT_EQ(closed.Count(), 1u);
  EXPECT_EQ(modal.Title(), "4");
}

TEST_F(WidgetTest, AnimatorFlagSlidesTheViewInAndOut) {
  Panel& banner = screen.Root().Add<Panel>(Color::White());
  banner.SetRect({20, 30, 500, 120});
  banner.Hide();
  Animator& animator = banner.AddComponent<Animator>();
  animator.Configure("Visible", FlagMotion{.motion = Motion::SlideFromTop, .seconds = 0.3});
  EventRecorder<const std::string&, bool> finished(animator.OnFinished, &loop);
  screen.Layout();

  animator.SetBool("Visible", true);
  EXPECT_TRUE(banner.IsVisible());
  // The slide starts at -(30 + 120): the banner's top plus its height, which puts its bottom edge
  // exactly on the top of the screen.
  EXPECT_FLOAT_EQ(banner.Offset().y, -150);  // just above the screen
  // Half of the 0.3 seconds, so the banner must be somewhere between the two ends. The exact place
  // is left open, as it depends on the easing.
  clock.Seconds(0.15);
  EXPECT_GT(banner.Offset().y, -150);
  EXPECT_LT(banner.Offset().y, 0);
  EXPECT_TRUE(animator.IsAnimating());
  // Brings the total to 0.35 seconds, just past the end of the slide.
  clock.Seconds(0.2);
  EXPECT_FLOAT_EQ(banner.Offset().y, 0);
  ASSERT_EQ(finished.Count(), 1u);
  EXPECT_TRUE(std::get<1>(finished.Last().args));

  // Setting the flag to the value it already has starts no motion. The final count proves it: two
  // finishes, one in and one out.
  animator.SetBool("Visible", true);  // no change
  animator.SetBool("Visible", false);
  EXPECT_TRUE(animator.GetBool("Visible") == false);
  clock.Seconds(0.35);
  EXPECT_FALSE(banner.IsShown());  // hidden once out
  EXPECT_EQ(finished.Count(), 2u);
}

// A view under a hidden window gets no updates, so a fade started there could not progress. The
// flag must jump straight to its end state instead.
TEST_F(WidgetTest, AnimatorFlagOnAViewOffScreenLandsAtOnce) {
  View& window = screen.Root().Add<View>();
  window.Hide();
  Panel& panel = window.Add<Panel>();
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetBool("Visible", true);  // fades by default
  EXPECT_FALSE(animator.IsAnimating());
  EXPECT_FLOAT_EQ(panel.Alpha(), 1);
}

TEST_F(WidgetTest, FadeGroupClampsItsOpacityAndDisappearsWithItsView) {
  View& bubble = screen.Root().Add<View>();
  FadeGroup& group = bubble.AddComponent<FadeGroup>(0.f);
  group.SetOpacity(1.7f);
  EXPECT_FLOAT_EQ(group.Opacity(), 1);
  group.SetOpacity(-1);
  EXPECT_FLOAT_EQ(group.Opacity(), 0);
  // The group is gone for lookups at once; the frame that follows lets the removed object be
  // freed.
  EXPECT_TRUE(bubble.RemoveComponent<FadeGroup>());
  EXPECT_EQ(bubble.GetComponent<FadeGroup>(), nullptr);
  clock.Frames(1);
}

TEST_F(WidgetTest, UnusableButtonTakesNoTapUntilUsableAgain) {
  Button& load = screen.Root().Add<Button>("Load");
  load.SetRect({0, 0, 200, 80});
  EventRecorder<> clicks(load.OnClick);
  load.SetUsable(false);
  load.Refresh();
  // This tap lands while the button is unusable and must be lost, not kept for later. The single
  // click counted comes from the second tap.
  TapCentre(load);
  load.SetUsable(true);
  TapCentre(load);
  EXPECT_EQ(clicks.Count(), 1u);
}

TEST(Curve, EvaluatesKeysBetweenAndBeyond) {
  const Curve linear({{0, 10}, {12, 22}, {24, 10}}, CurveInterpolation::Linear);
  // Between keys the smooth form follows 3t² - 2t³ here: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625. The linear curve at 6 is halfway from 10 to 22, which is 16.
  const Curve smooth({{0, 0}, {1, 1}}, CurveInterpolation::Smooth);
  const struct {
    const Curve& curve;
    float t, value;
  } cases[] = {
      {linear, -5, 10}, {linear, 0, 10}, {linear, 6, 16},  {linear, 12, 22},
      {linear, 18, 16}, {linear, 99, 10}, {smooth, 0.5f, 0.5f}, {smooth, 0.25f, 0.15625f},
  };
  // Times before the first key or after the last take the value of that key, so -5 and 99 both
  // give 10.
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5) << c.t;
  // A curve without keys evaluates to 0.
  EXPECT_EQ(Curve().Evaluate(3), 0);
  EXPECT_EQ(Curve::Constant(2.5f).Evaluate(-100), 2.5f);
}

TEST(Curve, SmoothCurveMeetsEveryKey) {
  // The keys are unevenly spaced and change direction, which is where an interpolation could miss
  // a key it should pass through.
  Curve curve({{0, 3}, {6, -2}, {9, 14}, {21, 20}, {24, 3}});
  for (const Keyframe& key : curve.Keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
  curve.AddKey({6, 0});  // replaces the key at 6
  // Still five keys: the value at 6 went from -2 to 0 without a second key at the same time.
  EXPECT_EQ(curve.Keys().size(), 5u);
  EXPECT_FLOAT_EQ(curve.Evaluate(6), 0);
}

}  // namespace
}  // namespace pl
