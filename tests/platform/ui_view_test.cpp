// The view tree: exact show/hide notifications, components, deferred destroy, finding views,
// templates and clone order.
#include "platform/ui/view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/screen.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

using Log = std::vector<std::string>;

// Writes its name with a plus when it becomes visible and with a minus when it stops being so.
// Probes share the test's log by reference, so the order of notices across views can be compared
// as one list.
class Probe : public View {
 public:
  Probe(Screen& screen, Log& log, std::string name)
      : View(screen), log_(log), name_(std::move(name)) {}
  // Called after the plus is logged, so a test can change the tree in the middle of an
  // announcement.
  std::function<void(Probe&)> onShow;
  int updates = 0;

 protected:
  void OnShow() override {
    log_.push_back(name_ + "+");
    if (onShow) onShow(*this);
  }
  void OnHide() override { log_.push_back(name_ + "-"); }
  void Update() override { ++updates; }

 private:
  Log& log_;
  std::string name_;
};

// Logs in the same form as Probe, which makes the order between a view and its components visible
// in one list.
class ProbeComponent : public ViewComponent {
 public:
  ProbeComponent(View& view, Log& log, std::string name)
      : ViewComponent(view), log_(log), name_(std::move(name)) {}
  void Update() override { ++updates; }
  int updates = 0;

 protected:
  void OnShow() override { log_.push_back(name_ + "+"); }
  void OnHide() override { log_.push_back(name_ + "-"); }

 private:
  Log& log_;
  std::string name_;
};

class ViewTreeTest : public ::testing::Test {
 protected:
  // Hands over the entries and empties the log, so each expectation covers just what happened
  // since the previous call.
  Log Take() { return std::exchange(log, {}); }
  FrameLoop loop;
  testing::ManualClock clock{loop};
  // Must be declared before the screen: members are destroyed in reverse order, and probes still
  // log while the screen is torn down.
  Log log;
  // Held by pointer so that a test can close the screen early and then read the log.
  std::unique_ptr<Screen> screen = std::make_unique<Screen>(loop);
};

