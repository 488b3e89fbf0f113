// ContactMessage: a contact card; a tap opens that contact's chat in place of this one.
#pragma once

#include "phone/base_message.h"
#include "platform/ui/button.h"

namespace pl {

class ContactMessage : public BaseMessage {
 public:
  ContactMessage(Screen& screen, const PhoneLook& look);

  void SetContent(const Message& message) override;
  // Through the contacts list, as a tap on its row would: the chat window stays visible and
  // switches to the contact.
  void OnClick();

  Button* Control;
  const Actor* contact = nullptr;

 private:
  Connection tap_;
};

}  // namespace pl
