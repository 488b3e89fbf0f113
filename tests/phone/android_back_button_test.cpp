// The back key closes the most recently shown window, one window per press.
#include "phone/android_back_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/modal_window.h"
#include "platform/ui/screen.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

// Windows carrying an AndroidBackButton are shown in different orders, a back press is sent, and
// the tests look at which window closed. A press takes two steps: PressBack gives the key to the
// screen, then one frame lets the components act on it. The window shown last gets the key,
// whatever the order of creation, and each screen keeps an order of its own.
class AndroidBackButtonTest : public ::testing::Test {
 protected:
  View& Window(bool disableAction = false) {
    View& window = screen.Root().Add<View>();
    // Hidden before the component is added, so that a window's place in the order comes from the
    // test's own Show call.
    window.Hide();
    window.AddComponent<AndroidBackButton>(disableAction);
    return window;
  }
  void Press() {
    screen.PressBack();
    clock.Frames(1);
  }

  FrameLoop loop;
  testing::ManualClock clock{loop};
  Screen screen{loop};
};

TEST_F(AndroidBackButtonTest, EachPressClosesTheNewestWindowOnly) {
  View& first = Window();
  View& second = Window();
  first.Show();
  second.Show();
  Press();
  EXPECT_FALSE(second.IsShown());
  EXPECT_TRUE(first.IsShown());
  Press();
  EXPECT_FALSE(first.IsShown());
  EXPECT_TRUE(screen.BackKeyOrder().empty());
}

TEST_F(AndroidBackButtonTest, OnePressClosesOneWindowWhateverTheUpdateOrder) {
  // The window made first updates first: closing it must not hand the same press to the
  // window that becomes the newest.
  View& older = Window();
  View& newer = Window();
  newer.Show();
  older.Show();
  Press();
  EXPECT_FALSE(older.IsShown());
  EXPECT_TRUE(newer.IsShown());
}

TEST_F(AndroidBackButtonTest, ShowingAgainMovesAWindowToTheEnd) {
  View& first = Window();
  View& second = Window();
  first.Show();
  second.Show();
  // The order goes from first, second to second, first, so the press must close first although it
  // was also the earliest one shown.
  first.Hide();
  first.Show();
  Press();
  EXPECT_FALSE(first.IsShown());
  EXPECT_TRUE(second.IsShown());
}

TEST_F(AndroidBackButtonTest, AWindowThatIgnoresTheKeyKeepsTheOnesBelowOpen) {
  View& below = Window();
  View& blocking = Window(true);
  below.Show();
  blocking.Show();
  Press();
  EXPECT_TRUE(blocking.IsShown());
  EXPECT_TRUE(below.IsShown());
}

TEST_F(AndroidBackButtonTest, AModalWindowClosesThroughItsControl) {
  auto& modal = screen.Root().Add<ModalWindow>("Title");
  modal.AddComponent<AndroidBackButton>();
  int closed = 0;
  Connection connection = modal.OnClosed.Connect([&] { ++closed; });
  modal.Open();
  clock.Seconds(0.5);
  Press();
  // The window counts as closed within the frame of the press, but it gets another half second
  // before it must be hidden with OnClosed raised once.
  EXPECT_FALSE(modal.IsOpen());
  clock.Seconds(0.5);
  EXPECT_FALSE(modal.IsShown());
  EXPECT_EQ(closed, 1);
}

TEST_F(AndroidBackButtonTest, EachScreenKeepsItsOwnOrder) {
  View& window = Window();
  window.Show();
  auto other = std::make_unique<Screen>(loop);
  View& otherWindow = other->Root().Add<View>();
  otherWindow.Hide();
  otherWindow.AddComponent<AndroidBackButton>();
  otherWindow.Show();  // shown last, but on another screen
  Press();
  EXPECT_FALSE(window.IsShown()) << "the newest window of this screen";
  EXPECT_TRUE(otherWindow.IsShown());
  EXPECT_TRUE(screen.BackKeyOrder().empty());
  other.reset();  // dies with its window shown
  Window().Show();
  EXPECT_EQ(screen.BackKeyOrder().size(), 1u);
}

}  // namespace
}  // namespace pl
