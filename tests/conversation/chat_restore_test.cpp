// Restoring a conversation: the rebuilt messages, the parent rules, nested graphs and loops.
#include "conversation/chat_restore.h"

#include <gtest/gtest.h>

#include "support/test_names.h"
#include "conversation/conversation_fixture.h"

namespace pl {
namespace {

using testing::Describe;
using Type = DSDialogueType;
using Lines = std::vector<std::string>;

// Builds a progress record by hand and makes a conversation from it. The rebuilt part appears in
// Messages as already read, and what the saved node still has to say appears in MessagesQueue.
class RestoreBase : public testing::ConversationTest {
 protected:
  // The tables the loader makes, in every graph built so far.
  void Index() {
    for (DSDialogueContainerSO& graph : story.graphs) graph.Index();
  }
  // The tables must be made after the test has built its graphs, so this happens here and not in
  // SetUp(). Without tables the restore makes an index of its own.
  void Start() {
    if (tables) Index();
    ConversationTest::Start();
  }
  // The conversation as made for a saved position, after the given nodes ran in this order.
  Chat& ResumeAt(const Actor& actor, const DSDialogueContainerSO& graph, const DSDialogueSO& node,
                 const std::vector<std::pair<const DSDialogueContainerSO*, const DSDialogueSO*>>& ran) {
    // The order matters: the history and the position have to be in the progress before
    // GetOrCreateChatWith(), because making the conversation is what restores it.
    Start();
    for (const auto& [g, n] : ran) state->AddNodeToHistory(*g, *n);
    // Contacts is optional. It is created only when absent, so that existing entries are kept.
    if (!Progress().Contacts) Progress().Contacts.emplace();
    Progress().Contacts->Set(actor.Id, ChatState(graph.FileName, node.DialogueName));
    // Leaves only what the restore itself writes for tests that compare the log.
    log.Clear();
    return state->GetOrCreateChatWith(actor);
  }
  // A new empty progress record, as after a reset.
  void NewProgress() {
    store.Remove(SaveLoadService::RecordKey(0));
    store.Remove(SaveLoadService::SlotKey(0));
    Restart();
  }

