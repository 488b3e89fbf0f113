// The story as dot text: a small story with a reply, a jump, a contact card and a wait on a
// flag another contact sets, and a node nothing reaches.
#include "content/story_graph.h"

#include <gtest/gtest.h>

#include "support/story_builder.h"

namespace pl {
namespace {

// Inherits the builder so that its helpers can be called directly and fill the `story` the tests
// read. GoogleTest makes a new object for each test, so neither test sees the other's changes.
class StoryGraphTest : public ::testing::Test, public testing::StoryBuilder {
 protected:
  void SetUp() override {
    // Used twice below: node "yes" sets it and node "wait" asks for it. That pair gives the dashed
    // edge between two contacts' graphs.
    const Trigger& saidYes = AddTrigger("said_yes");
    // These references are used after further graphs are added, so the builder's storage must not
    // move earlier ones.
    auto& mia = Graph("mia");
    auto& later = Graph("mia_later");
    auto& leo = Graph("leo");
    auto& ask = Node(mia, "ask", DSDialogueType::MultipleChoice, "Coming to the \"Lantern\" tonight, after work?");
    // The attached graph makes this a jump, drawn as a bold edge to the start of "mia_later".
    auto& go = Node(mia, "go", DSDialogueType::SingleChoice, "", &later);
    Link(ask, "Yes", &go);
    // A reply that leads nowhere draws no edge.
    Link(ask, "No", nullptr);
    auto& yes = Node(later, "yes", DSDialogueType::SingleChoice, "See you there\nat eight", &saidYes);
    Then(yes, nullptr);
    auto& wait = Node(leo, "wait", DSDialogueType::BranchChoice, "", &saidYes);
    // Nothing links to this node, so it gets the red colours of an unreached one.
    auto& lost = Node(leo, "lost", DSDialogueType::Relationship, "-3");
    Then(lost, nullptr);
    Branch(wait, nullptr, nullptr);
    // "mia_later" belongs to no actor directly; its cluster is still labelled Mia because her
    // conversation jumps into it.
    AddActor("mia", mia);
    AddActor("leo", leo);
  }
};

TEST_F(StoryGraphTest, DrawsClustersStepsJumpsWaitsAndUnreachedNodes) {
  // The raw string needs the `dot` delimiter, since labels such as `"mia (Mia)"` contain the two
  // characters that would end a plain one.
  EXPECT_EQ(StoryGraphDot(story), R"dot(digraph story {
  graph [rankdir=TB, compound=true, fontname="DejaVu Sans", fontsize=12];
  node [shape=box, style="rounded,filled", fillcolor=white, fontname="DejaVu Sans", fontsize=10];
  edge [fontname="DejaVu Sans", fontsize=9];
  subgraph "cluster_mia" {
    label="mia (Mia)"; style=rounded; color="#7f8c8d";
    "mia/ask" [label="MultipleChoice ask\nComing to the \"Lantern\" tonight,…", penwidth=2, fillcolor="#eaf2fb"];
    "mia/go" [label="SingleChoice go\n[graph mia_later]"];
  }
  subgraph "cluster_mia_later" {
    label="mia_later (Mia)"; style=rounded; color="#7f8c8d";
    "mia_later/yes" [label="SingleChoice yes\nSee you there / at eight\n[trigger said_yes]", penwidth=2];
  }
  subgraph "cluster_leo" {
    label="leo (Leo)"; style=rounded; color="#7f8c8d";
    "leo/wait" [label="BranchChoice wait\nif trigger said_yes", penwidth=2, shape=diamond, style=filled, fillcolor="#fdf2d0"];
    "leo/lost" [label="Relationship lost\n-3", fillcolor="#f4a6a6", color="#c0392b"];
  }
  "mia/ask" -> "mia/go" [label="Yes"];
  "mia/go" -> "mia_later/yes" [lhead="cluster_mia_later", style=bold, label="jump"];
  "mia_later/yes" -> "leo/wait" [style=dashed, color="#8e44ad", fontcolor="#8e44ad", constraint=false, label="trigger said_yes"];
}
)dot");
}

TEST_F(StoryGraphTest, OneContactShowsOnlyItsConversationAndCountsColourNodes) {
  StoryGraphOptions options;
  options.contact = story.FindActor("mia");
  // Keyed by node address, so the pointers must come from this story. The highest count, 4, gives
  // the full green and 2 a paler one. "yes" has no entry and gets the unreached colour.
  std::map<const DSDialogueSO*, std::int64_t> counts = {{story.graphs[0].UngroupedDialogues[0], 4},
                                                        {story.graphs[0].UngroupedDialogues[1], 2}};
  options.reachedCounts = &counts;
  const std::string dot = StoryGraphDot(story, options);
  EXPECT_EQ(dot.find("cluster_leo"), std::string::npos);
  EXPECT_EQ(dot.find("-> \"leo/wait\""), std::string::npos) << "no edge to a graph not drawn";
  EXPECT_NE(dot.find("\"mia/ask\" [label=\"MultipleChoice ask\\nComing to the \\\"Lantern\\\" tonight,…\", penwidth=2, fillcolor=\"#5cb85c\"]"),
            std::string::npos) << dot;
  EXPECT_NE(dot.find("\"mia/go\" [label=\"SingleChoice go\\n[graph mia_later]\", fillcolor=\"#a1d6a1\"]"), std::string::npos) << dot;
  EXPECT_NE(dot.find("\"mia_later/yes\" [label=\"SingleChoice yes\\nSee you there / at eight\\n[trigger said_yes]\", penwidth=2, fillcolor=\"#f4a6a6\""),
            std::string::npos) << dot;
}

// The limit counts bytes. With 16, the cut falls after "one two three fo" and moves back to the
// last space. With 5, it would split the third two-byte letter, so just two letters stay.
TEST(FirstWords, CutsAtAWordOrBeforeAMultiByteCharacter) {
  EXPECT_EQ(FirstWords("Short"), "Short");
  EXPECT_EQ(FirstWords("Hi!\nHow are you?"), "Hi! / How are you?");
  EXPECT_EQ(FirstWords("one two three four five six seven eight", 16), "one two three…");
  EXPECT_EQ(FirstWords("ééééééééééé", 5), "éé…");
}

}  // namespace
}  // namespace pl
