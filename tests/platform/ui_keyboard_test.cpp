// The keyboard: the focus over the controls a tap could reach, Tab and the arrows moving it,
// Enter and Space pressing, listeners taking keys first, and the replies' keys 1 to 3.
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/modal_window.h"
#include "platform/ui/scroll_view.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

// Drives a Screen with key presses and taps and checks which control holds the focus and which
// buttons fire. Buttons made through AddButton append their text to a shared list when clicked, so
// a test compares presses and their order in one go. The focus is read back as button text too,
// which lets a whole walk be written as a list of names.
class KeyboardTest : public ::testing::Test {
 protected:
  // The handler copies the text, because the argument is often a temporary that is gone by the
  // time of the click. The returned reference lets a caller hide or disable the button on the same
  // line.
  Button& AddButton(View& parent, const std::string& text, Rect rect) {
    Button& button = parent.Add<Button>(text);
    button.SetRect(rect);
    connections.push_back(button.OnClick.Connect([this, text] { pressed.push_back(text); }));
    return button;
  }
  // The result is empty both when nothing is focused and when the focus is on something other than
  // a Button; compare screen.Focused() itself where that difference matters.
  std::string FocusedText() const {
    const auto* button = dynamic_cast<const Button*>(screen.Focused());
    return button ? button->Text() : "";
  }
  // The focus is noted after each press, so the control focused beforehand is not in the result.
  std::vector<std::string> Walk(Key key, int presses) {
    std::vector<std::string> seen;
    for (int i = 0; i < presses; ++i) {
      screen.PressKey(key);
      seen.push_back(FocusedText());
    }
    return seen;
  }

  // Order matters: the clock and the screen are built on the loop, and the connections, declared
  // last, are destroyed first, while the screen and the pressed list still exist.
  FrameLoop loop;
  testing::ManualClock clock{loop};
  Screen screen{loop};
  std::vector<std::string> pressed;
  std::vector<Connection> connections;
};

using Texts = std::vector<std::string>;

TEST_F(KeyboardTest, TabWalksTheReachableControlsInTreeOrderAndEnterPressesTheFocusedOne) {
  AddButton(screen.Root(), "a", {10, 10, 100, 40});
  AddButton(screen.Root(), "hidden", {10, 60, 100, 40}).Hide();
  AddButton(screen.Root(), "b", {10, 110, 100, 40});
  AddButton(screen.Root(), "unusable", {10, 160, 100, 40}).SetUsable(false);
  Button& covered = AddButton(screen.Root(), "covered", {10, 210, 100, 40});
  // Spans y 200 to 260, which takes in the whole button at 210 to 250 and leaves "c" at 300 clear.
  screen.Root().Add<Panel>(Color::Black()).SetRect({0, 200, 540, 60});  // over "covered"
  AddButton(screen.Root(), "c", {10, 300, 100, 40});

  EXPECT_EQ(screen.Focused(), nullptr) << "no ring before a key";
  // Three controls are reachable, so the fourth Tab wraps round to "a"; the two steps back then
  // wrap to "c" and end on "b", which Enter and Space press.
  EXPECT_EQ(Walk(Key::Tab, 4), (Texts{"a", "b", "c", "a"}));
  EXPECT_EQ(Walk(Key::ShiftTab, 2), (Texts{"c", "b"}));
  EXPECT_FALSE(screen.IsReachable(covered));

  screen.PressKey(Key::Enter);
  screen.PressKey(Key::Space);
  EXPECT_EQ(pressed, (Texts{"b", "b"}));

  screen.Tap({500, 900});
  EXPECT_EQ(screen.Focused(), nullptr) << "the pointer takes the ring away";
}

TEST_F(KeyboardTest, AWindowOnTopKeepsTheFocusToItsOwnControls) {
  AddButton(screen.Root(), "under", {10, 10, 100, 40});
  auto& window = screen.Root().Add<ModalWindow>("Title", "Text");
  window.Open();
  clock.Seconds(0.5);
  screen.PressKey(Key::Tab);
  EXPECT_EQ(screen.Focused(), &window.CloseButton());
  // Tab comes back to the close button each time and never gets to "under".
  EXPECT_EQ(Walk(Key::Tab, 2), (Texts{window.CloseButton().Text(), window.CloseButton().Text()}));
  screen.PressKey(Key::Enter);
  clock.Seconds(0.5);
  EXPECT_FALSE(window.IsVisible());
  screen.PressKey(Key::Tab);
  EXPECT_EQ(FocusedText(), "under");
}