  bool tables = false;  // restore through the parent tables rather than an index of the graphs
};

// Every restore both ways: through the parent tables of a loaded story, and through the index
// made for graphs without them.
class RestoreTest : public RestoreBase, public ::testing::WithParamInterface<bool> {
 protected:
  // Only notes the way to use. Start() is left to each test, because the graphs do not exist yet.
  void SetUp() override { tables = GetParam(); }
};

TEST_P(RestoreTest, SavedAtTheStartNodeRebuildsNothing) {
  auto& graph = Graph("g");
  auto& start = Node(graph, "start", Type::SingleChoice, "Hi");
  // The first node has no parent, so the walk back ends at once, and the node's own line is queued
  // because it runs again.
  Chat& chat = ResumeAt(AddActor("mia", graph), graph, start, {{&graph, &start}});
  EXPECT_TRUE(chat.Messages.empty());
  EXPECT_EQ(Describe(chat.MessagesQueue), Lines{"<- Hi"});
  EXPECT_EQ(log.Texts(), (Lines{"SAVED NODE NAME: start", "RESTORE HISTORY:", "History for node: start",
                                "RUN NODE:", "Run node: start", "Hi"}));
}

TEST_P(RestoreTest, RebuildsLinesAttachmentsAndAnswersInOrderAlreadyRead) {
  auto& graph = Graph("g");
  const Photo& beach = AddPhoto("beach");
  const Trigger& flag = AddTrigger("flag");
  // The text is split at "\r\n" just as at "\n"; no stray "\r" may be left in the rebuilt lines.
  auto& s = Node(graph, "s", Type::MultipleChoice, "Hi!\r\nSee this?", &beach);
  auto& a = Node(graph, "a", Type::SingleChoice, "Nice", &flag);
  auto& rel = Node(graph, "rel", Type::Relationship, "5");
  auto& b = Node(graph, "b", Type::SingleChoice, "Bye");
  Link(s, "Yes", &a);
  Link(s, "No", nullptr);
  Then(a, &rel);
  Then(rel, &b);
  // The history lists the nodes in the order they ran, with the saved node last.
  Chat& chat = ResumeAt(AddActor("mia", graph), graph, b, {{&graph, &s}, {&graph, &a}, {&graph, &rel}, {&graph, &b}});

  EXPECT_EQ(Describe(chat.Messages),
            (Lines{"<- Hi!", "<- See this?", "<- [beach]", "-> Yes", "<- Nice", "<- [flag]"}));
  // The rel node left no message above, since a relationship change is not shown. All that was
  // rebuilt counts as read.
  EXPECT_EQ(chat.UnreadCount(), 0);
  EXPECT_EQ(Describe(chat.MessagesQueue), Lines{"<- Bye"});  // the saved node runs live
}

// The record that holds a node as the position holds what that node did as it ran (a
// relationship change) and what its delivered messages applied; resuming restores those
// messages as read, so nothing is applied or announced twice.
TEST_P(RestoreTest, AResumedNodeAppliesNothingTheRecordAlreadyHolds) {
  auto& graph = Graph("g");
  const Photo& beach = AddPhoto("beach");
  auto& s = Node(graph, "s", Type::SingleChoice, "Hi");
  auto& rel = Node(graph, "rel", Type::Relationship, "-2");
  auto& photo = Node(graph, "photo", Type::SingleChoice, "Look\nHere", &beach);
  Then(s, &rel);
  Then(rel, &photo);
  const Actor& mia = AddActor("mia", graph);

  Chat& atRelationship = ResumeAt(mia, graph, rel, {{&graph, &s}, {&graph, &rel}});
  // Running the node again would make it -2.
  EXPECT_EQ(state->GetRelationshipWith(mia), 0) << "the saved score already holds the change";
  // The saved relationship node counts as done, so the conversation goes on with the node behind
  // it.
  EXPECT_EQ(atRelationship.NextNodeToRun, &photo);

  // Delivered counts of the node's three messages; more than there are reads as all of them.
  struct Case {
    int delivered;
    Lines restored, queued;
    int counted;
  };
  // The node makes three messages: two lines and the photo. With 2 delivered, the lines return as
  // read and the photo is queued; 7 is cut down to 3, and nothing is left to queue.
  for (const Case& c : {Case{0, {}, {"<- Look", "<- Here", "<- [beach]"}, 0},
                        Case{2, {"<- Look", "<- Here"}, {"<- [beach]"}, 2},
                        Case{7, {"<- Look", "<- Here", "<- [beach]"}, {}, 3}}) {
    SCOPED_TRACE("delivered " + std::to_string(c.delivered));
    Start();
    // Replaces the contacts with an empty set, so that the position of the previous case is gone.
    Progress().Contacts.emplace();
    ChatState saved(graph.FileName, photo.DialogueName);
    saved.Delivered = c.delivered;
    Progress().Contacts->Set(mia.Id, saved);
    Chat& chat = state->GetOrCreateChatWith(mia);
    // The node s was not added to the history in this loop; it is found because it is the only way
    // back from photo through rel.
    Lines messages{"<- Hi"};  // the earlier node, rebuilt
    messages.insert(messages.end(), c.restored.begin(), c.restored.end());
    EXPECT_EQ(Describe(chat.Messages), messages);
    EXPECT_EQ(chat.UnreadCount(), 0);
    EXPECT_EQ(Describe(chat.MessagesQueue), c.queued);
    EXPECT_EQ(state->DeliveredOfNode(mia), c.counted);
    // This progress never saved the photo, so an opened gallery entry would mean that the restore
    // had applied the attachment again.
    EXPECT_EQ(state->GalleryOpened(beach.Id), false) << "the record holds what was applied";
  }
}

TEST_P(RestoreTest, TwoOptionsToTheSameNodeRebuildTheOneTaken) {
  auto& graph = Graph("g");
  auto& s = Node(graph, "s", Type::MultipleChoice, "How are you?");
  auto& a = Node(graph, "a", Type::SingleChoice, "Good");
  Link(s, "Fine", &a);
  Link(s, "Great", &a);
  const Actor& actor = AddActor("mia", graph);
  Start();
  for (const bool tookSecond : {false, true}) {
    NewProgress();
    state->AddNodeToHistory(graph, s);
    state->AddNodeToHistory(graph, a);
    // Both options lead to the same node, so the path cannot tell them apart. The history notes
    // the second one, and without that note the first is assumed.
    if (tookSecond) state->AddSecondChoiceToHistory(graph, s);
    // The conversation is made directly and started from graph and node names, without a saved
    // position among the contacts.
    Chat chat(*state, settings, actor);
    chat.Start("g", "a");
    EXPECT_EQ(Describe(chat.Messages), (Lines{"<- How are you?", tookSecond ? "-> Great" : "-> Fine"}));
  }
}

TEST_P(RestoreTest, ALongChainRebuildsEveryAnswerTaken) {
  // Longer than the stretch of the chain whose answers the history is asked about together.
  constexpr int kQuestions = 700;
  auto& graph = Graph("g");
  std::vector<DSDialogueSO*> questions;
  for (int i = 0; i < kQuestions; ++i)
    questions.push_back(&Node(graph, "q" + std::to_string(i), Type::MultipleChoice, "Q" + std::to_string(i)));
  // The last question gets no options, as no node follows it.
  for (int i = 0; i + 1 < kQuestions; ++i) {
    Link(*questions[i], "first", questions[i + 1]);
    // Both answers lead to the same next question, so each one has to be recovered from the
    // history.
    Link(*questions[i], "second", questions[i + 1]);
  }
  const Actor& actor = AddActor("mia", graph);
  Start();
  NewProgress();
  Lines expected;
  for (int i = 0; i < kQuestions; ++i) {
    state->AddNodeToHistory(graph, *questions[i]);
    if (i + 1 == kQuestions) break;  // the saved node: its own lines come again as it runs
    // Every third question takes the second answer, and so does 255. That makes 255 and 256 two
    // second answers in a row between first ones at 254 and 257, where a shift by one would show.
    const bool second = i % 3 == 1 || i == 255 || i == 256;
    if (second) state->AddSecondChoiceToHistory(graph, *questions[i]);
    expected.push_back("<- Q" + std::to_string(i));
    expected.push_back(second ? "-> second" : "-> first");
  }
  Chat chat(*state, settings, actor);
  chat.Start("g", "q" + std::to_string(kQuestions - 1));
  EXPECT_EQ(Describe(chat.Messages), expected);
}

TEST_P(RestoreTest, OfSeveralParentsTheOnesThatRanDecide) {
  auto& graph = Graph("g");
  // A first node without links, so that none of the parents below is the first node of the graph.
  Node(graph, "start");
  std::vector<DSDialogueSO*> parents;
  for (const char* name : {"one", "two", "three"})
    parents.push_back(&Node(graph, name, Type::SingleChoice, name));
  auto& join = Node(graph, "join", Type::SingleChoice, "join");
  for (auto* parent : parents) Then(*parent, &join);
  const Actor& actor = AddActor("mia", graph);
  Start();
  const struct {
    // The parent that first ran last wins: with {0, 1} that is "two", with {1, 0} it is "one". A
    // single one that ran is taken whatever its place.
    std::vector<int> ran;  // indices of the parents, in the order they first ran
    Lines rebuilt;
  } cases[] = {
      {{0, 1}, {"<- two"}},
      {{1, 0}, {"<- one"}},
      {{2}, {"<- three"}},
      {{0, 1, 2}, {}},  // three that ran, in the entry graph: the walk stops at the node itself
  };
  for (const auto& c : cases) {
    // A new record for each case, or the nodes of the case before would still count as having run.
    NewProgress();
    for (int i : c.ran) state->AddNodeToHistory(graph, *parents[static_cast<std::size_t>(i)]);
    Chat chat(*state, settings, actor);
    chat.Start("g", "join");
    EXPECT_EQ(Describe(chat.Messages), c.rebuilt) << ::testing::PrintToString(c.ran);
  }
}

TEST_P(RestoreTest, NestedGraphsContinueAtTheJumpNode) {
  auto& main = Graph("main");
  auto& side = Graph("side");
  auto& deep = Graph("deep");
  auto& hello = Node(main, "hello", Type::MultipleChoice, "Hello");
  auto& jump = Node(main, "jump", Type::SingleChoice, "Come along", &side);
  Link(hello, "Sure", &jump);
  auto& sideStart = Node(side, "side_start", Type::SingleChoice, "In side");
  auto& dive = Node(side, "dive", Type::SingleChoice, "Deeper", &deep);
  Then(sideStart, &dive);
  auto& deepStart = Node(deep, "deep_start", Type::MultipleChoice, "In deep");
  auto& end = Node(deep, "end", Type::SingleChoice, "The end");
  Link(deepStart, "Ok", &end);
  // The history is empty, yet the path is clear because each node has one way back: end,
  // deep_start, dive, side_start, jump, hello. The first node of a nested graph has as its parent
  // the node that carries this graph as its attachment.
  Chat& chat = ResumeAt(AddActor("mia", main), deep, end, {});

  EXPECT_EQ(Describe(chat.Messages),
            (Lines{"<- Hello", "-> Sure", "<- Come along", "<- [side]", "<- In side", "<- Deeper",
                   "<- [deep]", "<- In deep", "-> Ok"}));
  // The conversation stays in the innermost graph and does not return to the one it began in.
  EXPECT_EQ(chat.currentDialogueGraph, &deep);
}

TEST_P(RestoreTest, AJumpParentWithoutAnOptionToTheNodeGivesNoAnswer) {
  auto& main = Graph("main");
  auto& side = Graph("side");
  auto& ask = Node(main, "ask", Type::MultipleChoice, "Where to?", &side);
  // The only option leads nowhere. The way from ask to the side graph is the attachment, so no
  // answer can be matched to it and no "->" line appears.
  Link(ask, "Elsewhere", nullptr);
  auto& there = Node(side, "there", Type::SingleChoice, "Here we are");
  auto& after = Node(side, "after", Type::SingleChoice, "Then");
  Then(there, &after);
  Chat& chat = ResumeAt(AddActor("mia", main), side, after, {});
  EXPECT_EQ(Describe(chat.Messages), (Lines{"<- Where to?", "<- [side]", "<- Here we are"}));
}

TEST_P(RestoreTest, AWalkThatComesBackToANodeStopsThere) {
  // q asks again and again: "again" leads to r, which leads back to q.
  auto& graph = Graph("g");
  auto& start = Node(graph, "start", Type::SingleChoice, "Hi");
  auto& q = Node(graph, "q", Type::MultipleChoice, "Ready?");
  auto& r = Node(graph, "r", Type::SingleChoice, "Think again");
  auto& done = Node(graph, "done", Type::SingleChoice, "Good");
  Then(start, &q);
  // Listed before "Yes", so taking simply the first option would rebuild the wrong answer for the
  // way to done.
  Link(q, "Not yet", &r);
  Link(q, "Yes", &done);
  Then(r, &q);
  Chat& chat = ResumeAt(AddActor("mia", graph), graph, done,
                        {{&graph, &start}, {&graph, &q}, {&graph, &r}, {&graph, &done}});
  // Parent of q: start and r both ran, r later; r's parent is q again.
  EXPECT_EQ(Describe(chat.Messages), (Lines{"<- Think again", "<- Ready?", "-> Yes"}));
  EXPECT_EQ(Describe(chat.MessagesQueue), Lines{"<- Good"});
}

TEST_P(RestoreTest, ANodeLeadingToItselfEndsTheWalkAtOnce) {
  auto& graph = Graph("g");
  auto& start = Node(graph, "start", Type::SingleChoice, "Hi");
  auto& loop = Node(graph, "loop", Type::MultipleChoice, "Again?");
  Then(start, &loop);
  // This link makes the node its own parent, next to start.
  Link(loop, "Again", &loop);
  Chat& chat = ResumeAt(AddActor("mia", graph), graph, loop, {{&graph, &start}, {&graph, &loop}});
  // Of the two parents that ran, loop itself ran later: the walk has been there already.
  EXPECT_TRUE(chat.Messages.empty());
  EXPECT_EQ(Describe(chat.MessagesQueue), Lines{"<- Again?"});
}

TEST_P(RestoreTest, BranchMessagesAreNeverRebuilt) {
  auto& graph = Graph("g");
  const Trigger& flag = AddTrigger("flag");
  auto& wait = Node(graph, "wait", Type::BranchChoice, "Hold on", &flag);
  auto& after = Node(graph, "after", Type::SingleChoice, "Go");
  Branch(wait, &after, nullptr);
  Chat& chat = ResumeAt(AddActor("mia", graph), graph, after, {});
  // The text of the branch node comes back as a line. Its flag is the condition here and not an
  // attachment, so there is no "[flag]" as there is for an ordinary node.
  EXPECT_EQ(Describe(chat.Messages), Lines{"<- Hold on"});
}

TEST_P(RestoreTest, TheIndexFindsTheSameParentsAsThePlainLookup) {
  // Every kind of parent: one candidate, two that ran, none that ran, jumps, loops.
  auto& main = Graph("main");
  auto& side = Graph("side");
  auto& s = Node(main, "s", Type::MultipleChoice, "s");
  auto& a = Node(main, "a", Type::SingleChoice, "a");
  auto& b = Node(main, "b", Type::SingleChoice, "b");
  auto& c = Node(main, "c", Type::SingleChoice, "c", &side);
  auto& d = Node(main, "d", Type::SingleChoice, "d", &side);
  Link(s, "to a", &a);
  Link(s, "to b", &b);
  // A second option to the same node, so s is linked to a twice but is still one parent.
  Link(s, "to a too", &a);
  Then(a, &c);
  Then(b, &c);
  // Closes a loop: s is the first node of main and yet has a parent in its own graph.
  Then(c, &s);
  Then(d, &d);
  // Carries main as its attachment, so the two graphs lead into each other, and a search through
  // nested graphs must not go round for ever.
  auto& x = Node(side, "x", Type::SingleChoice, "x", &main);
  auto& y = Node(side, "y", Type::SingleChoice, "y");
  Then(x, &y);
  const Actor& actor = AddActor("mia", main);
  Start();
  // Of the parents of c, a and b both ran, with a the later. The node d never ran, although it
  // leads to side just as c does.
  for (const auto* ran : {&s, &b, &a, &c}) state->AddNodeToHistory(main, *ran);
  Chat chat(*state, settings, actor);
  chat.Start(std::nullopt, std::nullopt);
  const RestoreIndex index(actor, *state);
  for (const DSDialogueContainerSO* graph : {&main, &side})
    for (const DSDialogueSO* node : graph->UngroupedDialogues)
      EXPECT_EQ(index.ParentOf(*node, *graph), chat.GetParentNode(node, graph))
          << graph->FileName << "/" << node->assetName;
  EXPECT_EQ(index.GraphHolding(y), &side);
  EXPECT_EQ(index.Graphs(), chat.GetGraphsRecursive());
  EXPECT_EQ(chat.FindNodeRecursive("side", "y"), &y);
  // The graph exists but the node does not, and the result is null.
  EXPECT_EQ(chat.FindNodeRecursive("side", "nothing"), nullptr);
  (void)d;
}

// Plays the whole conversation as the driver would (without the pauses), taking the given
// options, and checks at every save between nodes that a conversation made anew from that
// save shows what the player had seen and is about to see.
class RestoreRoundTrip : public RestoreBase, public ::testing::WithParamInterface<std::vector<int>> {
 protected:
  // One save as the text of its slot, with the lines the player should find after loading it:
  // those already seen and those still queued.
  struct Snapshot {
    std::string slot;
    Lines seen;
  };

