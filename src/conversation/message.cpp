// Message: the record of one chat message and its summary type.
#include "conversation/message.h"

#include "content/libraries.h"
#include "progress/game_state.h"

namespace pl {

Message::Message(const ContentAsset* attachment, bool isBranch, bool isChoice, bool isUnread)
    : isBranch(isBranch), isUnread(isUnread), isChoice(isChoice), attachment(attachment), messageText(DefaultText) {}

Message::Message(std::string messageText, const ContentAsset* attachment, bool isBranch,
                 bool isChoice, bool isUnread)
    : Message(attachment, isBranch, isChoice, isUnread) {
  if (messageText.empty()) return;
  ownText_ = std::make_shared<const std::string>(std::move(messageText));
  this->messageText = *ownText_;
}

Message Message::FromStory(std::string_view storyText, const ContentAsset* attachment, bool isBranch,
                           bool isChoice, bool isUnread) {
  Message message(attachment, isBranch, isChoice, isUnread);
  if (!storyText.empty()) message.messageText = storyText;
  return message;
}

ContactContentType Message::ContentType(const GameState& progress) const {
  if (!attachment) return ContactContentType::Message;
  switch (attachment->Kind()) {
    case AssetKind::Photo:
    case AssetKind::PhotoGroup: return ContactContentType::Photo;
    case AssetKind::VideoFrames: {
      const auto* video = AssetAs<VideoFrames>(attachment);
      const AppLibrary& library = progress.Library();
      if (library.IsLiveStream(*video))
        return progress.LiveEnded(*video) ? ContactContentType::LiveEnded : ContactContentType::LiveStart;
      if (library.VideoLibrary.Contains(video)) return ContactContentType::Video;
      return ContactContentType::None;
    }
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::DialogueGraph:
    case AssetKind::Actor:
    case AssetKind::Chapter:
    case AssetKind::PlayerPhoto:
    case AssetKind::TimeSkip:
    case AssetKind::Trigger:
    case AssetKind::EmojiLibrary: return ContactContentType::None;
  }
  return ContactContentType::None;
}

bool Message::MakesBubble() const {
  if (!attachment) return true;
  switch (attachment->Kind()) {
    case AssetKind::Trigger:
    case AssetKind::Chapter:
    case AssetKind::DialogueGraph: return false;
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::Actor:
    case AssetKind::Photo:
    case AssetKind::PhotoGroup:
    case AssetKind::PlayerPhoto:
    case AssetKind::VideoFrames:
    case AssetKind::TimeSkip:
    case AssetKind::EmojiLibrary: return true;
  }
  return true;
}

}  // namespace pl
