// TextMessage: a text bubble, from the contact (left) or from the player (right).
#pragma once

#include "phone/base_message.h"
#include "platform/ui/label.h"

namespace pl {

enum class BubbleSide { Contact, Player };

class TextMessage : public BaseMessage {
 public:
  TextMessage(Screen& screen, const PhoneLook& look, BubbleSide side);

  // Shows the message's text unchanged: it was chosen in the player's language when the
  // message was made.
  void SetContent(const Message& message) override;

  ::pl::Label* Text;
};

}  // namespace pl
