// The contacts list in the running scene: rows per showing, polling, indicators and badges.
#include "phone/contacts_window.h"

#include <gtest/gtest.h>

#include "phone/chat_window.h"
#include "phone/phone_fixture.h"

namespace pl {
namespace {

using testing::FindAsset;

// Drives the contacts list in a scene run by a test clock and reads back what its rows show. Tests
// open the list, add contacts or deliver messages, then step the clock so that polls and
// end-of-frame destroys take place before anything is checked. RowNames reads the window's own
// record of rows, while RowViews counts the views left in the container, so a row forgotten by one
// side but kept by the other shows up. Rows are reached by position: Mia is 0, Leo is 1 and Zoe,
// once added, is 2.
class ContactsWindowTest : public testing::PhoneTest {
 protected:
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const ContactButton* row : Contacts().spawned) names.push_back(row->Button->Text());
    return names;
  }
  // The rows still in the list's container, once the frame's destroys are done.
  std::size_t RowViews() {
    clock.Frames(1);
    return Contacts().ContactsRoot->ChildCount();
  }
  // Hiding the list empties spawned, so take a fresh reference after each reopening; at() throws
  // for a missing row instead of reading past the end.
  ContactButton& Row(std::size_t index) const { return *Contacts().spawned.at(index); }
};

TEST_F(ContactsWindowTest, EachShowingListsTheOpenedContactsOnceInAuthoredOrder) {
  scene->OpenContacts();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mia", "Leo"}));
  EXPECT_EQ(Row(0).Button->Icon(), ActorOf("mia").Avatar);
  EXPECT_EQ(Contacts().Title().Text(), "Chats");

  Contacts().Hide();
  EXPECT_TRUE(Contacts().spawned.empty());
  EXPECT_EQ(RowViews(), 0u);

  Progress().AddContact(ActorOf("zoe"));
  scene->OpenContacts();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mia", "Leo", "Zoe"}));
  // Two rows left over from the first showing would make this 5.
  EXPECT_EQ(RowViews(), 3u);
}

TEST_F(ContactsWindowTest, ClosingTheChatRepaintsTheListAndAHiddenListKeepsNoRows) {
  scene->OpenChat(ActorOf("mia"));
  // Zoe joins while the list is already up, so only the repaint on closing the chat can bring her
  // in.
  Progress().AddContact(ActorOf("zoe"));
  ChatView().Hide();  // repaints the visible list
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mia", "Leo", "Zoe"}));
  EXPECT_EQ(RowViews(), 3u);

  // The chat was opened without the list (a banner tap): its repaint finds the list hidden.
  Contacts().Hide();
  ChatView().Show();
  ChatView().OpenChatWith(ActorOf("leo"));
  ChatView().Hide();
  EXPECT_TRUE(Contacts().spawned.empty());
  EXPECT_EQ(RowViews(), 0u);
  scene->OpenContacts();
  EXPECT_EQ(RowViews(), 3u) << "each contact exactly once";
}

TEST_F(ContactsWindowTest, AContactWithoutMessagesReadsChatIsEmpty) {
  Progress().AddContact(ActorOf("zoe"));
  // With nothing queued, Zoe's conversation cannot type or send before the row is read.
  ChatOf("zoe").MessagesQueue.clear();
  scene->OpenContacts();
  ContactButton& zoe = Row(2);
  EXPECT_EQ(zoe.Message->Text(), "Chat is empty.");
  EXPECT_EQ(zoe.ShownIndicator(), zoe.MessageBox);
  EXPECT_FALSE(zoe.MessageCounter->IsShown());
  // The count is written even while its badge is hidden.
  EXPECT_EQ(zoe.MessageCounterText->Text(), "0");
}

TEST_F(ContactsWindowTest, RowsFollowTheConversationWithinATenthOfASecond) {
  scene->OpenContacts();
  ContactButton& mia = Row(0);
  // The driver's first scan makes the conversation; the row reads it at its next refresh.
  clock.Frames(2);
  // The extra 0.02 s puts the wait safely past one refresh, wherever in its period the poll
  // stands.
  clock.Seconds(ContactsWindow::kRefreshSeconds + 0.02);
  ASSERT_TRUE(ChatOf("mia").IsActorTypingMessage());
  EXPECT_EQ(mia.ShownIndicator(), mia.TypingBox) << "typing before the first message";
  EXPECT_EQ(mia.Message->Text(), "");

  ASSERT_TRUE(RunUntil([&] { return ChatOf("mia").Messages.size() == 1; }));
  clock.Seconds(ContactsWindow::kRefreshSeconds + 0.02);
  EXPECT_EQ(mia.Message->Text(), "Hi!");
  // Typing outranks the kind of the last message, yet the row keeps that message's text.
  EXPECT_EQ(mia.ShownIndicator(), mia.TypingBox) << "the next line is on its way";
  EXPECT_TRUE(mia.MessageCounter->IsShown());
  EXPECT_EQ(mia.MessageCounterText->Text(), "1");

  ASSERT_TRUE(RunUntil([&] { return ChatOf("mia").Messages.size() == 3; }));
  clock.Seconds(ContactsWindow::kRefreshSeconds + 0.02);
  EXPECT_EQ(mia.ShownIndicator(), mia.PhotoBox);
  EXPECT_EQ(mia.Message->Text(), "Sent an attachment");
  EXPECT_EQ(mia.MessageCounterText->Text(), "3");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mia", "Leo"})) << "authored order, whatever the activity";
}

