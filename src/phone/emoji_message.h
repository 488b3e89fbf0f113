// EmojiMessage: an emoji drawn large as its artwork, on the sender's side.
#pragma once

#include "phone/base_message.h"
#include "phone/text_message.h"
#include "progress/game_services.h"

namespace pl {

class EmojiMessage : public BaseMessage {
 public:
  EmojiMessage(Screen& screen, const PhoneLook& look, const GameServices& services, BubbleSide side);

  // Replaces the placeholder with the artwork named by the message's text, at the
  // placeholder's size and scale.
  void SetContent(const Message& message) override;

  VerticalStack* ContentRoot;
  View* EmojiTransform;  // the placeholder; gone once the content is set

 private:
  BubbleSide side_;
  const GameServices services_;
};

}  // namespace pl
