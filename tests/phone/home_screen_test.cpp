// The home screen in the running scene: app names in the chosen language, the unread point
// and the Messages app opening the contacts list.
#include "phone/home_screen.h"

#include <gtest/gtest.h>

#include "phone/phone_fixture.h"

namespace pl {
namespace {

class HomeScreenTest : public testing::PhoneTest {
 protected:
  HomeScreen& Home() const { return scene->Home(); }
};

TEST_F(HomeScreenTest, AppNamesFollowTheLanguageSetWhileTheHomeScreenIsUp) {
  EXPECT_EQ(Home().AppLabel(PhoneApp::Messages).Text(), "Messages");
  scene->SetLanguage(Language::Russian);
  EXPECT_EQ(Settings().Locale(), Language::Russian);
  EXPECT_EQ(Home().AppLabel(PhoneApp::Messages).Text(), "Сообщения");
  EXPECT_EQ(Home().AppLabel(PhoneApp::Gallery).Text(), story->ui.Label("app.gallery").Russian);

  Build();
  EXPECT_EQ(Home().AppLabel(PhoneApp::Messages).Text(), "Сообщения") << "kept over a restart";
}

TEST_F(HomeScreenTest, TheUnreadPointShowsWhileAnyMessageIsUnread) {
  clock.Seconds(0.2);
  EXPECT_FALSE(Home().Unread().Point->IsShown());

  const Message& message = Deliver("mia", "Hello?");
  clock.Seconds(0.2);
  EXPECT_TRUE(Home().Unread().Point->IsShown());

  const_cast<Message&>(message).MarkRead();
  clock.Seconds(0.2);
  EXPECT_FALSE(Home().Unread().Point->IsShown());
}

TEST_F(HomeScreenTest, TheMessagesAppOpensTheContactsList) {
  EXPECT_FALSE(Contacts().IsVisible());
  Tap(Home().AppButton(PhoneApp::Messages));
  EXPECT_TRUE(Contacts().IsVisible());
}

}  // namespace
}  // namespace pl
