// PreviewOf: the engine's words in place of the engine's texts.
#include "phone/message_preview.h"

#include "content/libraries.h"
#include "conversation/message.h"
#include "phone/bubble_kind.h"

namespace pl {

MessagePreview PreviewOf(std::string_view messageText, const PhoneLook& look, const EmojiLibrary& emoji) {
  if (messageText == Message::DefaultText) return {look.Label("preview.attachment"), {}};
  if (messageText.find(kEmojiMarker) != std::string_view::npos) {
    const NamedImage* art = emoji.FindTemplate(messageText);
    return {look.Label("preview.emoji"), art ? art->path : std::string()};
  }
  return {std::string(messageText), {}};
}

}  // namespace pl
