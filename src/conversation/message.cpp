// Message: the record of one chat message and its summary type.
#include "conversation/message.h"

#include "content/libraries.h"
#include "progress/game_state.h"

namespace pl {

Message::Message(std::string messageText, const ContentAsset* attachment, bool isBranch,
                 bool isChoice, bool isUnread)
    : isBranch(isBranch),
      isUnread(isUnread),
      isChoice(isChoice),
      attachment(attachment),
      messageText(messageText.empty() ? std::string(DefaultText) : std::move(messageText)) {}

ContactContentType Message::ContentType() const {
  if (!attachment) return ContactContentType::Message;
  if (dynamic_cast<const Photo*>(attachment) || dynamic_cast<const PhotoGroup*>(attachment))
    return ContactContentType::Photo;
  if (const auto* video = dynamic_cast<const VideoFrames*>(attachment)) {
    const AppLibrary* library = AppLibrary::Instance;
    if (!library) return ContactContentType::None;
    if (library->IsLiveStream(*video)) {
      const bool ended = GameState::Instance && GameState::Instance->LiveEnded(*video);
      return ended ? ContactContentType::LiveEnded : ContactContentType::LiveStart;
    }
    if (library->VideoLibrary.Contains(video)) return ContactContentType::Video;
  }
  return ContactContentType::None;
}

bool Message::MakesBubble() const {
  return !(dynamic_cast<const Trigger*>(attachment) || dynamic_cast<const Chapter*>(attachment) ||
           dynamic_cast<const DSDialogueContainerSO*>(attachment));
}

}  // namespace pl
