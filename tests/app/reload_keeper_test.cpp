// `play --watch` after an edit: the new scene opens what the old one showed and keeps what
// the player had read, though the resumed node delivers its messages again.
#include "app/reload_keeper.h"

#include <gtest/gtest.h>

#include "app/open_view.h"
#include "phone/phone_fixture.h"

namespace pl {
namespace {

class ReloadKeeperTest : public testing::PhoneTest {};

TEST_F(ReloadKeeperTest, TheOpenChatStaysOpenAndReadMessagesStayRead) {
  scene->OpenChat(ActorOf("mia"));
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  ASSERT_TRUE(RunUntil([&] { return ChatOf("leo").UnreadCount() > 0; }));
  const int leoUnread = ChatOf("leo").UnreadCount();
  ASSERT_EQ(ChatOf("mia").UnreadCount(), 0);

  KeptPhone kept = KeepPhone(*scene);
  EXPECT_EQ(kept.view, "chat:mia");
  ASSERT_TRUE(Reload(testing::FixturePath("tiny")));
  const KeptReading keeper(*scene, *story, std::move(kept));
  ASSERT_TRUE(RunUntilAnswerable("mia"));
  ASSERT_TRUE(RunUntil([&] { return ChatOf("leo").UnreadCount() >= leoUnread; }));

  EXPECT_TRUE(ChatView().IsShown());
  EXPECT_EQ(ShownView(*scene), "chat:mia");
  EXPECT_EQ(ChatOf("mia").UnreadCount(), 0);
  EXPECT_EQ(ChatOf("leo").UnreadCount(), leoUnread) << "unread before the edit, unread after it";
}

TEST_F(ReloadKeeperTest, AnAppAndThePhotoViewerOverItAreNamedInOrder) {
  scene->OpenApp(PhoneApp::Gallery);
  scene->OpenPhoto(*testing::FindAsset(story->photos, "beach"));
  clock.Seconds(1);
  EXPECT_EQ(ShownView(*scene), "gallery,photo:beach");
}

}  // namespace
}  // namespace pl
