// TextMessage: a bubble sized to its wrapped text.
#include "phone/text_message.h"

#include "phone/phone_theme.h"

namespace pl {

TextMessage::TextMessage(Screen& screen, const PhoneLook& look, BubbleSide side)
    : BaseMessage(screen, look) {
  const bool player = side == BubbleSide::Player;
  DressAsBubble(player ? theme::kBubbleRight : theme::kBubbleLeft,
                player ? LayoutAlign::End : LayoutAlign::Start, theme::kBubbleMaxWidth);
  Text = &Add<::pl::Label>("", theme::kBubbleStyle.size);
  Text->SetColor(theme::kBubbleText);
  Text->SetAutoHeight(true);
  // What a contact writes shows whole, a link wider than the bubble included.
  Text->SetBreakLongWords(true);
}

void TextMessage::SetContent(const Message& message) { Text->SetText(std::string(message.MessageText())); }

}  // namespace pl
