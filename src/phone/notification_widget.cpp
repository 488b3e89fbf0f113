// NotificationWidget: when a message raises a banner, a sound or nothing; the banner's look
// and timers; the relationship notice.
#include "phone/notification_widget.h"

#include <algorithm>

#include "content/language.h"
#include "conversation/chat.h"
#include "phone/chat_window.h"
#include "phone/contacts_window.h"
#include "phone/localized_delay_text.h"
#include "phone/message_preview.h"
#include "phone/phone_theme.h"
#include "phone/ui_blur_animator.h"
#include "platform/ui/screen.h"
#include "progress/game_settings.h"

namespace pl {
namespace {

// Decides whether an incoming message causes nothing, a sound with a light vibration, or a banner.
// Notify classifies the message; Show then weighs the pause counter and what the player is looking
// at, and fills the banner that AutoClose later slides out. A tap goes through OnClick to the
// contacts window with currentChat, the chat of the latest banner. The relationship notice and the
// save problem are separate boxes in the same view, and LayoutChildren places all three from their
// current texts.
constexpr float kBannerHeight = 78;
constexpr float kMargin = 10;

// Gives an image when the story has the icon, otherwise a label with the glyph, in the same color.
// Callers keep only a View, so Show can toggle either kind and LayoutChildren can place it.
View& AddMark(View& parent, const std::string& icon, const char* glyph, Color color) {
  if (!icon.empty()) {
    auto& image = parent.Add<Image>(icon);
    image.SetColor(color);
    image.SetBlocksTaps(false);
    return image;
  }
  auto& label = parent.Add<Label>(glyph, 14);
  label.SetColor(color);
  label.SetVerticalAlign(VerticalAlign::Middle);
  return label;
}

}  // namespace

NotificationWidget::NotificationWidget(Screen& screen, const PhoneLook& look, const GameServices& services, int& pauseCount, Audio* audio)
    : View(screen), look_(look), pauseCount_(pauseCount), services_(services) {
  FillParent();

  banner_ = &Add<View>();
  banner_->Hide();  // the flag "Visible" starts off
  auto& shadow = banner_->Add<Panel>(Color{0, 0, 0, 0.12f});
  shadow.SetCornerRadius(18);
  shadow.FillParent(Insets{-1, 1, -1, -3});
  // Frosted glass: what lies under the banner, blurred, through a nearly white surface. The
  // blur stays 6 units inside the rounded corners, whose curve it would otherwise cross.
  auto& frost = banner_->Add<Image>();
  frost.SetColor(Color::White());
  frost.SetBlocksTaps(false);
  frost.FillParent(Insets::All(6));
  frost.AddComponent<UIBlurAnimator>().SetSize(1.6f);
  NotificationButton = &banner_->Add<::pl::Button>();
  NotificationButton->FillParent();
  NotificationButton->SetColor(theme::kBannerSurface);
  NotificationButton->SetPressedColor(theme::kRowDivider);
  NotificationButton->SetCornerRadius(18);
  tap_ = NotificationButton->OnClick.Connect([this] { OnClick(); });
  Avatar = &banner_->Add<Image>();
  Avatar->SetCircle(true);
  // The avatar lies over NotificationButton, which fills the banner, so it must let taps through
  // to it.
  Avatar->SetBlocksTaps(false);
  Avatar->SetFit(ImageFit::Cover);
  Name = &banner_->Add<Label>("", theme::kNameStyle.size);
  Name->SetBold(true);
  Name->SetColor(theme::kBubbleText);
  Name->SetWrap(false);
  MessageBox = &banner_->Add<View>();
  LiveStartBox = &AddMark(*banner_, look.icons.live, "●", theme::kLive);
  PhotoBox = &AddMark(*banner_, look.icons.photo, "▣", theme::kSecondaryText);
  VideoBox = &AddMark(*banner_, look.icons.video, "▶", theme::kSecondaryText);
  EmojiBox = &banner_->Add<Image>();
  EmojiBox->SetBlocksTaps(false);
  Message = &banner_->Add<EllipsisLabel>("", theme::kPreviewStyle.size);
  Message->SetColor(theme::kSecondaryText);
  BannerAnimator = &banner_->AddComponent<Animator>();
  // Show and Close drive the slide through this flag, so the name must be the same string in all
  // three places.
  BannerAnimator->Configure("Visible", FlagMotion{Motion::SlideFromTop, 0.25});

  FastNotificationBox = &Add<Panel>(Color{0.1f, 0.12f, 0.14f, 0.88f});
  static_cast<Panel*>(FastNotificationBox)->SetCircle(true);
  FastNotificationBox->SetBlocksTaps(false);
  FastNotificationBox->Hide();
  FastText = &FastNotificationBox->Add<Label>("", theme::kPreviewStyle.size);
  FastText->SetColor(Color::White());
  FastText->SetWrap(false);
  FastText->SetVerticalAlign(VerticalAlign::Middle);
  FastTextLocalizedUI = &look.Localize(*FastText, "relationship.notice");
  FastValue = &FastNotificationBox->Add<Label>("", theme::kPreviewStyle.size);
  FastValue->SetBold(true);
  FastValue->SetWrap(false);
  FastValue->SetVerticalAlign(VerticalAlign::Middle);

  SaveProblemBox = &Add<Panel>(Color{0.55f, 0.08f, 0.08f, 0.92f});
  static_cast<Panel*>(SaveProblemBox)->SetCornerRadius(12);
  SaveProblemBox->SetBlocksTaps(false);
  SaveProblemBox->Hide();
  SaveProblemText = &SaveProblemBox->Add<Label>("", theme::kPreviewStyle.size);
  SaveProblemText->SetColor(Color::White());
  SaveProblemText->SetVerticalAlign(VerticalAlign::Middle);
  SaveProblemLocalizedUI = &look.Localize(*SaveProblemText, "save.problem");

  // Without audio both players stay null, which is why Show tests them before playing.
  if (audio) {
    NotificationSound = audio->CreatePlayer();
    NotificationSound->SetClip(look.sounds.notification);
    ChatSound = audio->CreatePlayer();
    ChatSound->SetClip(look.sounds.chat);
  }
}

void NotificationWidget::LayoutChildren() {
  View::LayoutChildren();
  const float top = theme::kStatusBarHeight + 6;
  // The banner grows with its name and its line at the player's text size.
  const float nameGrowth = GetScreen().TextGrowth(Name->Style());
  const float bannerHeight = kBannerHeight + nameGrowth + GetScreen().TextGrowth(Message->Style());
  banner_->SetRect({kMargin, top, Width() - 2 * kMargin, bannerHeight});
  const float avatar = 50;
  Avatar->SetRect({14, (bannerHeight - avatar) / 2, avatar, avatar});
  const float left = 14 + avatar + 12;
  // Right of the avatar, less a 14 unit margin: left is 14 + 50 + 12 = 76, so a banner 340 wide
  // leaves 250.
  const float width = banner_->Width() - left - 14;
  Name->SetRect({left, 14, width, 24 + nameGrowth});
  // MessageBox gets no rectangle here; its shown flag only tells a plain line from one with a mark
  // before it.
  const bool marked = !MessageBox->IsShown();
  for (View* box : {LiveStartBox, PhotoBox, VideoBox, static_cast<View*>(EmojiBox)})
    box->SetRect({left, 44 + nameGrowth, 16, 16});
  // A mark takes 16 units and a gap of 6, so the line starts 22 further right, and its width below
  // shrinks by as much.
  const float textLeft = left + (marked ? 22 : 0);
  // With no text growth the line is 78 - 40 - 14 = 24 high. The message's own growth is already
  // part of bannerHeight and ends up here, while the name's growth cancels out.
  Message->SetRect({textLeft, 40 + nameGrowth, width - (textLeft - left), bannerHeight - 40 - nameGrowth - 14});

  const float textWidth = FastText->PreferredWidth();
  const float valueWidth = FastValue->PreferredWidth();
  // The 48 is 20 at each end and 8 between the texts. A sentence of 150 and a value of 20 give
  // 218; when the cap applies, the sentence loses the width and the value keeps its own.
  const float boxWidth = std::min(Width() - 40, textWidth + valueWidth + 48);
  // Over the header band, where no message is: under the title bar of a chat or an app,
  // never over a bubble; below the banner while one shows.
  const float noticeTop = banner_->IsShown() ? top + kBannerHeight + 8
                                             : theme::kStatusBarHeight + (theme::kHeaderHeight - 44) / 2;
  FastNotificationBox->SetRect({(Width() - boxWidth) / 2, noticeTop, boxWidth, 44});
  FastText->SetRect({20, 0, boxWidth - valueWidth - 48, 44});
  FastValue->SetRect({boxWidth - valueWidth - 20, 0, valueWidth, 44});

  // Below the banner, so that messages still show while the problem lasts.
  const float problemWidth = Width() - 2 * kMargin;
  // The sentence is measured at the width it is given below, 14 units in from each side, so a long
  // cause makes the box taller, from a minimum of 64.
  const float problemHeight = std::max(64.f, SaveProblemText->Measure(problemWidth - 28).y + 16);
  SaveProblemBox->SetRect({kMargin, top + bannerHeight + 8, problemWidth, problemHeight});
  SaveProblemText->SetRect({14, 0, problemWidth - 28, problemHeight});
}

void NotificationWidget::ShowSaveProblem(const std::string& problem) {
  if (problem.empty()) {
    SaveProblemBox->Hide();
  } else {
    // The cause comes from the store in English; the sentence around it keeps the language.
    SaveProblemLocalizedUI->SetArgument(problem);
    SaveProblemBox->Show();
    SaveProblemLocalizedUI->SetLocalizedText();
  }
  Changed();
}

// The answer depends on the progress as well as on the message. The kinds that end in None raise
// neither a sound nor a banner, because Show drops them.
NotificationWidget::NotificationContentType NotificationWidget::TypeOf(const ::pl::Message& message) const {
  switch (message.ContentType(services_.progress)) {
    case ContactContentType::Message: return NotificationContentType::Message;
    case ContactContentType::LiveStart: return NotificationContentType::Live;
    case ContactContentType::Photo: return NotificationContentType::Photo;
    case ContactContentType::Video: return NotificationContentType::Video;
    case ContactContentType::LiveEnded:
    case ContactContentType::None:
    case ContactContentType::Typing: break;
  }
  return NotificationContentType::None;
}

void NotificationWidget::Notify(Chat& chat, const ::pl::Message& message) {
  const NotificationContentType type = TypeOf(message);
  // While the group is interactable the message is dropped entirely: no sound, no vibration, no
  // banner, and nothing is kept for later.
  if (BlockingGroup && BlockingGroup->Interactable()) return;
  Show(type, chat, std::string(message.MessageText()));
}

void NotificationWidget::Show(NotificationContentType contentType, Chat& chat, const std::string& text) {
  if (contentType == NotificationContentType::None || pauseCount_ > 0) return;
  const Chat* opened = ChatWindow ? ChatWindow->OpenedChat() : nullptr;
  // The contacts list counts only when no chat is open. With chat A open, a message in chat B
  // still raises a banner, even if the contacts window is shown.
  const bool looking = &chat == opened || (!opened && ContactsWindow && ContactsWindow->IsShown());
  // This branch returns before currentChat changes, so a banner still on screen keeps leading to
  // its own chat.
  if (looking) {
    if (ChatSound && services_.settings.Sounds()) ChatSound->Play();
    if (Vibration) Vibration->OnceLow();
    return;
  }
  if (NotificationSound && services_.settings.Sounds()) NotificationSound->Play();
  if (Vibration) Vibration->OnceLow();
  // A plain pointer that stays set after the banner closes, so the chat must live as long as a tap
  // can reach OnClick.
  currentChat = &chat;
  Avatar->SetPicture(chat.Actor.Avatar);
  look_.ShowNames(*Name, NamesOf(chat.Actor));
  const MessagePreview preview = PreviewOf(text, look_, services_.library.EmojiLibrary);
  // The type is checked too, so a photo whose caption names an emoji keeps its photo mark. An
  // emoji the library cannot find has no picture and is laid out as a plain line.
  const bool emoji = contentType == NotificationContentType::Message && !preview.picture.empty();
  Message->SetText(preview.text);
  EmojiBox->SetPicture(preview.picture);
  EmojiBox->SetShown(emoji);
  MessageBox->SetShown(contentType == NotificationContentType::Message && !emoji);
  LiveStartBox->SetShown(contentType == NotificationContentType::Live);
  PhotoBox->SetShown(contentType == NotificationContentType::Photo);
  VideoBox->SetShown(contentType == NotificationContentType::Video);
  Changed();
  banner_->Show();
  BannerAnimator->SetBool("Visible", true);
  // Each banner has its own timer; a newer banner does not stop an older one.
  std::erase_if(autoCloses_, [this](RoutineId id) { return !Loop().IsRunning(id); });
  // The id is kept for OnClick to stop; finished ones were removed just above, so the list does
  // not grow with every banner.
  autoCloses_.push_back(StartRoutine(AutoClose()));
}

// Closes whatever banner is up when the wait ends. With banners raised at 0 and 1 seconds, the
// first timer slides the banner out at 1.5, and the second calls Close again at 2.5.
Routine NotificationWidget::AutoClose() {
  co_await Wait(kAutoCloseSeconds);
  Close();
}

void NotificationWidget::Close() {
  // The check makes repeated calls harmless, such as a timer that ends after the banner has
  // already gone.
  if (banner_->IsShown()) BannerAnimator->SetBool("Visible", false);
}

void NotificationWidget::OnClick() {
  // While paused, or with no contacts window set, a tap only closes the banner and its timers run
  // on.
  if (pauseCount_ <= 0 && currentChat && ContactsWindow) {
    ContactsWindow->Show();
    ContactsWindow->ContactClicked(currentChat->Actor);
    // Every pending timer is stopped, since one left over could close a banner raised after this
    // tap.
    for (RoutineId id : autoCloses_) StopRoutine(id);
    autoCloses_.clear();
  }
  Close();
}

std::string NotificationWidget::SignedValue(int value) {
  // std::to_string writes the minus itself, so only a rise needs its sign added: 3 gives "+3", -2
  // gives "-2".
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void NotificationWidget::FastNotify(const Actor& actor, int value) {
  // The previous timer has to go first: with notices at 0 and 1 seconds it would hide the second
  // one at 2, after half its time.
  StopRoutine(fastDisabler_);
  // Hidden and shown again, so that its appearance starts over.
  FastNotificationBox->Hide();
  FastNotificationBox->Show();
  // The notice keeps the language: a change while it shows writes the sentence again, with
  // the name as chosen when the notice came.
  const Language language = look_.texts ? look_.texts->CurrentLanguage() : Language::English;
  FastTextLocalizedUI->SetArgument(ChooseText(actor.Name, FieldOf(actor, actor.Name, language)));
  FastTextLocalizedUI->SetLocalizedText();
  FastValue->SetText(SignedValue(value));
  FastValue->SetColor(value > 0 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
  // The box width comes from both texts, so the layout has to follow their change.
  Changed();
  fastDisabler_ = StartRoutine(FastDisabler());
}

Routine NotificationWidget::FastDisabler() {
  co_await Wait(kFastSeconds);
  FastNotificationBox->Hide();
}

}  // namespace pl