// One kind of last message and the box it should light. The attachment is a function because the
// parameters are made before a test has its story; an empty one stands for plain text.
struct IndicatorCase {
  std::string name;
  std::function<const ContentAsset*(const Story&)> attachment;
  bool ended;
  // A pointer to member can name the box before a row exists; the test applies it to Leo's row.
  View* ContactButton::*indicator;
};

class IndicatorTest : public ContactsWindowTest, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(IndicatorTest, ShowsExactlyTheIndicatorOfTheLastMessage) {
  const IndicatorCase& c = GetParam();
  Chat& leo = ChatOf("leo");
  // An empty queue keeps Leo from typing, which would otherwise take over the indicator.
  leo.MessagesQueue.clear();
  const ContentAsset* attachment = c.attachment ? c.attachment(*story) : nullptr;
  // The cast result is dereferenced, so a case with ended set needs a VideoFrames attachment. The
  // live is marked before the list opens, so the first paint already sees it ended.
  if (c.ended) Progress().SetLiveEnded(*AssetAs<VideoFrames>(attachment));
  Deliver("leo", attachment ? "" : "Hello", attachment);
  scene->OpenContacts();
  ContactButton& row = Row(1);
  EXPECT_EQ(row.ShownIndicator(), row.*c.indicator);
  int shown = 0;
  // ShownIndicator names a single box, so the boxes are counted as well to catch two showing at
  // once.
  for (View* box : {row.MessageBox, row.LiveStartBox, row.LiveEndedBox, row.PhotoBox, row.VideoBox, row.TypingBox})
    shown += box->IsShown() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

// Each case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. The two live cases share one asset and differ only in the ended flag.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IndicatorTest,
    ::testing::Values(
        IndicatorCase{"Text", nullptr, false, &ContactButton::MessageBox},
        IndicatorCase{"Photo", [](const Story& s) -> const ContentAsset* { return FindAsset(s.photos, "beach"); },
                      false, &ContactButton::PhotoBox},
        IndicatorCase{"Video", [](const Story& s) -> const ContentAsset* { return FindAsset(s.videos, "rain"); },
                      false, &ContactButton::VideoBox},
        IndicatorCase{"LiveStart",
                      [](const Story& s) -> const ContentAsset* { return FindAsset(s.lives, "concert"); }, false,
                      &ContactButton::LiveStartBox},
        IndicatorCase{"LiveEnded",
                      [](const Story& s) -> const ContentAsset* { return FindAsset(s.lives, "concert"); }, true,
                      &ContactButton::LiveEndedBox}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContactsWindowTest, AnIdleListRewritesNothing) {
  scene->OpenContacts();
  clock.Frames(2);
  GetScreen().Layout();
  // Layout comes first so that pending work is settled; a dirty flag seen later comes from the
  // call or polls being tested.
  GetScreen().ClearDirty();
  // Handing the row the values it already holds must not touch its views.
  Row(1).SetContent(Row(1).prevContentType, Row(1).prevMessage, Row(1).prevUnreadMessages);
  EXPECT_FALSE(GetScreen().IsDirty());
  // Leo waits on a flag: his row's polls change nothing for seconds on end.
  ChatOf("mia").MessagesQueue.clear();
  // Gives the rows time to paint what clearing Mia's queue changed, before the quiet second is
  // measured.
  clock.Seconds(0.5);
  GetScreen().Layout();
  GetScreen().ClearDirty();
  clock.Seconds(1);
  EXPECT_FALSE(GetScreen().IsDirty());
}

TEST_F(ContactsWindowTest, ATapOnARowOpensItsChatOverTheList) {
  scene->OpenContacts();
  EXPECT_EQ(Tap(*Row(1).Button), Row(1).Button);
  EXPECT_TRUE(ChatView().IsVisible());
  ASSERT_NE(ChatView().OpenedChat(), nullptr);
  // Addresses are compared: the chat must hold the story's own actor, not an equal copy.
  EXPECT_EQ(&ChatView().OpenedChat()->Actor, &ActorOf("leo"));
  EXPECT_TRUE(Contacts().IsShown());
}

}  // namespace
}  // namespace pl
