// ContactButton: the row's parts, their places and the content switch.
#include "phone/contact_button.h"

#include <algorithm>

#include "phone/message_preview.h"
#include "phone/phone_theme.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"

namespace pl {
namespace {

// The whole row: the avatar as a circle at the left and the name on the upper line. The
// lower line (the last message) belongs to the row's own labels.
class RowButton : public Button {
 public:
  using Button::Button;

 protected:
  // Button's own Draw is not called, so the pressed fill, the avatar and the name painted here are
  // the row's entire face.
  void Draw(const Painter& painter) const override {
    if (GetScreen().PressedView() == this) painter.FillRect({0, 0, Width(), Height()}, theme::kRowDivider);
    const float avatar = theme::kRowAvatar;
    // The avatar is centred in the actual height, so it moves down as the row grows, while the
    // name below is placed from the fixed kRowHeight.
    const float top = (Height() - avatar) / 2;
    if (!Icon().empty())
      painter.DrawImage(Icon(), {16, top, avatar, avatar}, Color::White(), avatar / 2);
    else
      painter.FillRect({16, top, avatar, avatar}, theme::kAccent, avatar / 2);
    if (Text().empty()) return;
    // The same 16 and 14 gaps appear in ContactButton::LayoutChildren, which lines the preview up
    // under the name; change both together.
    const float left = 16 + avatar + 14;
    const float width = std::max(0.f, Width() - left - 56);
    // The layout lives in name_'s cache, so this reference holds only until the next Get.
    const TextLayout& layout = name_.Get(GetScreen().Text(), Text(), theme::kNameStyle, width);
    // The name keeps its place at the top of a row grown for larger text.
    const float nameTop = (theme::kRowHeight - avatar) / 2 + 2;
    painter.DrawText(layout, theme::kNameStyle, {left, nameTop, width, layout.lineHeight}, TextAlign::Left,
                     VerticalAlign::Top, theme::kBubbleText);
  }

