// A message as a test describes it: its text, its attachment and whose it is.
#pragma once

#include <string_view>

#include "conversation/message.h"

namespace pl::testing {

// The player's answer when `isAnswer`, else the contact's attachment when there is one (its
// text is then DefaultText), else the contact's line. The message views `text`, which must
// outlive it.
inline Message TestMessage(std::string_view text, const ContentAsset* attachment, bool isAnswer) {
  if (isAnswer) return Message::PlayerAnswer(text, attachment);
  if (attachment) return Message::ContactAttachment(*attachment);
  return Message::ContactLine(text);
}

}  // namespace pl::testing
