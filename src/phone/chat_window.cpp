// ChatWindow: opening a conversation, bubbles, typing indicator and replies.
#include "phone/chat_window.h"

#include <algorithm>

#include "content/libraries.h"
#include "conversation/chat.h"
#include "phone/android_back_button.h"
#include "phone/contact_message.h"
#include "phone/contacts_window.h"
#include "phone/emoji_message.h"
#include "phone/flow_row.h"
#include "phone/live_message.h"
#include "phone/localized_delay_text.h"
#include "phone/page_header.h"
#include "phone/phone_theme.h"
#include "phone/photo_message.h"
#include "phone/text_message.h"
#include "phone/time_message.h"
#include "phone/typing_dots.h"
#include "phone/video_message.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/screen.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {

namespace {

// Shows one conversation at a time, held in currentChatWithActor. Opening one clears the last,
// replays the tail of its history through AddMessage and then connects to the chat's signals, so
// stored and new messages become bubbles by the same path. Update polls the chat each frame for
// typing and for whether it can be answered, and shows or hides the reply buttons that SetOptions
// built. A tapped reply goes through OnOptionClick to the chat, whose signals bring back the
// results. Hiding the window disconnects it and forgets the chat.
constexpr float kPillHeight = 36;

template <typename Bubble, typename... Args>
Template<BaseMessage> BubbleTemplate(const PhoneLook& look, Args... args) {
  // The look is captured by reference and must outlive the template. The other arguments are
  // copied into it, so a GameServices passed here is the template's own copy.
  return Template<BaseMessage>([&look, args...](View& parent) -> BaseMessage& {
    return parent.Add<Bubble>(look, args...);
  });
}

}  // namespace

