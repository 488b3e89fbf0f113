// What a banner or a contact row shows for a message: its own text, except where that text
// is the engine's and not the story's (an attachment without a caption, an emoji's name).
#pragma once

#include <string>
#include <string_view>

#include "phone/phone_look.h"

namespace pl {

struct MessagePreview {
  std::string text;
  std::string picture;  // an emoji's picture, shown before the text; empty for none
};

// An uncaptioned attachment reads "preview.attachment"; a message naming an emoji
// ("Emoji Heart") reads "preview.emoji" after the emoji's picture. The message keeps its own
// text: the story's templates are chosen by it.
MessagePreview PreviewOf(std::string_view messageText, const PhoneLook& look, const EmojiLibrary& emoji);

}  // namespace pl
