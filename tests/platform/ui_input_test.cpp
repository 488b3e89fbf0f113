// Taps, drags, the wheel and the back key: which view the pointer reaches.
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/label.h"
#include "platform/ui/modal_window.h"
#include "platform/ui/scroll_view.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

// Two buttons at the same place; `top` sits inside `panel`, added last, so it is on top.
struct TwoButtons {
  // Views are added in constructor order, so panel comes after bottom among the root's children
  // and wins wherever they overlap.
  explicit TwoButtons(Screen& s)
      : screen(s),
        bottom(s.Root().Add<Button>("bottom")),
        panel(s.Root().Add<View>()),
        top(panel.Add<Button>("top")) {
    bottom.SetRect({100, 100, 200, 100});
    panel.SetRect({100, 100, 200, 100});
    // This rectangle is relative to panel. With panel at (100, 100), top covers 100..300 by
    // 100..200 on screen, exactly the area of bottom.
    top.SetRect({0, 0, 200, 100});
  }
  Screen& screen;
  Button& bottom;
  View& panel;
  Button& top;
  int bottomClicks = 0, topClicks = 0;
  // Members initialise in declaration order, so the buttons and the zeroed counters must stay
  // above the connections. The handlers capture this, so an instance has to stay where it was
  // built.
  Connection b = bottom.OnClick.Connect([this] { ++bottomClicks; });
  Connection t = top.OnClick.Connect([this] { ++topClicks; });
  static constexpr Vec2 kInside{150, 150};
};

// Each case puts one thing in the way and taps the same point. The expected clicks read as a pair:
// 1, 0 means the top button took the tap, 0, 1 that it fell through to the bottom one, and 0, 0
// that something absorbed it.
TEST(Input, TheTopmostTapTargetUnderThePointerTakesTheTap) {
  struct Case {
    const char* name;
    std::function<void(TwoButtons&)> arrange;
    int top, bottom;
  };
  const Case cases[] = {
      {"nothing in the way", [](TwoButtons&) {}, 1, 0},
      {"hidden view", [](TwoButtons& t) { t.top.Hide(); }, 0, 1},
      {"hidden ancestor", [](TwoButtons& t) { t.panel.Hide(); }, 0, 1},
      {"unusable button absorbs", [](TwoButtons& t) { t.top.SetUsable(false); }, 0, 0},
      {"fade group not interactable absorbs",
       [](TwoButtons& t) { t.panel.AddComponent<FadeGroup>().SetInteractable(false); }, 0, 0},
      {"fade group letting presses through",
       [](TwoButtons& t) {
         auto& group = t.panel.AddComponent<FadeGroup>();
         // Switching off interaction alone still absorbs the tap, as the case above shows. Both
         // flags are needed for it to reach the bottom button.
         group.SetInteractable(false);
         group.SetBlocksTaps(false);
       },
       0, 1},
      {"transparent but interactable group still taps",
       [](TwoButtons& t) { t.panel.AddComponent<FadeGroup>(0.f); }, 1, 0},
      {"a label over it lets the tap through",
       [](TwoButtons& t) { t.screen.Root().Add<Label>("over").SetRect({100, 100, 200, 100}); }, 1, 0},
      {"an icon inside the button passes the tap up",
       [](TwoButtons& t) { t.top.Add<Panel>(Color::White()).SetRect({0, 0, 200, 100}); }, 1, 0},
      {"a panel over it absorbs",
       [](TwoButtons& t) { t.screen.Root().Add<Panel>().SetRect({100, 100, 200, 100}); }, 0, 0},
      {"a mask frame cuts the button where it leaves the frame",
       [](TwoButtons& t) {
         // The frame shrinks to 100..120 on screen while top keeps its 200 by 100 size, so the tap
         // at 150 lands on the part of top that sticks out. Clipping is what removes that part.
         t.panel.SetSize({20, 20});
         t.panel.SetClipsChildren(true);
       },
       0, 1},
      {"the bottom button moved to the end is on top",
       [](TwoButtons& t) { t.bottom.MoveToEnd(); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen per case keeps one arrangement from leaking into the next. The tree is
    // destroyed first, then the screen, then the loop they run on.
    FrameLoop loop;
    Screen screen(loop);
    TwoButtons tree(screen);
    c.arrange(tree);
    // No frame runs between arranging and tapping, so every arrangement has to take effect at
    // once.
    screen.Tap(TwoButtons::kInside);
    EXPECT_EQ(tree.topClicks, c.top);
    EXPECT_EQ(tree.bottomClicks, c.bottom);
  }
}

// The declaration order matters: clock and screen are built on loop, and tree on screen.
class InputTest : public ::testing::Test {
 protected:
  FrameLoop loop;
  testing::ManualClock clock{loop};
  Screen screen{loop};
  TwoButtons tree{screen};
};

// The point (400, 600) is outside both buttons. The first gesture starts on top and ends outside,
// the second does the reverse, and neither may count as a click.
TEST_F(InputTest, PressAndReleaseMustBeOnTheSameView) {
  screen.PointerDown(TwoButtons::kInside);
  EXPECT_EQ(screen.PressedView(), &tree.top);
  screen.PointerUp({400, 600});
  screen.PointerDown({400, 600});
  screen.PointerUp(TwoButtons::kInside);
  EXPECT_EQ(tree.topClicks, 0);
}

// The modal sits in a small window far from the tapped point, and that window is moved behind the
// buttons. Neither its parent's rectangle nor its place among the siblings may weaken an open
// modal.
TEST_F(InputTest, AnOpenModalWindowKeepsTapsFromTheViewsBeneath) {
  View& smallWindow = screen.Root().Add<View>();
  smallWindow.SetRect({300, 700, 100, 100});
  ModalWindow& modal = smallWindow.Add<ModalWindow>("Chapter 2", "The lake");
  modal.Open();
  smallWindow.MoveToStart();
  screen.Tap(TwoButtons::kInside);
  EXPECT_EQ(tree.topClicks, 0);

  modal.Close();
  // Closing fades the window out over time, so the buttons are tried again after the fade has run.
  clock.Seconds(0.5);
  screen.Tap(TwoButtons::kInside);
  EXPECT_EQ(tree.topClicks, 1);
}

TEST_F(InputTest, BackKeyIsSeenDuringTheNextFrameOnly) {
  // Records what a component sees in each frame, one entry per update.
  struct Reader : ViewComponent {
    using ViewComponent::ViewComponent;
    void Update() override { seen.push_back(GetView().GetScreen().BackPressedThisFrame()); }
    std::vector<bool> seen;
  };
  Reader& reader = screen.Root().AddComponent<Reader>();
  clock.Frames(1);
  screen.PressBack();
  clock.Frames(2);
  // One frame before the press and two after it: the flag is up in the first frame after the press
  // and down again in the next.
  EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false}));
}