  void SetUp() override {
    auto& main = Graph("main");
    auto& side = Graph("side");
    auto& deep = Graph("deep");
    const Photo& beach = AddPhoto("beach");
    const Trigger& flag = AddTrigger("flag");
    // A photo that the player sends, carried by a node that also offers options.
    const PhotoFromPlayer& selfie = AddPlayerPhoto("selfie_send", AddPhoto("selfie"));
    auto& s = Node(main, "s", Type::MultipleChoice, "Hi!\nHow are you?", &beach);
    auto& a = Node(main, "a", Type::Relationship, "+2");
    auto& b = Node(main, "b", Type::SingleChoice, "Oh no", &flag);
    auto& c = Node(main, "c", Type::SingleChoice, "Anyway", &side);
    Link(s, "Good", &a);
    // "Good" and "Great" lead to the same node, so picks 0 and 1 differ only in the answer the
    // history has to remember.
    Link(s, "Great", &a);
    Link(s, "Bad", &b);
    Then(a, &c);
    Then(b, &c);
    auto& d = Node(side, "d", Type::MultipleChoice, "A photo of you?", &selfie);
    auto& e = Node(side, "e", Type::SingleChoice, "Cute", &deep);
    auto& e2 = Node(side, "e2", Type::SingleChoice, "Fine then");
    Link(d, "Here", &e);
    Link(d, "No", &e2);
    auto& f = Node(deep, "f", Type::SingleChoice, "Deep down");
    auto& g = Node(deep, "g", Type::MultipleChoice, "The end?");
    Then(f, &g);
    Link(g, "Yes", nullptr);
    actor = &AddActor("mia", main);
    Start();
  }

