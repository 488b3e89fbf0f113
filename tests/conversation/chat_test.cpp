// Chat and Message: running nodes, answers, delivery, branches and the contact summary.
#include "conversation/chat.h"

#include <gtest/gtest.h>

#include "support/test_names.h"
#include "conversation/conversation_fixture.h"
#include "support/event_recorder.h"

namespace pl {
namespace {

using testing::Describe;
using Type = DSDialogueType;

// Runs a conversation against a story built in code and checks what it queues, delivers, records
// and saves. ChatFor starts the services and makes the conversation, which already runs the entry
// graph's start node, so its messages wait in MessagesQueue when the test gets the chat. Tests
// then deliver messages by hand, pick choices or run further nodes, and read the results from the
// chat, the progress data, the log or the saved slot.
class ChatTest : public testing::ConversationTest {
 protected:
  // A contact whose entry graph is `graph`, and its conversation made as GetOrCreateChatWith would.
  Chat& ChatFor(const DSDialogueContainerSO& graph) {
    // The contact must be in the story before Start() builds the library and the game state over
    // it.
    const Actor& actor = AddActor("mia", graph);
    Start();
    return state->GetOrCreateChatWith(actor);
  }
  // Delivers every queued message, as the driver would without the pauses.
  static void DeliverAll(Chat& chat) {
    while (!chat.MessagesQueue.empty()) {
      // The message leaves the queue before it is added, so whatever runs during AddMessage no
      // longer sees it as waiting.
      auto message = std::move(chat.MessagesQueue.front());
      chat.MessagesQueue.pop_front();
      chat.AddMessage(std::move(message));
    }
  }
};

TEST_F(ChatTest, TextLinesAreQueuedBeforeTheAttachmentAndLogged) {
  auto& graph = Graph("g");
  const Photo& beach = AddPhoto("beach");
  Node(graph, "hello", Type::SingleChoice, "Hi!\nDid you get my photo?", &beach);
  Chat& chat = ChatFor(graph);

  // One node gives three messages: one for each text line, then the attachment.
  EXPECT_EQ(Describe(chat.MessagesQueue),
            (std::vector<std::string>{"<- Hi!", "<- Did you get my photo?", "<- [beach]"}));
  // Describe prints the asset name in place of an attachment's text, so the text itself is checked
  // separately.
  EXPECT_EQ(chat.MessagesQueue.back().messageText, "Sent an attachment");
  EXPECT_TRUE(chat.MessagesQueue.front().isUnread);
  // The log keeps the node's text whole, line break included; only the queue sees it split.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"RUN NODE:", "Run node: hello",
                                                   "Hi!\nDid you get my photo?", "Photo: beach"}));
}

TEST_F(ChatTest, TextSplitsAtEveryKindOfLineBreakAndSkipsEmptyPieces) {
  const struct {
    std::string text;
    std::vector<std::string> queued;
  } cases[] = {
      {"one\r\ntwo", {"<- one", "<- two"}},
      {"one\rtwo\nthree", {"<- one", "<- two", "<- three"}},
      {"one\n\ntwo", {"<- one", "<- two"}},
      {"one\r\n", {"<- one"}},
      {"\n", {}},
      {"\r\n\rone\r", {"<- one"}},
  };
  auto& graph = Graph("g");
  auto& node = Node(graph, "n");
  Chat& chat = ChatFor(graph);
  for (const auto& c : cases) {
    // The same node is edited and run again, so its text has to be read on each run.
    node.Text = c.text;
    // The lines of the previous case were never delivered; clearing leaves only what this run
    // queues.
    chat.MessagesQueue.clear();
    chat.RunNode(&node);
    // PrintToString shows line breaks as escapes, so a failing case can be told from the others.
    EXPECT_EQ(Describe(chat.MessagesQueue), c.queued) << ::testing::PrintToString(c.text);
  }
}

