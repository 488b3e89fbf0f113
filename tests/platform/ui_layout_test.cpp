// Layouts: vertical stacks, bubbles that hug their text, grids and the scroll position.
// Text here is measured by the approximate engine: 0.5 × size per character, 1.25 × size a line.
#include <gtest/gtest.h>

#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/vertical_stack.h"

namespace pl {
namespace {

// Gives each test an empty screen. The tests build views, run the layout by hand and compare the
// result with rectangles worked out on paper, so no clock is needed.
class LayoutTest : public ::testing::Test {
 protected:
  // Sets just the height; the width is left for the parent's layout to fill in.
  View& Block(View& parent, float height) {
    View& v = parent.Add<View>();
    v.SetHeight(height);
    return v;
  }
  FrameLoop loop;
  Screen screen{loop};
};

TEST_F(LayoutTest, StackPlacesShownChildrenWithSpacingAndPadding) {
  // The insets read left 5, top 20, right 15, bottom 30, as the expected rectangles show.
  VerticalStack& stack = screen.Root().Add<VerticalStack>(10.f, Insets{5, 20, 15, 30});
  stack.SetRect({0, 0, 300, 0});
  View& a = Block(stack, 40);
  // The height is absurd on purpose: if a hidden child took any room, every number below would be
  // far off. It must not add a spacing either.
  Block(stack, 999).Hide();
  View& c = Block(stack, 60);
  c.SetLayoutAlign(LayoutAlign::End);
  c.SetWidth(100);
  screen.Layout();

  // The width is stretched to what the padding leaves: 300 - 5 - 15 = 280.
  EXPECT_EQ(a.GetRect(), (Rect{5, 20, 280, 40}));
  // Aligned to the end, its right edge is at 300 - 15 = 285, so x is 285 - 100 = 185. Its y is 20
  // + 40 + 10 = 70, with one spacing, not two.
  EXPECT_EQ(c.GetRect(), (Rect{185, 70, 100, 60}));
  EXPECT_FLOAT_EQ(stack.Height(), 20 + 40 + 10 + 60 + 30);
}

TEST_F(LayoutTest, AViewShownDuringTheLayoutIsPlacedInTheSameLayout) {
  // Shows another view from inside the layout, so the change arrives when the pass has already
  // begun.
  struct ShowsWhenLaidOut : View {
    using View::View;
    View* target = nullptr;
    void LayoutChildren() override { target->Show(); }
  };
  VerticalStack& stack = screen.Root().Add<VerticalStack>();
  stack.SetRect({0, 0, 300, 0});
  ShowsWhenLaidOut& bar = stack.Add<ShowsWhenLaidOut>();
  bar.SetHeight(10);
  View& buttons = Block(stack, 50);
  buttons.Hide();
  bar.target = &buttons;
  screen.Layout();
  // The bar takes 0..10, so the buttons start at 10. Both their place and the stack's height must
  // be right after the single Layout call.
  EXPECT_EQ(buttons.GetRect(), (Rect{0, 10, 300, 50}));
  EXPECT_FLOAT_EQ(stack.Height(), 60);
}

TEST_F(LayoutTest, BubbleHugsAShortTextAndWrapsALongOne) {
  VerticalStack& list = screen.Root().Add<VerticalStack>(8.f);
  list.SetRect({0, 0, 540, 0});
  auto bubble = [&](const std::string& text) -> VerticalStack& {
    VerticalStack& b = list.Add<VerticalStack>(0.f, Insets::All(10));
    // The limit of 300 includes the padding, which leaves 280 for the text.
    b.SetFitWidth(true, 300);
    b.SetLayoutAlign(LayoutAlign::End);
    Label& label = b.Add<Label>(text, 20.f);
    label.SetAutoHeight(true);
    return b;
  };
  VerticalStack& shortOne = bubble("Hi there");  // 8 characters: 80 wide
  VerticalStack& longOne = bubble(std::string(40, 'x') + " " + std::string(10, 'y'));
  screen.Layout();

  // The text is 80 wide and one line of 25 high; padding of 10 on each side makes 100 by 45.
  // Alignment to the end puts it at 540 - 100.
  EXPECT_EQ(shortOne.GetRect(), (Rect{540 - 100, 0, 100, 25 + 20}));
  EXPECT_FLOAT_EQ(longOne.Width(), 300);
  // 280 inner units fit 28 characters: the 40 x's break after 28, the other 12 share the
  // second line with the y's.
  EXPECT_FLOAT_EQ(longOne.Height(), 2 * 25 + 20);
  EXPECT_FLOAT_EQ(longOne.Position().y, 45 + 8);
  // Asks the label again at the inner width. The second line holds 12 x's, a space and 10 y's: 23
  // characters, under the 28 that fit.
  EXPECT_EQ(dynamic_cast<Label&>(longOne.Child(0)).Layout(280).lines.size(), 2u);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
  Grid& grid = screen.Root().Add<Grid>(Vec2{160, 120}, Vec2{10, 20});
  grid.SetRect({0, 0, 500, 0});
  for (int i = 0; i < 5; ++i) grid.Add<View>();
  screen.Layout();
  EXPECT_EQ(grid.ColumnsAt(500), 3);  // 3 × 160 + 2 × 10 = 500
  // Index 4 in three columns is row 1, column 1, so x is 160 + 10 and y is 120 + 20.
  EXPECT_EQ(grid.Child(4).GetRect(), (Rect{170, 140, 160, 120}));
  EXPECT_FLOAT_EQ(grid.Height(), 2 * 120 + 20);
}

// The content is 20 × 100 = 2000 high in a viewport of 500, so the offset ranges over 0..1500. The
// constructor runs no layout; each test does so after its own changes.
class ScrollTest : public LayoutTest {
 protected:
  ScrollTest() {
    scroll.SetRect({0, 0, 540, 500});
    for (int i = 0; i < 20; ++i) Block(scroll.Content(), 100);
  }
  ScrollView& scroll = screen.Root().Add<ScrollView>();
};

// The offset is (1 - position) × 1500, so 0.5 gives 750. Positions outside 0..1 are clamped, and
// reading back returns the clamped value: 0 for -3 and 1 for 7.
TEST_F(ScrollTest, NormalisedPositionZeroIsTheBottomAndOneTheTop) {
  const struct {
    float position, offset;
  } cases[] = {{0, 1500}, {1, 0}, {0.5f, 750}, {-3, 1500}, {7, 0}};
  for (const auto& c : cases) {
    scroll.SetNormalizedPosition(c.position);
    screen.Layout();
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), c.offset) << c.position;
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1 - c.offset / 1500);
  }
}