TEST_F(KeyboardTest, TheArrowsMoveToTheNearestControlThatWayAcrossAGrid) {
  // 1 2 3
  // 4 5 6
  for (int i = 0; i < 6; ++i)
    AddButton(screen.Root(), std::to_string(i + 1), {20.f + 120 * (i % 3), 20.f + 120 * (i / 3), 100, 100});
  // With no focus yet, the first arrow only puts it on "1"; the moves start with the next press.
  screen.PressKey(Key::Right);
  EXPECT_EQ(FocusedText(), "1");
  // Unlike Tab, an arrow does not wrap: the third Right finds nothing beyond "3" and stays there.
  EXPECT_EQ(Walk(Key::Right, 3), (Texts{"2", "3", "3"}));
  EXPECT_EQ(Walk(Key::Down, 2), (Texts{"6", "6"}));
  EXPECT_EQ(Walk(Key::Left, 2), (Texts{"5", "4"}));
  EXPECT_EQ(Walk(Key::Up, 1), (Texts{"1"}));
}

TEST_F(KeyboardTest, FocusOnARowScrolledOutOfItsListScrollsItIntoView) {
  auto& scroll = screen.Root().Add<ScrollView>();
  scroll.SetRect({0, 100, 540, 300});
  for (int i = 0; i < 12; ++i) {
    Button& row = AddButton(scroll.Content(), "row " + std::to_string(i), {});
    // Twelve rows of 100 in a view 300 high: "row 4" has 400 units of rows above it, so it starts
    // out of view.
    row.SetHeight(100);
  }
  screen.Layout();
  EXPECT_EQ(Walk(Key::Down, 5), (Texts{"row 0", "row 1", "row 2", "row 3", "row 4"}));
  const Rect row = screen.Focused()->ScreenRect(), view = scroll.ScreenRect();
  EXPECT_GE(row.y, view.y);
  EXPECT_LE(row.Bottom(), view.Bottom() + 0.5f) << "the focused row shows whole";
  EXPECT_GT(scroll.ScrollOffset(), 0);
  screen.PressKey(Key::Enter);
  EXPECT_EQ(pressed, (Texts{"row 4"}));
}

TEST_F(KeyboardTest, AListenerThatHandlesAKeyKeepsItFromTheFocus) {
  AddButton(screen.Root(), "a", {10, 10, 100, 40});
  AddButton(screen.Root(), "b", {200, 10, 100, 40});
  std::vector<Key> heard;
  Connection listener = screen.OnKey.Connect([&](KeyPress& press) {
    heard.push_back(press.key);
    // Only Right is claimed; Tab is heard too but left unhandled, so it still moves the focus to
    // "a".
    press.handled = press.key == Key::Right;
  });
  screen.PressKey(Key::Tab);
  screen.PressKey(Key::Right);
  EXPECT_EQ(FocusedText(), "a") << "the listener took Right";
  screen.PressKey(Key::Enter);
  EXPECT_EQ(heard, (std::vector<Key>{Key::Tab, Key::Right})) << "Enter pressed the focused control";
  EXPECT_EQ(pressed, (Texts{"a"}));
}

TEST_F(KeyboardTest, ActivateNthPressesControlsInTheirOnScreenOrder) {
  // Added in another order than they show: a wrapped row of two, then one below.
  Button& below = AddButton(screen.Root(), "below", {10, 100, 100, 40});
  Button& right = AddButton(screen.Root(), "right", {200, 12, 100, 40});
  Button& left = AddButton(screen.Root(), "left", {10, 10, 100, 40});
  // Listed in exactly the reverse of the expected order, so pressing them as listed would fail.
  const std::vector<View*> controls{&below, &right, &left};
  // Index 3 is one past the last control: the call must return false and press nothing.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(screen.ActivateNth(controls, i), i < 3);
  EXPECT_EQ(pressed, (Texts{"left", "right", "below"}));
}

TEST_F(KeyboardTest, ADropdownOpensOnEnterWithTheFocusOnItsSelectedItem) {
  auto& dropdown = screen.Root().Add<Dropdown>(std::vector<std::string>{"one", "two", "three"});
  dropdown.SetRect({10, 10, 200, 40});
  dropdown.SetSelected(1, Notify::No);
  // No item has the index -1, so the check below fails if the callback never runs.
  int selected = -1;
  Connection c = dropdown.OnSelected.Connect([&](int index) { selected = index; });
  screen.PressKey(Key::Tab);
  ASSERT_EQ(screen.Focused(), &dropdown);
  screen.PressKey(Key::Enter);
  EXPECT_EQ(FocusedText(), "two");
  screen.PressKey(Key::Down);
  EXPECT_EQ(FocusedText(), "three");
  screen.PressKey(Key::Enter);
  EXPECT_EQ(selected, 2);
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_EQ(screen.Focused(), &dropdown) << "the focus goes back to the control";
}

}  // namespace
}  // namespace pl
