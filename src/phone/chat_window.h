// ChatWindow: the open conversation with one contact: the header with the contact, the last
// messages as bubbles, the typing indicator kept at the end, and the reply buttons.
//
// The window mirrors the conversation it shows through the conversation's two events, and
// hands a tapped reply back to it. There is one chat window in the app.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "content/records.h"
#include "phone/base_message.h"
#include "phone/bubble_kind.h"
#include "phone/option_button.h"
#include "phone/phone_look.h"
#include "platform/core/signal.h"
#include "platform/ui/audio.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view.h"
#include "progress/game_services.h"

namespace pl {

class Chat;
class FlowRow;

class ChatWindow : public View {
 public:
  static constexpr int MaxHistory = 50;
  static constexpr double kNotTypingSeconds = 1.5;
  static constexpr double kNotTypingFastSeconds = 0.5;

  // Starts hidden, filling its parent. `services` opens the conversations and tells videos
  // from live streams; `audio` may be null: no answer sound.
  ChatWindow(Screen& screen, const PhoneLook& look, const GameServices& services, Audio* audio);

  // The conversation on screen; none while no chat is open.
  Chat* OpenedChat() const { return currentChatWithActor; }

  // Shows the conversation with `actor`; callers make the window visible first.
  void OpenChatWith(const Actor& actor);

  // What tests read: the header button with the contact's round avatar and name, the list of
  // bubbles with the typing indicator kept last (its dots inside), the bubbles and the reply
  // buttons on screen in order, and the time until which the typing dots stay hidden.
  const ::pl::Button& ContactHeader() const { return *Button; }
  const VerticalStack& MessageList() const { return *MessagesRoot; }
  const VerticalStack& TypingIndicator() const { return *TypingMessage; }
  const View& TypingDotsView() const { return *TypingMessageContent; }
  const std::vector<BaseMessage*>& Bubbles() const { return spawned; }
  const std::vector<OptionButton*>& OptionButtons() const { return spawnedOptions; }
  double NotTypingUntil() const { return notTypingToTime; }
  ::pl::Button& BackControl() const { return *back_; }
  ScrollView& Scroll() const { return *scroll_; }
  // The caption under the contact's name while the contact is typing.
  Label& Status() const { return *status_; }
  // The "new messages" pill shown over the bottom of a chat scrolled up while messages come
  // in; it counts them, and a tap on it scrolls to the newest one.
  ::pl::Button& NewMessagesPill() const { return *pill_; }
  int NewMessagesCount() const { return newMessages_; }
  // The replies came into view, with their labels in order (an emoji's is its name).
  Signal<const std::vector<std::string>&> OnOptionsShown;

 protected:
  void Update() override;
  void OnHide() override;
  void LayoutChildren() override;

 private:
  void AddMessage(const Message& message);
  void SetOptions();
  const Template<BaseMessage>* ChooseTemplate(const Message& message) const;
  void SetActor(const Actor& actor);
  void OnOptionClick(const DSDialogueChoiceData& choice);
  void Release();
  void DestroyBubbles();
  Routine AnimateMessage(BaseMessage* bubble);
  // Wakes the frame loop when the typing indicator may show again, so a window that sleeps
  // between due routines shows it on time.
  Routine WakeWhenTypingMayShow(double at);
  const Template<BaseMessage>& TemplateFor(BubbleKind kind) const;
  // More than a pixel above the bottom of content taller than the viewport.
  bool ScrolledUp() const;
  void ShowNewMessages(int count);
  void HideNewMessages();

  const PhoneLook& look_;
  const GameServices services_;
  Chat* currentChatWithActor = nullptr;
  ::pl::Button* Button;
  VerticalStack* MessagesRoot;
  View* OptionsRoot;
  VerticalStack* TypingMessage;
  View* TypingMessageContent;
  std::unique_ptr<AudioPlayer> AnswerSound;
  Template<OptionButton> OptionText;
  Template<OptionButton> OptionEmoji;
  Template<BaseMessage> TextMessageLeft;
  Template<BaseMessage> TextMessageRight;
  Template<BaseMessage> EmojiMessageLeft;
  Template<BaseMessage> EmojiMessageRight;
  Template<BaseMessage> LiveMessage;
  Template<BaseMessage> PhotoMessage;
  Template<BaseMessage> PhotoMessageRight;
  Template<BaseMessage> VideoMessage;
  Template<BaseMessage> ContactMessage;
  Template<BaseMessage> TimeMessage;
  double notTypingToTime = 0;
  std::vector<BaseMessage*> spawned;
  std::vector<OptionButton*> spawnedOptions;
  View* header_;
  ::pl::Button* back_;
  Label* status_;
  ScrollView* scroll_;
  View* optionsBar_;
  FlowRow* optionsRow_;
  ::pl::Button* pill_;
  Label* pillText_;
  Panel* pillBadge_;
  Label* pillCount_;
  int newMessages_ = 0;
  Connection addConnection_;
  Connection choicesConnection_;
  Connection backTap_;
  Connection pillTap_;
  Connection keys_;
  std::vector<Connection> optionTaps_;
  std::vector<std::string> optionLabels_;
  // A tapped reply hides the buttons until the conversation offers its next choices, so a
  // second tap before the next node runs cannot answer twice.
  bool answered_ = false;
  RoutineId typingWake_ = 0;
};

}  // namespace pl
