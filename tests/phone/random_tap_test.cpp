// Ten minutes of virtual play driven by a seeded stream of random input: taps, drags, the
// wheel, the back key, language changes, resets and restarts; most taps on buttons. After every step: no message
// stands twice in a chat, each unread count is the messages not yet shown in the chat
// window, and the back key's windows are exactly the visible windows that close with it.
#include <map>
#include <random>
#include <set>

#include "phone/android_back_button.h"
#include "phone/chat_window.h"
#include "phone/option_button.h"
#include "phone_fixture.h"

namespace pl {
namespace {

class RandomTapTest : public testing::PhoneTest {
 protected:
  // What the test expects of one conversation since the scene was built.
  struct Seen {
    std::size_t messages = 0;  // delivered so far
    int unread = 0;            // delivered while its chat was not on screen
  };

  // The conversation the chat window shows (and marks read), from the moment it opens.
  const Chat* OpenChat() const { return ChatView().OpenedChat(); }

  void Act(std::mt19937& random) {
    Screen& screen = GetScreen();
    const Rect area = screen.Root().ScreenRect();
    std::uniform_real_distribution<float> x(area.x, area.x + area.w), y(area.y, area.y + area.h);
    const int action = std::uniform_int_distribution<int>(0, 99)(random);
    screen.Layout();
    if (action < 35) {
      // Most taps land on something that answers them, as a player's do.
      std::vector<const View*> buttons;
      for (const OptionButton* option : ChatView().OptionButtons())  // the replies first
        if (option->IsVisible()) buttons.push_back(option);
      if (buttons.empty() || action % 2) CollectButtons(screen.Root(), buttons);
      if (!buttons.empty())
        screen.Tap(buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)]
                       ->ScreenRect()
                       .Center());
    } else if (action < 60) {
      screen.Tap({x(random), y(random)});
    } else if (action < 72) {
      const Vec2 from{x(random), y(random)}, to{x(random), y(random)};
      screen.PointerDown(from);
      screen.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
      screen.PointerMove(to);
      screen.PointerUp(to);
    } else if (action < 80) {
      screen.Wheel({x(random), y(random)}, std::uniform_real_distribution<float>(-3, 3)(random));
    } else if (action < 92) {
      screen.PressBack();
    } else if (action < 98) {
      scene->SetLanguage(static_cast<Language>(std::uniform_int_distribution<int>(0, 5)(random)));
    } else if (action < 99) {
      Restart(/*reset=*/true);
    } else {
      Restart(/*reset=*/false);  // a kill and a new start: the saved progress loads
    }
  }

  void Restart(bool reset) {
    scene.reset();
    if (reset) store = MemoryPreferencesStore();
    Build();
    seen.clear();
  }

  // Counts what arrived since the last look, then checks every invariant.
  void Check() {
    const Chat* open = OpenChat();
    const GameState& state = Progress();
    for (const auto& chat : state.currentState->Chats) {
      const auto [entry, isNew] = seen.try_emplace(&chat->Actor);
      Seen& s = entry->second;
      // A conversation made since the last look starts with the messages rebuilt from the
      // saved progress, which are read; what came after them is counted below.
      if (isNew)
        while (s.messages < chat->Messages.size() && !chat->Messages[s.messages].isUnread) ++s.messages;
      for (std::size_t i = s.messages; i < chat->Messages.size(); ++i)
        if (!chat->Messages[i].isChoice && chat->Messages[i].MakesBubble() && chat.get() != open)
          ++s.unread;  // only what shows as a bubble raises the badge
      s.messages = chat->Messages.size();
      if (chat.get() == open) s.unread = 0;
      EXPECT_EQ(chat->UnreadCount(), s.unread) << chat->Actor.Name;

      std::set<const Message*> unique;
      for (std::size_t i = 0; i < chat->Messages.size(); ++i) {
        const Message& message = chat->Messages[i];
        EXPECT_TRUE(unique.insert(&message).second) << chat->Actor.Name;
        if (i == 0) continue;
        const Message& before = chat->Messages[i - 1];
        EXPECT_FALSE(before.messageText == message.messageText && before.attachment == message.attachment &&
                     before.isChoice == message.isChoice)
            << chat->Actor.Name << " delivered " << message.messageText << " twice";
      }
    }

    std::set<const View*> ordered;
    for (const ViewComponent* window : GetScreen().BackKeyOrder()) {
      EXPECT_TRUE(window->GetView().IsVisible());
      EXPECT_TRUE(ordered.insert(&window->GetView()).second) << "a window listed twice";
    }
    std::set<const View*> visible;
    CollectBackWindows(GetScreen().Root(), visible);
    EXPECT_EQ(ordered, visible);
  }

  static void CollectButtons(const View& view, std::vector<const View*>& out) {
    if (!view.IsVisible()) return;
    if (dynamic_cast<const Button*>(&view)) out.push_back(&view);
    for (const auto& child : view.Children()) CollectButtons(*child, out);
  }

  static void CollectBackWindows(const View& view, std::set<const View*>& out) {
    if (!view.IsVisible()) return;
    if (view.GetComponent<AndroidBackButton>()) out.insert(&view);
    for (const auto& child : view.Children()) CollectBackWindows(*child, out);
  }

  std::map<const Actor*, Seen> seen;
};

TEST_F(RandomTapTest, TenMinutesOfRandomInputKeepEveryInvariant) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Restart(/*reset=*/true);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> pause(0.05, 3.0);
    int steps = 0;
    for (double played = 0; played < 600 && !HasFailure(); ++steps) {
      Act(random);
      Check();
      const double seconds = pause(random);
      clock.Seconds(seconds);
      played += seconds;
      Check();
    }
    EXPECT_GT(steps, 300);
  }
}

}  // namespace
}  // namespace pl