// Builds the fixed controls once. Bubbles and reply buttons come later, cloned from the templates
// set at the end, which hold `look` by reference.
ChatWindow::ChatWindow(Screen& screen, const PhoneLook& look, const GameServices& services, Audio* audio)
    : View(screen), look_(look), services_(services) {
  FillParent();
  Hide();
  auto& background = Add<Panel>(theme::kChatBackground);
  background.FillParent();

  scroll_ = &Add<ScrollView>();
  MessagesRoot = &scroll_->Content();
  MessagesRoot->SetPadding(Insets{theme::kChatSideMargin, 12, theme::kChatSideMargin, 12});
  MessagesRoot->SetSpacing(theme::kBubbleSpacing);
  // The typing row sits in the same list as the bubbles, so AddMessage has to move it back to the
  // end after each new one. The row itself stays; its dots are what is shown and hidden.
  TypingMessage = &MessagesRoot->Add<VerticalStack>();
  TypingMessageContent = &TypingMessage->Add<TypingDots>();
  TypingMessageContent->Hide();

  optionsBar_ = &Add<Panel>(theme::kOptionsBar);
  auto& divider = optionsBar_->Add<Panel>(theme::kRowDivider);
  divider.SetBlocksTaps(false);
  divider.SetRect({0, 0, Screen::kWidth, 1});
  optionsRow_ = &optionsBar_->Add<FlowRow>(Vec2{8, 8}, LayoutAlign::Center);
  optionsRow_->SetPadding(Insets{12, 12, 12, 14});
  OptionsRoot = optionsRow_;

  pill_ = &Add<::pl::Button>();
  pill_->SetColor(theme::kAccent);
  pill_->SetPressedColor(theme::kAccent.WithAlpha(0.85f));
  pill_->SetCornerRadius(kPillHeight / 2);
  pillText_ = &pill_->Add<Label>("", theme::kSmallStyle.size);
  pillText_->SetBold(true);
  pillText_->SetColor(theme::kHeaderText);
  pillText_->SetWrap(false);
  pillText_->SetVerticalAlign(VerticalAlign::Middle);
  pillText_->SetBlocksTaps(false);
  look.Localize(*pillText_, "chat.newMessages");
  // The count reads in the accent on white, the pill's own colours swapped.
  pillBadge_ = &pill_->Add<Panel>(theme::kHeaderText);
  pillBadge_->SetCircle(true);
  pillBadge_->SetBlocksTaps(false);
  pillCount_ = &pillBadge_->Add<Label>("0", theme::kBadgeStyle.size);
  pillCount_->SetBold(true);
  pillCount_->SetColor(theme::kAccent);
  pillCount_->SetAlign(TextAlign::Center);
  pillCount_->SetVerticalAlign(VerticalAlign::Middle);
  pillCount_->SetWrap(false);
  pillCount_->SetBlocksTaps(false);
  pillCount_->FillParent();
  pill_->Hide();
  pillTap_ = pill_->OnClick.Connect([this] {
    scroll_->ScrollToBottom();
    HideNewMessages();
  });

  header_ = &Add<Panel>(theme::kAccent);
  back_ = &AddBackControl(*header_, look);
  backTap_ = back_->OnClick.Connect([this] { Hide(); });
  Button = &header_->Add<::pl::Button>();
  Button->SetColor(Color::Clear());
  Button->SetPressedColor(Color{1, 1, 1, 0.12f});
  Button->SetIconCircle(true);
  Button->SetIconSize(theme::kHeaderAvatar);
  Button->SetPadding(8);
  Button->SetTextAlign(TextAlign::Left);
  Button->SetBold(true);
  Button->SetFontSize(theme::kNameStyle.size);
  Button->SetTextColor(theme::kHeaderText);
  status_ = &header_->Add<Label>("", theme::kSmallStyle.size);
  status_->SetColor(Color{1, 1, 1, 0.85f});
  status_->SetWrap(false);
  status_->Hide();
  look.Localize(*status_, "chat.typing");

  AddComponent<AndroidBackButton>();
  // The keys 1 to 3 take the replies in their on-screen order, while a tap could reach them.
  keys_ = GetScreen().OnKey.Connect([this](KeyPress& press) {
    const auto index = DigitIndex(press.key);
    // Keys that are no digit, presses already handled elsewhere and a window that is not visible
    // are all left alone.
    if (!index || press.handled || !IsVisible()) return;
    std::vector<View*> controls;
    for (OptionButton* option : spawnedOptions) controls.push_back(option->Control);
    press.handled = GetScreen().ActivateNth(std::move(controls), *index);
  });

  if (audio) {
    AnswerSound = audio->CreatePlayer();
    AnswerSound->SetClip(look.sounds.answer);
  }

  OptionText = [&look](View& parent) -> OptionButton& {
    return parent.Add<OptionButton>(look, OptionKind::Text);
  };
  OptionEmoji = [&look](View& parent) -> OptionButton& {
    return parent.Add<OptionButton>(look, OptionKind::Emoji);
  };
  TextMessageLeft = BubbleTemplate<::pl::TextMessage>(look, BubbleSide::Contact);
  TextMessageRight = BubbleTemplate<::pl::TextMessage>(look, BubbleSide::Player);
  EmojiMessageLeft = BubbleTemplate<::pl::EmojiMessage>(look, services, BubbleSide::Contact);
  EmojiMessageRight = BubbleTemplate<::pl::EmojiMessage>(look, services, BubbleSide::Player);
  LiveMessage = BubbleTemplate<::pl::LiveMessage>(look, services);
  PhotoMessage = BubbleTemplate<::pl::PhotoMessage>(look, BubbleSide::Contact);
  PhotoMessageRight = BubbleTemplate<::pl::PhotoMessage>(look, BubbleSide::Player);
  VideoMessage = BubbleTemplate<::pl::VideoMessage>(look);
  ContactMessage = BubbleTemplate<::pl::ContactMessage>(look);
  // The delay texts are gathered inside the factory, so each time bubble gets them as they are
  // when it is cloned. A look without texts falls back to a default InterfaceTexts.
  TimeMessage = Template<BaseMessage>([&look, &settings = services.settings](View& parent) -> BaseMessage& {
    return parent.Add<::pl::TimeMessage>(
        look, settings, look.texts ? DelayTextGroups::From(*look.texts) : DelayTextGroups::From(InterfaceTexts()));
  });
}