TEST_F(ChatTest, TextFollowsTheLanguageRule) {
  auto& graph = Graph("g");
  auto& node = Node(graph, "n", Type::SingleChoice, "Hello");
  Chat& chat = ChatFor(graph);
  // The locale changes after the conversation is made, so the cases also show that the language is
  // chosen when a node runs.
  settings.SetLocale(Language::Russian);
  // A translation with visible text is used as it stands, spaces included. One made only of white
  // space falls back to English, and an empty English text suppresses the line even if a
  // translation exists.
  const struct {
    std::string english, russian;
    std::vector<std::string> queued;
  } cases[] = {
      {"Hello", " Привет ", {"<-  Привет "}},
      {"Hello", " \n ", {"<- Hello"}},
      {"", "Привет", {}},  // no English text: nothing at all
  };
  for (const auto& c : cases) {
    node.Text = c.english;
    node.Russian = c.russian;
    chat.MessagesQueue.clear();
    chat.RunNode(&node);
    EXPECT_EQ(Describe(chat.MessagesQueue), c.queued) << c.russian;
  }
}

TEST_F(ChatTest, RunningANodeRecordsHistoryAndPosition) {
  auto& graph = Graph("g");
  auto& first = Node(graph, "first", Type::SingleChoice, "a");
  auto& second = Node(graph, "second", Type::SingleChoice, "b");
  Then(first, &second);
  Chat& chat = ChatFor(graph);
  // Making the conversation has already run "first", so the node that follows it is next.
  EXPECT_EQ(chat.NextNodeToRun, &second);
  chat.RunNode(chat.NextNodeToRun);
  // Running "first" a second time moves the saved position back to it but adds no second history
  // entry.
  chat.RunNode(&first);

  // Entries join the graph and node names, as in "g_first", and stand in the order of the first
  // run.
  EXPECT_EQ(Progress().NodeHistory->Items(),
            (std::vector<StringList::Element>{"g_first", "g_second"}));
  EXPECT_EQ(state->ContactChatState(chat.Actor), ChatState("g", "first"));
  EXPECT_EQ(chat.CurrentDialogueGraph(), "g");
}

// A node text, the score it should leave when starting from 0, and how many change notices it
// should raise.
struct RelationshipCase {
  std::string text;
  int score;
  int notices;
};

class RelationshipTest : public ChatTest, public ::testing::WithParamInterface<RelationshipCase> {};

TEST_P(RelationshipTest, NodeChangesTheScoreShowsTheNoticeAndGoesOn) {
  auto& graph = Graph("g");
  auto& rel = Node(graph, "rel", Type::Relationship, GetParam().text);
  auto& after = Node(graph, "after", Type::SingleChoice, "after");
  Then(rel, &after);
  // ChatFor would be too late here: the node runs while the conversation is made, so the listener
  // has to be connected after Start() creates the state and before GetOrCreateChatWith.
  const Actor& actor = AddActor("mia", graph);
  Start();
  std::vector<std::pair<const Actor*, int>> notices;
  const Connection noticed = state->OnRelationshipChanged.Connect(
      [&](const Actor& who, int value) { notices.emplace_back(&who, value); });

  Chat& chat = state->GetOrCreateChatWith(actor);
  EXPECT_TRUE(chat.MessagesQueue.empty());  // the number is never shown
  EXPECT_EQ(state->GetRelationshipWith(actor), GetParam().score);
  ASSERT_EQ(notices.size(), static_cast<std::size_t>(GetParam().notices));
  if (!notices.empty()) {
    EXPECT_EQ(notices[0], std::make_pair(&actor, GetParam().score));
  }
  // The following node is only lined up; the empty queue above shows that its text has not been
  // run yet.
  EXPECT_EQ(chat.NextNodeToRun, &after);
}

// A sign and surrounding spaces are accepted, so " +3 " gives 3. "0" is valid but changes nothing
// and raises no notice, while "lots" and "+-2" are not numbers and leave the score at 0.
INSTANTIATE_TEST_SUITE_P(Texts, RelationshipTest,
                         ::testing::Values(RelationshipCase{"-2", -2, 1}, RelationshipCase{" +3 ", 3, 1},
                                           RelationshipCase{"0", 0, 0}, RelationshipCase{"lots", 0, 0},
                                           RelationshipCase{"+-2", 0, 0}),
                         [](const auto& info) { return testing::TestNameOf(info.param.text); });