TEST_F(ScrollTest, AtTheBottomNewContentStaysInViewElsewhereTheContentKeepsItsPlace) {
  scroll.ScrollToBottom();
  screen.Layout();
  Block(scroll.Content(), 100);
  screen.Layout();
  // One more row raises the largest offset from 1500 to 1600, and a view resting at the bottom
  // follows it.
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 1600);
  EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0);

  scroll.SetNormalizedPosition(0.5f);
  // This layout turns 0.5 into an offset of 800 while the range is still 1600. The next row
  // stretches the range to 1700, and the offset must stay 800 instead of becoming 850.
  screen.Layout();
  Block(scroll.Content(), 100);
  screen.Layout();
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 800);
}

TEST_F(ScrollTest, ContentShorterThanTheViewportSitsAtTheTop) {
  scroll.Content().DestroyChildren();
  // The tick ends a frame, which lets the destroyed rows go before the single new one is added.
  loop.Tick(0);
  Block(scroll.Content(), 100);
  scroll.ScrollToTop();
  screen.Layout();
  // The content is 400 shorter than the viewport, yet the range stops at 0 and does not turn
  // negative.
  EXPECT_FLOAT_EQ(scroll.MaxScrollOffset(), 0);
  // With no range the position cannot be worked out from the offset, so it reports the end last
  // asked for: 1 here and 0 after ScrollToBottom, while the offset is 0.
  EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1);
  scroll.ScrollToBottom();
  screen.Layout();
  EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 0);
}

TEST_F(LayoutTest, FillParentFollowsTheParentsSize) {
  View& window = screen.Root().Add<View>();
  window.SetRect({20, 40, 300, 200});
  View& backdrop = window.Add<View>();
  backdrop.FillParent(Insets::All(10));
  screen.Layout();
  EXPECT_EQ(backdrop.GetRect(), (Rect{10, 10, 280, 180}));
  // GetRect is relative to the parent; ScreenRect adds the window's origin of (20, 40).
  EXPECT_EQ(backdrop.ScreenRect(), (Rect{30, 50, 280, 180}));
  window.SetScale({2, 2});  // about the window's centre (170, 140)
  screen.Layout();
  // Distances from the centre double: x is 170 + 2 × (30 - 170) = -110, and y is 140 + 2 × (50 -
  // 140) = -40.
  EXPECT_EQ(backdrop.ScreenRect(), (Rect{-110, -40, 560, 360}));
}

}  // namespace
}  // namespace pl