  // Each round takes the first step that is possible: deliver a queued message, else run the next
  // node, else give the next answer. It ends when none of them is possible, or after 100 rounds so
  // that a loop in the graphs cannot hang the test.
  std::vector<Snapshot> Play(const std::vector<int>& picks) {
    std::vector<Snapshot> snapshots;
    Chat& chat = state->GetOrCreateChatWith(*actor);
    std::size_t pick = 0;
    Lines seen;
    for (int guard = 0; guard < 100; ++guard) {
      if (!chat.MessagesQueue.empty()) {
        auto message = std::move(chat.MessagesQueue.front());
        chat.MessagesQueue.pop_front();
        // Read before the message is moved from below; null unless the attachment is a graph.
        const auto* graph = AssetAs<DSDialogueContainerSO>(message.attachment);
        // The graph is switched before its card is added, the same order in which the driver lets
        // attachments take effect.
        if (graph) chat.SetDialogueGraph(graph, std::nullopt);
        seen.push_back(Describe(message));
        chat.AddMessage(std::move(message));
        // A save is kept when a node has delivered everything, and also right after a jump, where
        // the queue already holds lines of the new graph.
        if (chat.MessagesQueue.empty() || graph) {
          // A restored conversation queues these lines again, so they belong to what is expected.
          Lines expected = seen;
          for (const Message& queued : chat.MessagesQueue) expected.push_back(Describe(queued));
          snapshots.push_back({SaveLoadService::SlotText(store, 0).value(), expected});
        }
      } else if (chat.NextNodeToRun) {
        chat.RunNode(chat.NextNodeToRun);
      } else if (chat.CanAnswer() && pick < picks.size()) {
        // The picks are used up in order; once they run out, the next question ends the play.
        chat.SelectChoice(chat.Choices()[static_cast<std::size_t>(picks[pick++])]);
        seen.push_back(Describe(chat.Messages.back()));
      } else {
        break;
      }
    }
    return snapshots;
  }