TEST_F(ChatTest, MultipleChoiceOffersItsOwnOptionsButCanAnswerOnlyOnceDelivered) {
  auto& graph = Graph("g");
  auto& ask = Node(graph, "ask", Type::MultipleChoice, "Coffee?");
  Link(ask, "Yes", nullptr);
  Link(ask, "No", nullptr);
  Chat& chat = ChatFor(graph);

  // Addresses are compared: the chat exposes the node's own list, not a copy.
  EXPECT_EQ(&chat.Choices(), &ask.Choices);
  // "Coffee?" is still in the queue, so the player cannot answer yet.
  EXPECT_FALSE(chat.CanAnswer());
  EXPECT_TRUE(log.Contains("Choice: Yes"));
  EXPECT_TRUE(log.Contains("Choice: No"));
  DeliverAll(chat);
  EXPECT_TRUE(chat.CanAnswer());
}

TEST_F(ChatTest, OnlyTheSecondOptionIsRecordedAsSecondChoice) {
  auto& graph = Graph("g");
  auto& ask = Node(graph, "ask", Type::MultipleChoice, "Which?");
  for (const char* label : {"one", "two", "three"}) Link(ask, label, nullptr);
  Chat& chat = ChatFor(graph);

  // The options lead to no node, so the same list can be picked from several times. The first and
  // third picks must leave no record.
  chat.SelectChoice(ask.Choices[0]);
  chat.SelectChoice(ask.Choices[2]);
  EXPECT_EQ(Progress().SecondChoicesHistory->Size(), 0u);
  chat.SelectChoice(ask.Choices[1]);
  // The entry names the node that asked, not the label picked.
  EXPECT_EQ(Progress().SecondChoicesHistory->Items(), (std::vector<StringList::Element>{"g_ask"}));
}

TEST_F(ChatTest, AnswerIsDeliveredAtOnceAndCarriesThePlayersPhoto) {
  auto& graph = Graph("g");
  const PhotoFromPlayer& selfie = AddPlayerPhoto("selfie_send", AddPhoto("selfie"));
  // With no text and a photo that belongs to the player, the attachment travels with the answer.
  auto& ask = Node(graph, "ask", Type::MultipleChoice, "", &selfie);
  auto& next = Node(graph, "next", Type::SingleChoice, "Nice");
  Link(ask, "Here", &next);
  Chat& chat = ChatFor(graph);
  settings.SetLocale(Language::French);
  // The translation is added after the node ran, so the answer's text must be looked up when the
  // choice is selected.
  ask.Choices[0].French = "Voici";
  testing::EventRecorder<const Message&> added(chat.OnAddMessage);

  chat.SelectChoice(ask.Choices[0]);
  ASSERT_EQ(added.Count(), 1u);
  EXPECT_EQ(Describe(chat.Messages.back()), "-> Voici [selfie_send]");
  EXPECT_FALSE(chat.Messages.back().Unread());
  EXPECT_EQ(chat.NextNodeToRun, &next);
  EXPECT_EQ(&chat.Choices(), &ask.Choices);  // emptied only when the next node runs
}

TEST_F(ChatTest, ChoiceWithoutNextNodeKeepsTheOptionsOffered) {
  auto& graph = Graph("g");
  auto& ask = Node(graph, "ask", Type::MultipleChoice);
  Link(ask, "Hm", nullptr);
  Chat& chat = ChatFor(graph);
  chat.SelectChoice(ask.Choices[0]);
  EXPECT_EQ(chat.NextNodeToRun, nullptr);
  // With no node to move on to, the options stay and the player can answer again.
  EXPECT_TRUE(chat.CanAnswer());
}

TEST_F(ChatTest, EveryDeliveryWritesTheAutomaticSlot) {
  auto& graph = Graph("g");
  Node(graph, "n", Type::SingleChoice, "one\ntwo");
  Chat& chat = ChatFor(graph);
  // Making the conversation may itself write to the store, so the count starts after it.
  const int flushes = store.flushCount;
  DeliverAll(chat);
  // The text "one\ntwo" makes two messages, and each delivery flushes once.
  EXPECT_EQ(store.flushCount, flushes + 2);
  const std::string saved = SaveLoadService::SlotText(store, 0).value_or("");
  EXPECT_NE(saved.find("\"g_n\""), std::string::npos) << saved;
}