// The header takes the top and the replies the bottom, the scroll area gets what remains, and the
// pill hangs from the scroll area's lower edge. Each step uses the result of those before it, so
// the order matters.
void ChatWindow::LayoutChildren() {
  View::LayoutChildren();
  const float top = theme::kStatusBarHeight;
  header_->SetRect({0, 0, Width(), PageHeader::kBarHeight});
  back_->SetRect({6, top + 6, 52, 52});
  const bool typing = status_->IsShown();
  Button->SetRect({58, top + 4, Width() - 70, theme::kHeaderHeight - 8});
  if (typing) {
    // The name moves up a little to make room for the caption under it.
    Button->SetRect({58, top, Width() - 70, theme::kHeaderHeight - 16});
    status_->SetRect({58 + 8 + theme::kHeaderAvatar + 8, top + theme::kHeaderHeight - 22,
                      Width() - 140, 18});
  }

  float optionsHeight = 0;
  const bool anyOption = std::any_of(spawnedOptions.begin(), spawnedOptions.end(),
                                     [](const OptionButton* b) { return b->IsShown(); });
  // Buttons fresh from SetOptions are hidden, so the bar takes no room until Update shows them.
  optionsBar_->SetShown(anyOption);
  if (anyOption) {
    optionsHeight = optionsRow_->PreferredHeight(Width());
    optionsBar_->SetRect({0, Height() - optionsHeight, Width(), optionsHeight});
    optionsRow_->SetRect({0, 0, Width(), optionsHeight});
  }
  const float scrollTop = header_->Height();
  // The height stops at 0 when the replies need more room than the header leaves.
  scroll_->SetRect({0, scrollTop, Width(), std::max(0.f, Height() - scrollTop - optionsHeight)});

  if (pill_->IsShown()) {
    const float textWidth = pillText_->PreferredWidth();
    const float badgeWidth = std::max(theme::kBadgeSize, pillCount_->PreferredWidth() + 12);
    // Left margin, text, gap, badge and right margin: a text 100 wide with a badge 24 wide gives
    // 16 + 100 + 8 + 24 + 6 = 154.
    const float width = 16 + textWidth + 8 + badgeWidth + 6;
    pill_->SetRect({(Width() - width) / 2, scroll_->GetRect().Bottom() - 12 - kPillHeight, width, kPillHeight});
    pillText_->SetRect({16, 0, textWidth, kPillHeight});
    pillBadge_->SetRect({width - 6 - badgeWidth, (kPillHeight - theme::kBadgeSize) / 2, badgeWidth,
                         theme::kBadgeSize});
  }
}

// ---- Opening ---------------------------------------------------------------------------------

void ChatWindow::OpenChatWith(const Actor& actor) {
  DestroyBubbles();
  Release();
  HideNewMessages();
  // Set before the history is rebuilt, so its messages count as read at the bottom and raise
  // no pill.
  scroll_->ScrollToBottom();
  currentChatWithActor = &services_.progress.GetOrCreateChatWith(actor);
  SetActor(actor);
  SetOptions();
  const auto& messages = currentChatWithActor->Messages;
  // The sizes are compared before subtracting because an unsigned difference would wrap for a
  // short history. With MaxHistory at 50, 120 messages start at index 70 and 30 messages at 0.
  const std::size_t first = messages.size() > static_cast<std::size_t>(MaxHistory)
                                ? messages.size() - static_cast<std::size_t>(MaxHistory)
                                : 0;
  for (std::size_t i = first; i < messages.size(); ++i) AddMessage(messages[i]);
  // Release has already dropped the previous chat's connections, so these two belong to the chat
  // just opened.
  choicesConnection_ = currentChatWithActor->OnChoicesUpdated.Connect([this] { SetOptions(); });
  addConnection_ = currentChatWithActor->OnAddMessage.Connect(
      [this](const Message& message) { AddMessage(message); });
}

void ChatWindow::SetActor(const Actor& actor) {
  Button->SetIcon(actor.AvatarRound);
  look_.ShowNames(*Button, NamesOf(actor));
  Button->Refresh();
}

// Without this, a message added to the previous chat would still become a bubble in the one now
// open.
void ChatWindow::Release() {
  addConnection_.Disconnect();
  choicesConnection_.Disconnect();
}

void ChatWindow::DestroyBubbles() {
  HideAndDestroyAll(spawned);
}

// ---- Bubbles ---------------------------------------------------------------------------------

const Template<BaseMessage>& ChatWindow::TemplateFor(BubbleKind kind) const {
  switch (kind) {
    case BubbleKind::TextLeft: return TextMessageLeft;
    case BubbleKind::TextRight: return TextMessageRight;
    case BubbleKind::EmojiLeft: return EmojiMessageLeft;
    case BubbleKind::EmojiRight: return EmojiMessageRight;
    case BubbleKind::Contact: return ContactMessage;
    case BubbleKind::Time: return TimeMessage;
    case BubbleKind::Photo: return PhotoMessage;
    case BubbleKind::PhotoRight: return PhotoMessageRight;
    case BubbleKind::Video: return VideoMessage;
    case BubbleKind::Live: return LiveMessage;
  }
  // The switch names every BubbleKind, so this is reached only by a value outside the enumeration.
  return TextMessageLeft;
}