TEST_F(ViewTreeTest, ShowAndHideAreAnnouncedExactlyWhenEffectiveVisibilityChanges) {
  Probe& a = screen->Root().Add<Probe>(log, "a");
  Probe& b = a.Add<Probe>(log, "b");
  ASSERT_EQ(Take(), (Log{"a+", "b+"}));

  struct Step {
    std::function<void()> act;
    Log expected;
  };
  // The steps run in order on the same two views, and each one depends on the state the previous
  // one left.
  const Step steps[] = {
      {[&] { b.Hide(); }, {"b-"}},
      {[&] { b.Hide(); }, {}},               // already hidden
      {[&] { a.Hide(); }, {"a-"}},           // b was hidden already
      {[&] { b.Show(); }, {}},               // its parent is still hidden
      {[&] { a.Show(); }, {"a+", "b+"}},
      {[&] { a.SetShown(true); }, {}},       // no change, no notice
      {[&] { a.Hide(); }, {"a-", "b-"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Take(), step.expected);
  }
  // IsShown is the view's own switch, while IsVisible also needs every ancestor shown. Here b is
  // switched on under a hidden parent.
  EXPECT_FALSE(b.IsVisible());
  EXPECT_TRUE(b.IsShown());
}

TEST_F(ViewTreeTest, AddingASubtreeAnnouncesOnlyWhatBecomesVisible) {
  Probe& hidden = screen->Root().Add<Probe>(log, "hidden");
  hidden.Hide();
  Take();
  // The new probe is shown itself, but its parent is hidden, so it has nothing to announce.
  hidden.Add<Probe>(log, "inside hidden");
  EXPECT_EQ(Take(), Log{});

  // A view built with children before it is attached announces them when attached.
  class Row : public Probe {
   public:
    // These children are added while the row is still being built and has no parent. They must
    // stay silent then and be announced by the Add below, parent first, without the hidden text.
    Row(Screen& s, Log& log) : Probe(s, log, "row") {
      Add<Probe>(log, "icon");
      Add<Probe>(log, "text").Hide();
    }
  };
  screen->Root().Add<Row>(log);
  EXPECT_EQ(Take(), (Log{"row+", "icon+"}));
}

TEST_F(ViewTreeTest, AViewHidingItselfWhileShownNeverAnnouncesTheRest) {
  Probe& a = screen->Root().Add<Probe>(log, "a");
  a.Hide();
  a.AddComponent<ProbeComponent>(log, "component");
  a.Add<Probe>(log, "child");
  Take();
  // The handler hides the view while its own show is still being announced. The component and the
  // child come later in that announcement; since they were never announced as shown, they must not
  // be announced as hidden either.
  a.onShow = [](Probe& self) { self.Hide(); };
  a.Show();
  EXPECT_EQ(Take(), (Log{"a+", "a-"}));
  EXPECT_FALSE(a.IsVisible());
}

TEST_F(ViewTreeTest, ComponentsFollowTheirViewAndTheirOwnSwitch) {
  Probe& view = screen->Root().Add<Probe>(log, "view");
  Take();
  ProbeComponent& component = view.AddComponent<ProbeComponent>(log, "c");
  EXPECT_EQ(Take(), Log{"c+"});  // added to a visible view

  component.SetEnabled(false);
  EXPECT_EQ(Take(), Log{"c-"});
  view.Hide();
  // The component was switched off and has already reported that, so hiding the view adds no
  // second notice from it.
  EXPECT_EQ(Take(), Log{"view-"});
  component.SetEnabled(true);
  EXPECT_EQ(Take(), Log{});  // enabled, but its view is hidden
  view.Show();
  EXPECT_EQ(Take(), (Log{"view+", "c+"}));
  EXPECT_TRUE(component.IsActive());

  // Removal takes effect at once for notices and lookups, although the object itself lives until
  // the frame ends.
  EXPECT_TRUE(view.RemoveComponent<ProbeComponent>());
  EXPECT_EQ(Take(), Log{"c-"});
  EXPECT_EQ(view.GetComponent<ProbeComponent>(), nullptr);
  clock.Frames(1);  // freed at the end of the frame
}

TEST_F(ViewTreeTest, UpdatesRunOnlyWhileVisible) {
  Probe& view = screen->Root().Add<Probe>(log, "view");
  ProbeComponent& component = view.AddComponent<ProbeComponent>(log, "c");
  clock.Frames(3);
  view.Hide();
  clock.Frames(5);
  // Three visible frames count and the five hidden ones do not, for the view and its component
  // alike.
  EXPECT_EQ(view.updates, 3);
  EXPECT_EQ(component.updates, 3);
}

// Counts once when started and once more after each wait. It has no end of its own, so the count
// stops only if its owner stops it. It keeps a reference to the counter, which must outlive the
// routine.
Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await NextFrame();
  }
}

TEST_F(ViewTreeTest, DestroyFromTheViewsOwnTapHandlerWaitsForTheEndOfTheFrame) {
  View& list = screen->Root().Add<View>();
  list.SetRect({0, 0, 540, 960});
  Button& button = list.Add<Button>("Close");
  button.SetRect({20, 20, 200, 80});
  Probe& inside = button.Add<Probe>(log, "inside");
  int frames = 0;
  button.StartRoutine(CountFrames(frames));
  bool ranToEnd = false;
  // The handler destroys the button it is running in and then reads it again, which works only
  // because the freeing is deferred.
  Connection c = button.OnClick.Connect([&] {
    button.Destroy();
    // Still whole inside its own handler.
    ranToEnd = button.Text() == "Close" && list.ChildCount() == 1;
  });
  Take();

  screen->Tap({100, 60});
  EXPECT_TRUE(ranToEnd);
  EXPECT_TRUE(button.IsDestroyed());
  EXPECT_EQ(screen->TapTargetAt({100, 60}), nullptr);  // a doomed view takes no taps
  // Nothing is announced at the tap itself; the hide notice comes with the actual removal at the
  // end of the frame.
  EXPECT_EQ(Take(), Log{});

  clock.Frames(1);
  EXPECT_EQ(list.ChildCount(), 0u);
  EXPECT_EQ(Take(), Log{"inside-"});
  // Taken after the frame that freed the button, so the three further frames would raise it if the
  // routine were still running.
  const int framesAtDestroy = frames;
  clock.Frames(3);
  EXPECT_EQ(frames, framesAtDestroy);  // the routine died with its view
  (void)inside;
}

