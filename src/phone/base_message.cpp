// BaseMessage: the shared look of bubbles.
#include "phone/base_message.h"

#include "phone/phone_theme.h"

namespace pl {

// Gives derived bubbles their common card look through one call, and keeps the look by reference,
// so it must outlive the bubble.
BaseMessage::BaseMessage(Screen& screen, const PhoneLook& look) : VerticalStack(screen), look(look) {}

void BaseMessage::DressAsBubble(Color color, LayoutAlign side, float maxWidth) {
  SetColor(color);
  SetCornerRadius(theme::kBubbleRadius);
  SetPadding(theme::kBubblePadding);
  SetSpacing(6);
  SetLayoutAlign(side);
  SetFitWidth(true, maxWidth);
  SetMaxWidthFollowsText(true);
}

}  // namespace pl