  const Actor* actor = nullptr;
};

TEST_P(RestoreRoundTrip, EverySaveBetweenNodesRestoresWhatWasSeen) {
  const std::vector<Snapshot> snapshots = Play(GetParam());
  // The shortest path, {1, 1}, gives exactly four: after s, at the jump in c, after d and after
  // e2. The relationship node delivers nothing and adds none.
  ASSERT_GE(snapshots.size(), 4u);
  // The order cannot be turned round: once Index() has run, the graphs keep their tables for the
  // rest of the test.
  for (const bool throughTables : {false, true}) {  // the index first, then the parent tables
    if (throughTables) Index();
    for (const Snapshot& snapshot : snapshots) {
      // Puts the saved text back into slot 0, and Restart() then loads it as a new session would.
      SaveLoadService::WriteSlot(store, 0, snapshot.slot, system.now);
      Restart();
      Chat& chat = state->GetOrCreateChatWith(*actor);
      // Rebuilt and queued lines are compared as one list, so a line may be in either part but
      // must be neither lost nor doubled.
      Lines restored = Describe(chat.Messages);
      for (const Message& queued : chat.MessagesQueue) restored.push_back(Describe(queued));
      EXPECT_EQ(restored, snapshot.seen) << (throughTables ? "through the tables" : "through the index");
      EXPECT_EQ(chat.UnreadCount(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, RestoreTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThroughTables" : "ThroughIndex"; });

// The picks cover both options of s that lead to a, the way through b, and both answers to d.
// Lists of two end in side, because "No" leads past the deep graph.
INSTANTIATE_TEST_SUITE_P(Picks, RestoreRoundTrip,
                         ::testing::Values(std::vector<int>{0, 0, 0}, std::vector<int>{1, 0, 0},
                                           std::vector<int>{2, 1}, std::vector<int>{1, 1}),
                         [](const auto& info) {
                           // Makes names such as "Picks_2_1". Test names may hold only letters,
                           // digits and underscores and must differ from each other.
                           std::string name = "Picks";
                           for (const int pick : info.param) name += "_" + std::to_string(pick);
                           return name;
                         });

}  // namespace
}  // namespace pl
