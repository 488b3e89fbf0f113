// OptionButton: the two looks of a reply.
#include "phone/option_button.h"

#include "phone/phone_theme.h"
#include "platform/ui/screen.h"

namespace pl {
namespace {
// Builds a reply button in one of two shapes, chosen at construction and kept in kind_. One
// Control fills the whole view, so the preferred sizes reported here are those of the button
// itself. Setting a text or an emoji refreshes the control at once.
constexpr float kPillPadding = 12;
constexpr float kPillSidePadding = 22;
constexpr float kEmojiButton = 64;
}  // namespace

OptionButton::OptionButton(Screen& screen, const PhoneLook& /*look*/, OptionKind kind)
    : View(screen), kind_(kind) {
  Control = &Add<::pl::Button>();
  Control->FillParent();
  Control->SetColor(theme::kPill);
  Control->SetPressedColor(theme::kBubbleRight);
  Control->SetBold(false);
  Control->SetTextColor(theme::kPillText);
  Control->SetFontSize(theme::kPillStyle.size);
  if (kind == OptionKind::Emoji) {
    Control->SetCircle(true);
    Control->SetPadding(10);
    SetSize({kEmojiButton, kEmojiButton});
  } else {
    // Half the height as radius gives a pill of normal height fully round ends.
    Control->SetCornerRadius(theme::kPillHeight / 2);
    Control->SetPadding(kPillPadding);
    Control->SetAutoHeight(true, theme::kPillHeight);
    SetHeight(theme::kPillHeight);
  }
}

void OptionButton::SetText(std::string text) {
  Control->SetText(std::move(text));
  Control->Refresh();
}

void OptionButton::SetEmoji(const std::string& image) {
  Control->SetIcon(image);
  Control->Refresh();
}

float OptionButton::PreferredWidth() const {
  // An emoji button has a fixed size whatever its picture.
  if (kind_ == OptionKind::Emoji) return kEmojiButton;
  TextStyle style = theme::kPillStyle;
  // Adds 22 on both sides of the measured text: a text 100 wide asks for 144.
  return GetScreen().Text().MeasureWidth(Control->Text(), style) + 2 * kPillSidePadding;
}

float OptionButton::PreferredHeight(float width) const {
  if (kind_ == OptionKind::Emoji) return kEmojiButton;
  // The control answers for the given width, since a narrower pill may need more lines.
  return Control->PreferredHeight(width);
}

}  // namespace pl
