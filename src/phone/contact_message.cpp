// ContactMessage: the card and its tap.
#include "phone/contact_message.h"

#include "phone/contacts_window.h"
#include "phone/phone_theme.h"
#include "platform/ui/screen.h"

namespace pl {

// A bubble with one button showing a contact's round avatar and name. SetContent resolves the
// message's attachment to an Actor, remembers it and connects the tap; OnClick then looks up the
// ContactsWindow on the screen and hands it the contact.
ContactMessage::ContactMessage(Screen& screen, const PhoneLook& look) : BaseMessage(screen, look) {
  DressAsBubble(theme::kBubbleLeft, LayoutAlign::Start, 0);
  SetPadding(Insets::All(4));
  Control = &Add<Button>();
  Control->SetSize({260, 64});
  Control->SetLayoutAlign(LayoutAlign::Start);
  Control->SetColor(theme::kBubbleLeft);
  Control->SetPressedColor(theme::kRowDivider);
  Control->SetTextColor(theme::kPillText);
  Control->SetBold(true);
  Control->SetFontSize(theme::kNameStyle.size);
  Control->SetIconCircle(true);
  Control->SetPadding(10);
  Control->SetTextAlign(TextAlign::Left);
}

void ContactMessage::SetContent(const Message& message) {
  const auto* actor = AssetAs<Actor>(message.Attachment());
  // Leaves before anything is touched, so a new card keeps a null contact and no tap.
  if (!actor) return;
  Control->SetIcon(actor->AvatarRound);
  look.ShowNames(*Control, NamesOf(*actor));
  Control->Refresh();
  contact = actor;
  tap_ = Control->OnClick.Connect([this] { OnClick(); });
}

void ContactMessage::OnClick() {
  if (!contact) return;
  // With no such window on the screen, the tap does nothing.
  if (auto* contacts = GetScreen().FindView<ContactsWindow>()) contacts->ContactClicked(*contact);
}

}  // namespace pl
