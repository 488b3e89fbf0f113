// ContactButton: one row of the contacts list: avatar and name, the last message with an
// indicator of its kind, and the unread badge.
#pragma once

#include <string>

#include "conversation/message.h"
#include "phone/ellipsis_label.h"
#include "phone/phone_look.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "progress/game_services.h"

namespace pl {

class ContactButton : public View {
 public:
  ContactButton(Screen& screen, const PhoneLook& look, const GameServices& services);

  // Icon = the contact's Avatar (not AvatarRound), text = the contact's Name.
  void SetActor(const Actor& actor);
  // Touches no view when the three values equal those of the last call.
  void SetContent(ContactContentType contentType, const std::string& message, int unreadMessages);

  // The indicator shown now (exactly one of the six boxes).
  View* ShownIndicator() const;

  ::pl::Button* Button;
  EllipsisLabel* Message;
  Panel* MessageCounter;
  Label* MessageCounterText;
  View* MessageBox;
  View* EmojiBox;  // an emoji message's picture
  View* LiveStartBox;
  View* LiveEndedBox;
  View* PhotoBox;
  View* VideoBox;
  View* TypingBox;

  bool existContent = false;
  ContactContentType prevContentType = ContactContentType::None;
  std::string prevMessage;
  int prevUnreadMessages = 0;

  static constexpr const char* kEmptyChat = "Chat is empty.";

  // The row grows with its two lines at the player's text size.
  float PreferredHeight(float width) const override;

 protected:
  void LayoutChildren() override;

 private:
  const PhoneLook& look_;
  View* divider_;
  const GameServices services_;
};

}  // namespace pl