TEST_F(ViewTreeTest, DestroyingAParentAndItsChildInOneFrameFreesEachOnce) {
  View& parent = screen->Root().Add<View>();
  View& child = parent.Add<Probe>(log, "child");
  View& other = screen->Root().Add<Probe>(log, "other");
  Take();
  // The child is doomed before its parent, so it is due to be freed both by itself and with the
  // parent. The other view is doomed twice. Each probe must still report exactly one hide.
  child.Destroy();
  parent.Destroy();
  other.Destroy();
  other.Destroy();
  clock.Frames(1);
  EXPECT_EQ(screen->Root().ChildCount(), 0u);
  EXPECT_EQ(Take(), (Log{"child-", "other-"}));
}

TEST_F(ViewTreeTest, FindViewSeesHiddenViewsInTreeOrder) {
  struct Window : View {
    using View::View;
  };
  View& shell = screen->Root().Add<View>();
  shell.Hide();
  // Two levels deep in a hidden shell, yet it comes before second: the search goes down through
  // the first branch before it moves to the next sibling.
  Window& first = shell.Add<View>().Add<Window>();
  Window& second = screen->Root().Add<Window>();
  EXPECT_EQ(screen->FindView<Window>(), &first);
  EXPECT_EQ(screen->FindViews<Window>(), (std::vector<Window*>{&first, &second}));
  EXPECT_EQ(screen->FindView<Button>(), nullptr);
}

// The number tells which run of the template made the row.
struct Row : View {
  Row(Screen& screen, int n) : View(screen), number(n) {}
  int number;
};

TEST_F(ViewTreeTest, ClonesAppendInOrderAndMoveToEndReorders) {
  int made = 0;
  // Captures the counter by reference, so every clone made through this template or a copy of it
  // draws the next number.
  Template<Row> row = [&made](View& parent) -> Row& { return parent.Add<Row>(++made); };
  View& list = screen->Root().Add<View>();
  View& separator = list.Add<View>();
  Row& one = Clone(row, list);
  Row& two = Clone(row, list);
  // Moved after two clones, the separator lands at index 2, counted from 0. The third clone is
  // appended after it, so new clones do not slip in front of it.
  separator.MoveToEnd();
  Row& three = Clone(row, list);

  std::vector<const View*> order;
  for (const auto& child : list.Children()) order.push_back(child.get());
  EXPECT_EQ(order, (std::vector<const View*>{&one, &two, &separator, &three}));
  EXPECT_EQ(three.number, 3);
  EXPECT_EQ(separator.SiblingIndex(), 2u);

  // A template of a derived kind serves where a base template is asked for.
  Template<View> any = row;
  // The fourth row made, so the base template runs the same function and the result is still a
  // Row.
  EXPECT_EQ(dynamic_cast<Row&>(Clone(any, list)).number, 4);
  // A template without a function tests as false, so it can be checked before cloning.
  EXPECT_FALSE(Template<Row>());
}

TEST_F(ViewTreeTest, ClosingTheScreenHidesEverythingThatWasVisible) {
  Probe& a = screen->Root().Add<Probe>(log, "a");
  a.AddComponent<ProbeComponent>(log, "c");
  a.Add<Probe>(log, "hidden").Hide();
  Take();
  // Destroying the screen must announce what was visible, the view before its component. The
  // hidden child stays out of the list.
  screen.reset();
  EXPECT_EQ(Take(), (Log{"a-", "c-"}));
}

}  // namespace
}  // namespace pl