// Changes that no message follows reach slot 0 at once: the score of a story that ends on a
// relationship node, and the pick of a second option (recorded as the answer is saved).
TEST_F(ChatTest, ChangesThatNoMessageFollowsAreSavedToo) {
  auto& graph = Graph("g");
  auto& ask = Node(graph, "ask", Type::MultipleChoice, "Coffee?");
  auto& rel = Node(graph, "rel", Type::Relationship, "-3");
  Link(ask, "Yes", &rel);
  Link(ask, "No", &rel);
  Chat& chat = ChatFor(graph);
  DeliverAll(chat);
  chat.SelectChoice(ask.Choices[1]);
  // Read back from the slot, not from memory: the pick is on disk before the next node runs.
  EXPECT_EQ(slots.Load(0).SecondChoicesHistory->Items(),
            (std::vector<StringList::Element>{"g_ask"}));
  chat.RunNode(chat.NextNodeToRun);
  // The relationship node has no successor, so running it ends the story without queueing a
  // message that could trigger a save.
  EXPECT_TRUE(state->IsGameOver());
  const GameStateData saved = slots.Load(0);
  ASSERT_TRUE(saved.Relationships->Find(chat.Actor.Id));
  EXPECT_EQ(*saved.Relationships->Find(chat.Actor.Id), -3);
  EXPECT_TRUE(saved.NodeHistory->Contains("g_rel"));
}

TEST_F(ChatTest, AScoreOfTheFirstNodeIsSavedAsTheConversationIsMade) {
  auto& graph = Graph("g");
  Node(graph, "warm", Type::Relationship, "2");
  const Chat& chat = ChatFor(graph);
  const GameStateData saved = slots.Load(0);
  // Nothing was delivered or run by the test itself, so the score was written while the
  // conversation was being made.
  ASSERT_TRUE(saved.Relationships && saved.Relationships->Find(chat.Actor.Id));
  EXPECT_EQ(*saved.Relationships->Find(chat.Actor.Id), 2);
}

TEST_F(ChatTest, BranchWaitsWhileItsWayOnLeadsNowhere) {
  auto& graph = Graph("g");
  const VideoFrames& live = AddLive("concert");
  auto& wait = Node(graph, "wait", Type::BranchChoice, "Watching?", &live);
  auto& after = Node(graph, "after", Type::SingleChoice, "Done");
  // The first target is taken when the branch is answered with true, the second with false. Here
  // false leads nowhere.
  Branch(wait, &after, nullptr);
  Chat& chat = ChatFor(graph);

  EXPECT_EQ(Describe(chat.MessagesQueue), (std::vector<std::string>{"<- Watching?", "<- [concert]"}));
  EXPECT_TRUE(chat.MessagesQueue.back().isBranch);
  EXPECT_TRUE(chat.IsWaitLive());
  // The result tells whether the branch is still waiting: false finds no target, so it returns
  // true and keeps currentBranchNode; true moves on to "after" and returns false.
  EXPECT_TRUE(chat.BranchChoiceOrRepeat(false));
  EXPECT_EQ(chat.currentBranchNode, &wait);
  EXPECT_FALSE(chat.BranchChoiceOrRepeat(true));
  EXPECT_EQ(chat.currentBranchNode, nullptr);
  EXPECT_FALSE(chat.IsWaitLive());
  // The target node runs within the call, so its line is already at the back of the queue.
  EXPECT_EQ(Describe(chat.MessagesQueue.back()), "<- Done");
}

