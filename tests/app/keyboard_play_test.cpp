// The demo story played in the phone scene from its first message to its end with keys only
// (no pointer event at all), on the manual clock, reaches the transcript autoplay prints with
// the first pick: each contact's messages and answers, in order.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/autoplay_command.h"
#include "app/live_watch.h"
#include "phone/contact_button.h"
#include "phone/contacts_window.h"
#include "phone/home_screen.h"
#include "phone/live_message.h"
#include "phone/phone_fixture.h"
#include "windows/new_chapter_window.h"

namespace pl {
namespace {

using Transcripts = std::map<std::string, std::vector<std::string>>;

// Autoplay's transcript lines, contact by contact (the streams' own "~" lines left out).
Transcripts ByContact(const std::string& transcript) {
  Transcripts byName;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("<- ", 0) != 0 && line.rfind("-> ", 0) != 0) continue;
    byName[line.substr(3, line.find(": ") - 3)].push_back(line);
  }
  return byName;
}

// A player at the keyboard: what they see decides which keys they press.
class KeyboardPlayer {
 public:
  explicit KeyboardPlayer(PhoneScene& scene) : scene_(scene), screen_(scene.GetScreen()) {}

  // One look at the phone and the keys it calls for, if any.
  void Step() {
    if (ModalWindow& chapter = *scene_.ChapterWindow().ModalWindow; chapter.IsOpen()) {
      FocusAndPress(chapter.CloseButton());
      return;
    }
    if (LivePlayer& live = scene_.Live(); live.IsShown()) {
      if (live.OfferedChoices()) Press(Key::Digit1);
      else if (live.AcceptsTapNow()) Press(Key::Space);
      return;
    }
    const Chat* wanted = ChatNeedingThePlayer();
    ChatWindow& chat = scene_.ChatView();
    if (chat.IsShown()) {
      const Chat* open = chat.OpenedChat();
      if (open && open->CanAnswer()) return Press(Key::Digit1);
      for (BaseMessage* bubble : chat.Bubbles())
        if (auto* live = dynamic_cast<LiveMessage*>(bubble);
            live && live->currentVideoFrames && !scene_.Session().state.LiveEnded(*live->currentVideoFrames)) {
          FocusAndPress(*live->LiveButton);
          return;
        }
      if (wanted && wanted != open) screen_.PressBack();  // Escape
      return;
    }
    if (!wanted) return;
    if (ContactsWindow& contacts = scene_.ContactsList(); contacts.IsShown()) {
      for (ContactButton* row : contacts.spawned)
        if (row->Button->Text() == wanted->Actor.Name) FocusAndPress(*row->Button);
      return;
    }
    FocusAndPress(scene_.Home().AppButton(PhoneApp::Messages));
  }
  int KeysPressed() const { return keys_; }

 private:
  // The conversation that waits for the player: one offering replies or inviting to a stream
  // not yet watched to its end.
  const Chat* ChatNeedingThePlayer() const {
    for (const auto& chat : scene_.Session().state.currentState->Chats) {
      if (chat->CanAnswer()) return chat.get();
      for (const Message& message : chat->Messages)
        if (UnendedLive(message)) return chat.get();
    }
    return nullptr;
  }
  // Tabs to the control, as far as one round of the focus order, and presses Enter.
  void FocusAndPress(View& target) {
    if (!screen_.IsReachable(target)) return;
    for (std::size_t i = 0, n = screen_.FocusOrder().size(); i <= n && screen_.Focused() != &target; ++i) {
      Press(Key::Tab);
    }
    if (screen_.Focused() != &target) return;
    Press(Key::Enter);
  }
  void Press(Key key) {
    screen_.PressKey(key);
    ++keys_;
  }

  PhoneScene& scene_;
  Screen& screen_;
  int keys_ = 0;
};

class KeyboardPlayTest : public testing::PhoneTest {};

TEST_F(KeyboardPlayTest, TheDemoPlayedWithKeysOnlyReachesTheTranscriptOfAutoplayWithTheFirstPick) {
  scene.reset();
  std::unique_ptr<Story> demo = testing::LoadDemoStory();
  ASSERT_NE(demo, nullptr);
  std::ostringstream out, err;
  MemoryPreferencesStore autoplayStore;
  ASSERT_EQ(RunAutoplay(*demo, autoplayStore, system, AutoplayOptions{}, out, err), kAutoplayDone) << err.str();
  ASSERT_NE(out.str().find("COMING SOON"), std::string::npos);
  const Transcripts expected = ByContact(out.str());

  ASSERT_TRUE(Reload(demo->root));
  KeyboardPlayer player(*scene);
  ASSERT_TRUE(RunUntil([&] {
    player.Step();
    return scene->ComingSoon().IsVisible();
  }, 3600)) << "the story did not reach its end";
  EXPECT_GT(player.KeysPressed(), 100);

  Transcripts played;
  for (const auto& chat : Progress().currentState->Chats)
    for (const Message& message : chat->Messages)
      played[chat->Actor.Name].push_back(TranscriptLine(*chat, message, false));
  EXPECT_EQ(played, expected);
}

}  // namespace
}  // namespace pl