 private:
  EllipsisLine name_;
};

// An indicator: the story's icon tinted, or a glyph when the story has no icon.
View& AddIndicator(View& parent, const std::string& icon, const char* glyph, Color color) {
  if (!icon.empty()) {
    auto& image = parent.Add<Image>(icon);
    image.SetColor(color);
    image.SetBlocksTaps(false);
    image.SetSize({theme::kIndicatorSize, theme::kIndicatorSize});
    return image;
  }
  auto& label = parent.Add<Label>(glyph, theme::kIndicatorSize * 0.8f);
  label.SetColor(color);
  label.SetSize({theme::kIndicatorSize, theme::kIndicatorSize});
  label.SetAlign(TextAlign::Center);
  label.SetVerticalAlign(VerticalAlign::Middle);
  return label;
}

}  // namespace

// The button is the first child and fills the row. Pictures and panels laid over it are told not
// to block taps, so a tap on the badge or an icon still opens the contact.
ContactButton::ContactButton(Screen& screen, const PhoneLook& look, const GameServices& services) : View(screen), look_(look), services_(services) {
  SetHeight(theme::kRowHeight);
  Button = &Add<RowButton>();
  Button->SetColor(Color::Clear());
  Button->FillParent();

  // A text message needs no mark: its box is empty and takes no room.
  MessageBox = &Add<View>();
  // A running and an ended live stream share one icon and glyph, so colour alone tells them apart.
  LiveStartBox = &AddIndicator(*this, look.icons.live, "●", theme::kLive);
  LiveEndedBox = &AddIndicator(*this, look.icons.live, "●", theme::kSecondaryText);
  PhotoBox = &AddIndicator(*this, look.icons.photo, "▣", theme::kSecondaryText);
  VideoBox = &AddIndicator(*this, look.icons.video, "▶", theme::kSecondaryText);
  TypingBox = &AddIndicator(*this, look.icons.typing, "…", theme::kAccent);
  // This box must stay an Image: SetContent casts it to one to change its picture.
  EmojiBox = &Add<Image>();
  EmojiBox->SetBlocksTaps(false);
  EmojiBox->SetSize({theme::kIndicatorSize, theme::kIndicatorSize});

  Message = &Add<EllipsisLabel>("", theme::kPreviewStyle.size);
  Message->SetColor(theme::kSecondaryText);

  MessageCounter = &Add<Panel>(theme::kBadge);
  MessageCounter->SetCircle(true);
  MessageCounter->SetBlocksTaps(false);
  MessageCounterText = &MessageCounter->Add<Label>("0", theme::kBadgeStyle.size);
  MessageCounterText->SetBold(true);
  MessageCounterText->SetColor(theme::kBadgeText);
  MessageCounterText->SetAlign(TextAlign::Center);
  MessageCounterText->SetVerticalAlign(VerticalAlign::Middle);
  MessageCounterText->SetWrap(false);
  MessageCounterText->FillParent();

  divider_ = &Add<Panel>(theme::kRowDivider);
  divider_->SetBlocksTaps(false);

  // Leaves one box shown before the first SetContent, which ShownIndicator and LayoutChildren
  // count on.
  for (View* box : {MessageBox, LiveStartBox, LiveEndedBox, PhotoBox, VideoBox, TypingBox, EmojiBox}) box->Hide();
  MessageBox->Show();
  MessageCounter->Hide();
}

// RowButton::Draw reads the icon and the name back from the button, so setting them there is
// enough to show the contact.
void ContactButton::SetActor(const Actor& actor) {
  Button->SetIcon(actor.Avatar);
  look_.ShowNames(*Button, NamesOf(actor));
  Button->Refresh();
}

void ContactButton::SetContent(ContactContentType contentType, const std::string& message,
                               int unreadMessages) {
  // The contacts list polls each row every 0.1 seconds, so unchanged values must cost nothing.
  // existContent lets the first call through: a new row's fields already equal (None, "", 0), and
  // without the flag an empty chat would never get its caption.
  if (existContent && contentType == prevContentType && message == prevMessage &&
      unreadMessages == prevUnreadMessages)
    return;
  prevContentType = contentType;
  prevMessage = message;
  prevUnreadMessages = unreadMessages;
  existContent = true;

  View* shown = MessageBox;
  switch (contentType) {
    case ContactContentType::None:
    case ContactContentType::Message: shown = MessageBox; break;
    case ContactContentType::LiveStart: shown = LiveStartBox; break;
    case ContactContentType::LiveEnded: shown = LiveEndedBox; break;
    case ContactContentType::Photo: shown = PhotoBox; break;
    case ContactContentType::Video: shown = VideoBox; break;
    case ContactContentType::Typing: shown = TypingBox; break;
  }
  // Worked out for every kind, because the preview's text also fills the line beside a photo,
  // video or live indicator.
  const MessagePreview preview = PreviewOf(message, look_, services_.library.EmojiLibrary);
  // Only a plain message can turn into an emoji picture; for the other kinds the indicator chosen
  // above stands.
  if (contentType == ContactContentType::Message && !preview.picture.empty()) {
    static_cast<Image*>(EmojiBox)->SetPicture(preview.picture);
    shown = EmojiBox;
  }
  // One pass both hides the old indicator and shows the new one, so two can never stay on
  // together.
  for (View* box : {MessageBox, LiveStartBox, LiveEndedBox, PhotoBox, VideoBox, TypingBox, EmojiBox})
    box->SetShown(box == shown);
  // With no content the fixed caption wins, whatever the message string holds.
  Message->SetText(contentType == ContactContentType::None ? kEmptyChat : preview.text);

  MessageCounter->SetShown(unreadMessages > 0);
  MessageCounterText->SetText(std::to_string(unreadMessages));
  // The shown indicator and the badge's width decide where the preview starts and ends, so the row
  // has to be laid out again.
  Changed();
}

View* ContactButton::ShownIndicator() const {
  for (View* box : {MessageBox, LiveStartBox, LiveEndedBox, PhotoBox, VideoBox, TypingBox, EmojiBox})
    if (box->IsShown()) return box;
  return nullptr;
}

// The width is ignored because neither line wraps. Each line adds its own growth: 5 for the name
// and 3 for the preview make the row 8 taller.
float ContactButton::PreferredHeight(float) const {
  const Screen& screen = GetScreen();
  return theme::kRowHeight + screen.TextGrowth(theme::kNameStyle) + screen.TextGrowth(theme::kPreviewStyle);
}

void ContactButton::LayoutChildren() {
  View::LayoutChildren();
  const float left = 16 + theme::kRowAvatar + 14;
  // The last message's line follows the name however much both have grown.
  const float nameGrowth = GetScreen().TextGrowth(theme::kNameStyle);
  // If the name grows by 6, the preview line starts 6 lower.
  const float lineTop = theme::kRowHeight / 2 + 4 + nameGrowth;
  const float lineHeight = 24 + GetScreen().TextGrowth(theme::kPreviewStyle);
  const float icon = theme::kIndicatorSize;
  // The indicators share one place, as only one shows at a time.
  for (View* box : {LiveStartBox, LiveEndedBox, PhotoBox, VideoBox, TypingBox, EmojiBox})
    box->SetRect({left, lineTop + (lineHeight - icon) / 2, icon, icon});
  const bool marked = !MessageBox->IsShown();
  const float textLeft = left + (marked ? icon + 6 : 0);

  float badgeWidth = 0;
  if (MessageCounter->IsShown()) {
    const float digits = MessageCounterText->PreferredWidth();
    const float badgeHeight = theme::kBadgeSize + GetScreen().TextGrowth(MessageCounterText->Style());
    // At least as wide as it is high. With a height of 24, digits 8 wide give max(24, 22) = 24,
    // and digits 20 wide give 34.
    badgeWidth = std::max(badgeHeight, digits + 14);
    MessageCounter->SetRect({Width() - 18 - badgeWidth, (Height() - badgeHeight) / 2, badgeWidth, badgeHeight});
  }
  // The preview stops 12 short of the badge. In a row 400 wide, a 24-wide badge gives 400 - 18 -
  // 36 = 346; with no badge the text runs to 382.
  const float textRight = Width() - 18 - (badgeWidth > 0 ? badgeWidth + 12 : 0);
  Message->SetRect({textLeft, lineTop, std::max(0.f, textRight - textLeft), lineHeight});
  // Starts at the text's left edge, leaving the avatar's column without a line.
  divider_->SetRect({left, Height() - 1, Width() - left, 1});
}

}  // namespace pl