const Template<BaseMessage>* ChatWindow::ChooseTemplate(const Message& message) const {
  const AppLibrary& library = services_.library;
  const auto kind = ChooseBubbleKind(message, library.VideoLibrary, library.LiveStreamLibrary);
  if (!kind) return nullptr;
  const Template<BaseMessage>& chosen = TemplateFor(*kind);
  // Null covers two cases, a message that makes no bubble and a kind whose template is not set.
  // Otherwise the pointer is to a member of this window.
  return chosen ? &chosen : nullptr;
}

void ChatWindow::AddMessage(const Message& message) {
  // The conversation hands its messages out read-only; being read is the one thing the
  // window changes on them.
  const_cast<Message&>(message).MarkRead();
  const Template<BaseMessage>* chosen = ChooseTemplate(message);
  // A message without a bubble has been marked read by now, but leaves the scroll position, the
  // pill and the typing pause untouched.
  if (!chosen) return;
  BaseMessage& bubble = Clone(*chosen, *MessagesRoot);
  bubble.SetContent(message);
  spawned.push_back(&bubble);
  bubble.StartRoutine(AnimateMessage(&bubble));
  // The player's own reply always brings the chat down to it; a contact's message follows
  // only a chat read at the bottom, and is counted on the pill otherwise.
  if (message.IsAnswer() || !ScrolledUp()) {
    scroll_->ScrollToBottom();
    HideNewMessages();
  } else {
    ShowNewMessages(newMessages_ + 1);
  }
  TypingMessage->MoveToEnd();
  TypingMessageContent->Hide();
  // Holds the typing dots back for a while after each bubble, with a separate pause for fast mode,
  // even if the chat already reports the contact as typing.
  notTypingToTime = Time() + (services_.settings.FastMode() ? kNotTypingFastSeconds : kNotTypingSeconds);
  // The new message has moved the deadline, so a wake-up still waiting for the old one is of no
  // use.
  StopRoutine(typingWake_);
  typingWake_ = StartRoutine(WakeWhenTypingMayShow(notTypingToTime));
}

// Opacity grows by five times the frame time: frames of 0.05 s add 0.25 each and reach 1 in four
// steps. The FadeGroup exists only for the fade and is removed after it.
Routine ChatWindow::AnimateMessage(BaseMessage* bubble) {
  auto& group = bubble->AddComponent<FadeGroup>(0.f);
  float opacity = 0;
  for (;;) {
    // A new bubble fades in, or with reduced motion simply appears.
    opacity += GetScreen().ReducedMotion() ? 1.f : static_cast<float>(bubble->Loop().FrameTime()) * 5;
    group.SetOpacity(std::clamp(opacity, 0.f, 1.f));
    co_await NextFrame();
    // Tested after the wait, so the bubble has a frame at full opacity before the group goes. The
    // running sum may pass 1, which is why it is clamped above.
    if (opacity >= 1) break;
  }
  bubble->RemoveComponent(group);
}

Routine ChatWindow::WakeWhenTypingMayShow(double at) {
  // The wait is all this routine does. It ends 0.001 s past the deadline because Update compares
  // with a strict greater-than: a deadline of 12.0 set at 10.0 waits 2.001 s.
  co_await Wait(at - Time() + 0.001);
}

// ---- New messages pill -------------------------------------------------------------------

bool ChatWindow::ScrolledUp() const {
  // The product is the distance from the bottom, and up to one unit still counts as being there.
  // At 0.1 of a range of 300 the chat is 30 up; at 0.002 it is 0.6 up and treated as read at the
  // bottom.
  return scroll_->NormalizedPosition() * scroll_->MaxScrollOffset() > 1.f;
}

void ChatWindow::ShowNewMessages(int count) {
  newMessages_ = count;
  pillCount_->SetText(std::to_string(count));
  pill_->Show();
  // The badge is sized from the count's text, so going from 9 to 10 can need a new layout even
  // when the pill was already showing.
  Changed();
}

void ChatWindow::HideNewMessages() {
  // Reset before the early return, so the next count starts from 1 whether or not the pill was
  // showing.
  newMessages_ = 0;
  if (!pill_->IsShown()) return;
  pill_->Hide();
  Changed();
}

