// Graph records: name listings, the list helper and the authors' debug tracer.
#include "content/records.h"

#include <gtest/gtest.h>

#include "content/collection_utility.h"
#include "content/ds_dialogue.h"
#include "platform/core/log.h"
#include "support/story_builder.h"

namespace pl {
namespace {

using Names = std::vector<std::string>;

TEST(DialogueNames, UngroupedAndGroupedListings) {
  testing::StoryBuilder build;
  DSDialogueContainerSO& graph = build.Graph("g");
  build.Node(graph, "N1");  // the first node starts the graph
  build.Node(graph, "N2");
  // Marked by hand because the builder made only N1 a start. The graph now has two starting nodes,
  // and GetUngroupedDialogueNames(true) lists both.
  build.Node(graph, "N3", DSDialogueType::MultipleChoice).IsStartingDialogue = true;
  EXPECT_EQ(graph.GetUngroupedDialogueNames(true), (Names{"N1", "N3"}));
  EXPECT_EQ(graph.GetUngroupedDialogueNames(false), (Names{"N1", "N2", "N3"}));

  DSDialogueGroupSO later, first, absent;
  later.Initialize("Later");
  first.Initialize("First");
  DSDialogueSO g1, g2;
  g1.Initialize("G1", "", "", "", "", "", "", {}, DSDialogueType::SingleChoice, false, nullptr);
  g2.Initialize("G2", "", "", "", "", "", "", {}, DSDialogueType::SingleChoice, true, nullptr);
  CollectionUtility::AddItem(graph.DialogueGroups, static_cast<const DSDialogueGroupSO*>(&later),
                             static_cast<const DSDialogueSO*>(&g1));
  CollectionUtility::AddItem(graph.DialogueGroups, static_cast<const DSDialogueGroupSO*>(&first),
                             static_cast<const DSDialogueSO*>(&g2));
  // This call finds later already there and appends g2 to its list instead of adding a second
  // entry. The names therefore stay in the order of first adding, Later before First, and g2
  // belongs to both groups.
  CollectionUtility::AddItem(graph.DialogueGroups, static_cast<const DSDialogueGroupSO*>(&later),
                             static_cast<const DSDialogueSO*>(&g2));
  EXPECT_EQ(graph.GetDialogueGroupNames(), (Names{"Later", "First"}));
  EXPECT_EQ(graph.GetGroupedDialogueNames(&later, false), (Names{"G1", "G2"}));
  EXPECT_EQ(graph.GetGroupedDialogueNames(&later, true), (Names{"G2"}));
  // A group the graph does not hold is an exception, not an empty list, so callers must ask only
  // for groups of this graph.
  EXPECT_THROW(graph.GetGroupedDialogueNames(&absent, false), std::out_of_range);

  // Initialize also empties a graph that was in use: the groups and nodes added above are dropped
  // along with the old name.
  graph.Initialize("fresh");
  EXPECT_EQ(graph.FileName, "fresh");
  EXPECT_EQ(graph.DialogueGroups.Count(), 0u);
  EXPECT_TRUE(graph.UngroupedDialogues.empty());
}

// nodes_ is a deque so that references from Node stay valid as more nodes are made: a test keeps
// one as a choice's NextDialogue while it makes the next node.
class TracerTest : public ::testing::Test {
 protected:
  DSDialogueSO& Node(const std::string& name, DSDialogueType type, bool start,
                     std::vector<DSDialogueChoiceData> choices) {
    DSDialogueSO& node = nodes_.emplace_back();
    node.Initialize(name, "", "", "", "", "", "", std::move(choices), type, start, nullptr);
    return node;
  }
  std::deque<DSDialogueSO> nodes_;
  LogCapture log_;
};

// A choice with a next node shows that node's name. One without shows Exit when its node is the
// start, and otherwise the name of the selected node, which is why Stay reads "selected". The
// BranchChoice node writes no lines, though one of its choices has a next node.
TEST_F(TracerTest, WritesOneLinePerChoice) {
  const DSDialogueSO& after = Node("after", DSDialogueType::SingleChoice, false, {});
  DSDialogue tracer;
  tracer.dialogue = &Node("selected", DSDialogueType::SingleChoice, false, {});

  tracer.ContinueDialogue(Node("start", DSDialogueType::MultipleChoice, true,
                               {{.Text = "Yes"}, {.Text = "No"}}));
  tracer.ContinueDialogue(Node("middle", DSDialogueType::MultipleChoice, false,
                               {{.NextDialogue = &after, .Text = "Go"}, {.Text = "Stay"}}));
  tracer.ContinueDialogue(Node("branch", DSDialogueType::BranchChoice, false,
                               {{.NextDialogue = &after, .Text = "True"}, {.Text = "False"}}));
  EXPECT_EQ(log_.Texts(LogLevel::Info), (Names{" > Yes -> Exit", " > No -> Exit", " > Go -> after",
                                               " > Stay -> selected"}));
}

TEST_F(TracerTest, StartTracesTheSelectedNode) {
  DSDialogue tracer;
  tracer.StartWithActorName("anyone");  // nothing selected: nothing to trace
  // The node is a start, so its choice without a next node reads Exit even though a node is
  // selected.
  tracer.dialogue = &Node("hello", DSDialogueType::Relationship, true, {{.Text = "Next"}});
  tracer.StartWithActorName("anyone");
  EXPECT_EQ(log_.Texts(), (Names{" > Next -> Exit"}));
}

TEST(DialogueParents, EachListedNodeHasTheListedNodesLeadingToItOnce) {
  testing::StoryBuilder build;
  DSDialogueContainerSO& graph = build.Graph("g");
  DSDialogueContainerSO& other = build.Graph("other");
  DSDialogueSO& a = build.Node(graph, "a");
  DSDialogueSO& b = build.Node(graph, "b");
  DSDialogueSO& c = build.Node(graph, "c");
  DSDialogueSO& elsewhere = build.Node(other, "elsewhere");  // place 0, but not of this list
  DSDialogueSO grouped;                                      // in no list at all
  build.Link(a, "1", &b);
  build.Link(a, "2", &c);
  build.Link(a, "3", &b);
  build.Link(c, "4", &c);
  build.Link(c, "5", &a);
  // elsewhere has place 0 in its own list, the same number as a has here. A table built on places
  // alone would record b as a parent of a.
  build.Link(b, "6", &elsewhere);
  build.Link(b, "7", &grouped);
  build.Link(b, "8", nullptr);
  build.Link(elsewhere, "9", &a);  // a parent in another list
  graph.Index();
  // The parents of node i are the entries of ParentList from ParentStart[i] up to, not including,
  // ParentStart[i + 1]. For c, at place 2, those are entries 2 and 3: a and c itself. The last
  // start is the length of ParentList, so three nodes need four starts. The double link from a to
  // b counts once.
  EXPECT_EQ(graph.ParentStart, (std::vector<std::uint32_t>{0, 1, 2, 4}));
  EXPECT_EQ(graph.ParentList, (std::vector<std::uint32_t>{2, 0, 0, 2}));  // a <- c; b <- a; c <- a, c
}

// What the tables answer, a long list's scan answers the same.
TEST(DialogueTables, FindTheFirstListedNodeOfANameAndTheGraphsAttached) {
  testing::StoryBuilder build;
  DSDialogueContainerSO& graph = build.Graph("g");
  DSDialogueContainerSO& side = build.Graph("side");
  DSDialogueContainerSO& far = build.Graph("far");
  DSDialogueSO& first = build.Node(graph, "a");
  DSDialogueSO& b = build.Node(graph, "b", DSDialogueType::SingleChoice, "", &far);
  build.Node(graph, "a", DSDialogueType::SingleChoice, "", &side);  // a second "a"
  build.Node(graph, "photo", DSDialogueType::SingleChoice, "", &build.AddPhoto("p1"));
  build.Node(side, "grouped elsewhere");
  // The pass without tables has to come first, as nothing here undoes Index once it has run.
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "through the tables" : "through the list");
    if (indexed) graph.Index();
    EXPECT_EQ(graph.Indexed(), indexed);
    EXPECT_EQ(graph.FindListed("a"), &first);
    EXPECT_EQ(graph.FindListed("b"), &b);
    EXPECT_EQ(graph.FindListed("grouped elsewhere"), nullptr);
    EXPECT_EQ(graph.FindListed(""), nullptr);
    // In list order: far from b, then side from the second a. The photo attachment is left out
    // because it is no graph.
    EXPECT_EQ(graph.AttachedGraphs(), (std::vector<const DSDialogueContainerSO*>{&far, &side}));
  }
  build.Node(graph, "added later");  // the list changed since: the tables no longer hold
  EXPECT_FALSE(graph.Indexed());
  // The tables were built before this node was added, so the lookup has to find it without them.
  EXPECT_NE(graph.FindListed("added later"), nullptr);
}

// A stream without a preview would show an empty card in the chat and the gallery.
TEST(VideoFrames, ShowsItsFirstFrameWhereItHasNoPreview) {
  VideoFrames live;
  live.Frames = {"images/f0.png", "images/f1.png"};
  EXPECT_EQ(live.ShownPreview(), "images/f0.png");
  live.Preview = "images/card.png";
  EXPECT_EQ(live.ShownPreview(), "images/card.png");
}

}  // namespace
}  // namespace pl