// Twenty rows of 100 in a viewport that spans 100..500 on screen. With the content at offset s,
// screen position y falls on content position y - 100 + s.
class ScrollInputTest : public ::testing::Test {
 protected:
  ScrollInputTest() {
    scroll.SetRect({0, 100, 540, 400});
    for (int i = 0; i < 20; ++i) {
      Button& row = scroll.Content().Add<Button>("row " + std::to_string(i));
      row.SetHeight(100);
      connections.push_back(row.OnClick.Connect([this, i] { tapped.push_back(i); }));
    }
    // The layout after the jump gives the rows their places, so each test starts at offset 0 with
    // screen coordinates that can be worked out by hand.
    scroll.ScrollToTop();
    screen.Layout();
  }
  FrameLoop loop;
  Screen screen{loop};
  // Initialised before the constructor body runs, which is why the body can already fill it.
  ScrollView& scroll = screen.Root().Add<ScrollView>();
  std::vector<int> tapped;
  std::vector<Connection> connections;
};

// The press at 450 lands on content position 350, in row 3. After the drag the offset is 200 and
// the release at 250 is again at 350, so the pointer never left its row: it is the dragging that
// cancels the tap. The offset equals the whole distance from the press, 450 - 250, including the
// first small move.
TEST_F(ScrollInputTest, DraggingScrollsInsteadOfTapping) {
  screen.PointerDown({270, 450});
  screen.PointerMove({270, 430});
  screen.PointerMove({270, 250});
  screen.PointerUp({270, 250});
  EXPECT_TRUE(tapped.empty());
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 200);

  // A short wobble is still a tap, on the row now under the pointer.
  screen.PointerDown({270, 150});
  screen.PointerMove({272, 154});
  screen.PointerUp({272, 154});
  // At offset 200, screen position 150 is content position 250, in row 2; the release at 154 is
  // still in that row.
  EXPECT_EQ(tapped, std::vector<int>{2});
}

TEST_F(ScrollInputTest, TheWheelScrollsTheScrollViewUnderThePointer) {
  screen.Wheel({270, 300}, -2);
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 2 * Screen::kWheelStep);
  screen.Wheel({270, 800}, -2);  // below the scroll view
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 2 * Screen::kWheelStep);
  // A negative amount moves down the content and a positive one back up. Ten steps up from an
  // offset of two would pass the top, so the offset stops at 0.
  screen.Wheel({270, 300}, 10);
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 0);
}

// At offset 0 the tapped point is content position 550 - 100 = 450, so a row does lie there; it is
// the viewport's edge that keeps the tap from it.
TEST_F(ScrollInputTest, RowsScrolledOutOfTheViewportTakeNoTaps) {
  // Row 5 lies at 500..600 in the content, below the viewport's bottom edge (500 on screen).
  screen.Tap({270, 550});
  EXPECT_TRUE(tapped.empty());
}

}  // namespace
}  // namespace pl
