// BaseMessage: one bubble of the chat window, filled once from its message.
#pragma once

#include "conversation/message.h"
#include "phone/phone_look.h"
#include "platform/ui/vertical_stack.h"

namespace pl {

// A bubble is a stack in the chat's list; its layout alignment puts it on the contact's side
// (start), the player's side (end) or in the middle.
class BaseMessage : public VerticalStack {
 public:
  BaseMessage(Screen& screen, const PhoneLook& look);

  // Called once, right after the bubble was cloned. A message with an attachment of another
  // kind than the bubble's leaves the bubble as its template made it.
  virtual void SetContent(const Message& message) = 0;

 protected:
  // Dresses the bubble as a rounded card of `color` on one side, at most `maxWidth` wide at
  // 100 % text (wider at larger text sizes).
  void DressAsBubble(Color color, LayoutAlign side, float maxWidth);

  const PhoneLook& look;
};

}  // namespace pl