// ---- Per frame -----------------------------------------------------------------------------

void ChatWindow::Update() {
  const Chat* chat = currentChatWithActor;
  if (!chat) return;
  // Scrolling down to the newest message by hand puts the pill away too.
  if (pill_->IsShown() && !ScrolledUp()) HideNewMessages();
  const bool typing = Time() > notTypingToTime && chat->IsActorTypingMessage();
  TypingMessageContent->SetShown(typing);
  // Acts only when the typing state flips, since the caption also shifts the name in the header
  // and needs a new layout.
  if (status_->IsShown() != typing) {
    status_->SetShown(typing);
    Changed();
  }
  // After a tap, answered_ keeps the replies hidden even while the chat still says it can be
  // answered; SetOptions clears it for the next set.
  const bool answerable = chat->CanAnswer() && !answered_;
  bool changed = false;
  for (OptionButton* option : spawnedOptions) {
    if (option->IsShown() == answerable) continue;
    option->SetShown(answerable);
    changed = true;
  }
  if (!changed) return;
  Changed();
  if (answerable) {
    // Sent on the change from hidden to shown, not each frame, with the labels in button order.
    // Without buttons nothing changes, so nothing is sent.
    OnOptionsShown.Emit(optionLabels_);
  }
}

// ---- Replies ---------------------------------------------------------------------------------

void ChatWindow::SetOptions() {
  HideAndDestroyAll(spawnedOptions);
  optionTaps_.clear();
  optionLabels_.clear();
  answered_ = false;
  Chat* chat = currentChatWithActor;
  if (!chat) return;
  for (const DSDialogueChoiceData& choice : chat->Choices()) {
    OptionButton* option = nullptr;
    if (choice.Text.find(kEmojiMarker) != std::string::npos) {
      option = &Clone(OptionEmoji, *OptionsRoot);
      const NamedImage* preview = services_.library.EmojiLibrary.FindPreview(choice.Text);
      option->SetEmoji(preview ? preview->path : std::string());
      // Without its picture the button would be blank; the emoji's name keeps it readable.
      if (!preview) option->SetText(choice.Text);
      // The label is what follows the marker, wherever it stands: "Emoji Heart" gives "Heart", and
      // so does "Big Emoji Heart".
      optionLabels_.push_back(choice.Text.substr(choice.Text.find(kEmojiMarker) + kEmojiMarker.size()));
    } else {
      option = &Clone(OptionText, *OptionsRoot);
      option->SetText(Chat::GetLocalizedText(choice, services_.settings.Locale()));
      optionLabels_.push_back(option->Control->Text());
    }
    // The tap keeps a pointer to the choice, not a copy, so the chat's choices must stay in place
    // while these buttons can be tapped. OnChoicesUpdated leads to a rebuild with new pointers.
    const DSDialogueChoiceData* picked = &choice;
    optionTaps_.push_back(option->Control->OnClick.Connect([this, picked] { OnOptionClick(*picked); }));
    spawnedOptions.push_back(option);
  }
  // Starting hidden lets Update see the change to shown, which is what announces the replies
  // through OnOptionsShown.
  for (OptionButton* option : spawnedOptions) option->Hide();
  Changed();
}

void ChatWindow::OnOptionClick(const DSDialogueChoiceData& choice) {
  Chat* chat = currentChatWithActor;
  if (!chat || answered_) return;
  // Set before SelectChoice, which may raise OnChoicesUpdated and so run SetOptions. Set
  // afterwards, it would undo the reset there and keep the new replies hidden.
  answered_ = true;
  scroll_->ScrollToBottom();
  HideNewMessages();
  if (AnswerSound && services_.settings.Sounds()) AnswerSound->Play();
  // Comes last because `choice` refers to the chat's own entry, which selecting it may replace.
  chat->SelectChoice(choice);
}

// ---- Hiding ----------------------------------------------------------------------------------

void ChatWindow::OnHide() {
  if (currentChatWithActor) Release();
  // From here Update returns at once. Reply buttons remain until the next SetOptions, but
  // OnOptionClick ignores a tap while there is no chat.
  currentChatWithActor = nullptr;
  DestroyBubbles();
  if (auto* contacts = GetScreen().FindView<ContactsWindow>()) contacts->Repaint();
}

}  // namespace pl