TEST_F(ChatTest, SummaryCountsEveryUnreadMessageButShowsOnlyVisibleOnes) {
  auto& graph = Graph("g");
  const Actor& zoe = AddActor("zoe", Graph("z"), false);
  const Photo& beach = AddPhoto("beach");
  auto& card = Node(graph, "card", Type::SingleChoice, "", &zoe);
  auto& more = Node(graph, "more", Type::SingleChoice, "Look", &beach);
  Then(card, &more);
  Chat& chat = ChatFor(graph);

  DeliverAll(chat);  // only the contact card
  // The contact card counts as unread although the summary has nothing to show for it.
  EXPECT_EQ(chat.UnreadCount(), 1);
  EXPECT_EQ(chat.GetContactContentType(), ContactContentType::None);
  EXPECT_EQ(chat.GetContactMessage(), "");

  chat.RunNode(&more);
  EXPECT_EQ(chat.GetContactContentType(), ContactContentType::Typing);
  // Only the text is delivered, which leaves the photo at the head of the queue.
  auto text = std::move(chat.MessagesQueue.front());
  chat.MessagesQueue.pop_front();
  chat.AddMessage(std::move(text));
  // The photo at the head of the queue is not typed: the last visible message shows.
  EXPECT_FALSE(chat.IsActorTypingMessage());
  EXPECT_EQ(chat.GetContactContentType(), ContactContentType::Message);
  EXPECT_EQ(chat.GetContactMessage(), "Look");
  DeliverAll(chat);
  EXPECT_EQ(chat.GetContactContentType(), ContactContentType::Photo);
  // Three unread messages: the card, "Look" and the photo.
  EXPECT_EQ(chat.UnreadCount(), 3);
  chat.AddMessage(Message::PlayerAnswer("me", nullptr));
  EXPECT_EQ(chat.UnreadCount(), 3);  // answers never count

  // A flag, a chapter start and a graph jump make no bubble, so they raise no badge.
  const Trigger& flag = AddTrigger("flag");
  const Chapter& chapter = AddChapter("ch2");
  for (const ContentAsset* bookkeeping : std::initializer_list<const ContentAsset*>{&flag, &chapter, &graph}) {
    chat.AddMessage(Message::ContactAttachment(*bookkeeping));
    EXPECT_FALSE(chat.Messages.back().MakesBubble());
  }
  EXPECT_EQ(chat.UnreadCount(), 3);
}

TEST_F(ChatTest, MessageTypeTellsVideosFromLiveStreams) {
  const VideoFrames& rain = AddVideo("rain");
  const VideoFrames& concert = AddLive("concert");
  // Both videos and live streams are VideoFrames; the library that holds the asset decides the
  // type, so one in neither gives None.
  VideoFrames stray;  // in no library
  const Trigger& flag = AddTrigger("flag");
  Start();
  const Message video = Message::ContactAttachment(rain);
  const Message live = Message::ContactAttachment(concert);
  EXPECT_EQ(video.ContentType(*state), ContactContentType::Video);
  EXPECT_EQ(live.ContentType(*state), ContactContentType::LiveStart);
  state->SetLiveEnded(concert);
  // The message itself has not changed; its type is worked out from the current state on each
  // call.
  EXPECT_EQ(live.ContentType(*state), ContactContentType::LiveEnded);
  EXPECT_EQ(Message::ContactAttachment(stray).ContentType(*state), ContactContentType::None);
  EXPECT_EQ(Message::ContactAttachment(flag).ContentType(*state), ContactContentType::None);
  EXPECT_EQ(Message::ContactLine("hi").ContentType(*state), ContactContentType::Message);
}

TEST_F(ChatTest, MissingSavedGraphOrNodeStartsTheEntryGraphAfresh) {
  auto& graph = Graph("g");
  Node(graph, "start", Type::SingleChoice, "Hello again");
  const Actor& actor = AddActor("mia", graph);
  Start();
  // In the first case the graph is unknown; in the second the graph exists but the node does not.
  for (const auto& [savedGraph, savedNode] :
       {std::pair{"gone", "start"}, std::pair{"g", "deleted_node"}}) {
    // Clearing the log makes the warning count below belong to this case alone.
    log.Clear();
    // The chat is built directly so that Start can be given a saved position of the test's
    // choosing.
    Chat chat(*state, settings, actor);
    chat.Start(savedGraph, savedNode);
    EXPECT_EQ(Describe(chat.MessagesQueue), (std::vector<std::string>{"<- Hello again"}));
    EXPECT_TRUE(chat.Messages.empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << savedGraph << " " << savedNode;
  }
}

TEST_F(ChatTest, GraphWithoutStartNodeLeavesTheConversationIdle) {
  auto& graph = Graph("g");
  // Without a start node nothing runs: the queue stays empty, no answer is possible and one
  // warning is logged.
  Node(graph, "n", Type::SingleChoice, "never").IsStartingDialogue = false;
  Chat& chat = ChatFor(graph);
  EXPECT_TRUE(chat.MessagesQueue.empty());
  EXPECT_FALSE(chat.CanAnswer());
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace pl
