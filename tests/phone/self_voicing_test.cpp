// Reading aloud: what is handed to speech, in which language and in which order, as a short
// chat plays and the keyboard's focus moves; nothing while the setting is off.
#include "phone/self_voicing.h"

#include <gtest/gtest.h>

#include "phone/phone_fixture.h"

namespace pl {
namespace {

using Lines = std::vector<testing::RecordingSpeech::Line>;

class SelfVoicingTest : public testing::PhoneTest {
 protected:
  // Mia's first messages and replies arrive, Tab goes to the first reply, R repeats it.
  void PlayMiasHello() {
    scene->OpenChat(ActorOf("mia"));
    ASSERT_TRUE(RunUntilAnswerable("mia"));
    clock.Seconds(0.5);
    View& firstReply = *ChatView().OptionButtons().front()->Control;
    for (int tabs = 0; tabs < 20 && GetScreen().Focused() != &firstReply; ++tabs) GetScreen().PressKey(Key::Tab);
    ASSERT_EQ(GetScreen().Focused(), &firstReply);
    GetScreen().PressKey(Key::Repeat);
  }
  // The story's lines ("Name: text", the replies) and the last two: the focus's last stop
  // and R. Tab reaches the reply through the header's and the bubbles' controls, each said as
  // it takes the focus.
  void ExpectRead(Language language, const Lines& expected) {
    Settings().SetSelfVoicing(true);
    Settings().SetLocale(language);
    Build();
    PlayMiasHello();
    const Lines& said = speech.lines;
    ASSERT_GE(said.size(), 2u);
    Lines story;
    for (const auto& line : said)
      if (line.first.find(": ") != std::string::npos) story.push_back(line);
    story.push_back(said[said.size() - 2]);
    story.push_back(said.back());
    EXPECT_EQ(story, expected);
    EXPECT_GT(speech.stops, 0) << "the focus and R cut what was being said";
  }
};

TEST_F(SelfVoicingTest, AShortChatIsReadInEnglish) {
  // Leo writes meanwhile: every contact's message is read as it arrives.
  ExpectRead(Language::English, {{"Mia: Hi!", "en"}, {"Leo: Hey, it's Leo.", "en"}, {"Mia: Did you get my photo?", "en"},
                                 {"Mia: a photo", "en"}, {"Replies: 1: Yes. 2: Smile", "en"}, {"Yes", "en"}, {"Yes", "en"}});
}

TEST_F(SelfVoicingTest, AShortChatIsReadInRussian) {
  ExpectRead(Language::Russian, {{"Mia: Привет!", "ru"}, {"Leo: Привет, это Лео.", "ru"}, {"Mia: Ты получил моё фото?", "ru"},
                                 {"Mia: фото", "ru"}, {"Ответы: 1: Да. 2: Smile", "ru"}, {"Да", "ru"}, {"Да", "ru"}});
}

TEST_F(SelfVoicingTest, AMessageWithoutTextIsReadAsWhatItCarries) {
  Settings().SetSelfVoicing(true);
  Settings().SetLocale(Language::Russian);
  const struct {
    const char* text;
    const ContentAsset* attachment;
    std::string said;  // empty: nothing
  } cases[] = {
      {"", testing::FindAsset(story->photos, "beach"), "Mia: фото"},
      {"", testing::FindAsset(story->photoGroups, "pair1"), "Mia: фото"},
      {"", testing::FindAsset(story->videos, "rain"), "Mia: видео"},
      {"", testing::FindAsset(story->lives, "concert"), "Mia: прямой эфир"},
      {"", &ActorOf("zoe"), "Mia: " + scene->Look().Label("preview.attachment")},
      {"Emoji Smile", nullptr, "Mia: Эмодзи"},
      {"", testing::FindAsset(story->delays, "two_hours"), "Два часа спустя"},
      {"", testing::FindAsset(story->triggers, "met_mia"), ""},
      {"", testing::FindAsset(story->chapters, "ch2"), ""},
  };
  for (const auto& c : cases) {
    speech.lines.clear();
    scene->Voice().SayMessage(ChatOf("mia"), testing::TestMessage(c.text, c.attachment, false));
    const std::string said = speech.lines.empty() ? "" : speech.lines.back().first;
    EXPECT_EQ(said, c.said) << (c.attachment ? c.attachment->assetName : c.text);
  }
}

TEST_F(SelfVoicingTest, NothingIsSaidWhileTheSettingIsOffOrWithoutAnEngine) {
  PlayMiasHello();
  EXPECT_TRUE(speech.lines.empty());
  Settings().SetSelfVoicing(true);
  speech.available = false;
  GetScreen().PressKey(Key::Tab);
  GetScreen().PressKey(Key::Repeat);
  EXPECT_TRUE(speech.lines.empty());
}

TEST_F(SelfVoicingTest, AFocusedSwitchIsSaidWithItsRowAndItsState) {
  Settings().SetSelfVoicing(true);
  scene->OpenApp(PhoneApp::Settings);
  clock.Seconds(0.3);
  GetScreen().SetFocus(scene->Settings().Sounds);
  EXPECT_EQ(speech.lines.back().first, "Sounds, on");
  GetScreen().PressKey(Key::Enter);
  GetScreen().SetFocus(nullptr);
  GetScreen().SetFocus(scene->Settings().Sounds);
  EXPECT_EQ(speech.lines.back().first, "Sounds, off");
  GetScreen().SetFocus(scene->Settings().TextSize);
  EXPECT_EQ(speech.lines.back().first, "Text size, 100 %");
}

}  // namespace
}  // namespace pl
