// The template choice of the chat window.
#include "phone/bubble_kind.h"

namespace pl {

// Decides which bubble shows a message and gives each bubble kind its name. Without an attachment
// the text is searched for the emoji marker and IsAnswer picks the side; with one, the asset's
// kind decides, and the text matters only for a player's photo. An empty result means that no
// bubble is made.
std::optional<BubbleKind> ChooseBubbleKind(const Message& message, const VideoLibrary& videos,
                                           const LiveStreamLibrary& lives) {
  const ContentAsset* attachment = message.Attachment();
  if (!attachment) {
    // The marker ends in a space, so "Hi Emoji Smile" counts as emoji while a text of just "Emoji"
    // stays plain text.
    const bool emoji = message.MessageText().find(kEmojiMarker) != std::string::npos;
    if (emoji) return message.IsAnswer() ? BubbleKind::EmojiRight : BubbleKind::EmojiLeft;
    return message.IsAnswer() ? BubbleKind::TextRight : BubbleKind::TextLeft;
  }
  switch (attachment->Kind()) {
    case AssetKind::Actor: return BubbleKind::Contact;
    case AssetKind::TimeSkip: return BubbleKind::Time;
    case AssetKind::Photo:
    case AssetKind::PhotoGroup: return BubbleKind::Photo;
    case AssetKind::VideoFrames: {
      const auto* frames = AssetAs<VideoFrames>(attachment);
      // Videos and live streams share one asset type, so library membership tells them apart;
      // frames listed in both become a Video, because that library is asked first.
      if (videos.Contains(frames)) return BubbleKind::Video;
      if (lives.Contains(frames)) return BubbleKind::Live;
      return std::nullopt;
    }
    case AssetKind::PlayerPhoto:
      // The whole text has to match; a longer text that merely contains it gives no bubble.
      if (message.MessageText() == kPlayerPhotoText) return BubbleKind::PhotoRight;
      return std::nullopt;
    // Shown by no bubble: the chat acts on them without a message of their own.
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::DialogueGraph:
    case AssetKind::Chapter:
    case AssetKind::Trigger:
    case AssetKind::EmojiLibrary: return std::nullopt;
  }
  return std::nullopt;
}

std::string_view BubbleKindName(BubbleKind kind) {
  switch (kind) {
    case BubbleKind::TextLeft: return "TextMessageLeft";
    case BubbleKind::TextRight: return "TextMessageRight";
    case BubbleKind::EmojiLeft: return "EmojiMessageLeft";
    case BubbleKind::EmojiRight: return "EmojiMessageRight";
    case BubbleKind::Contact: return "ContactMessage";
    case BubbleKind::Time: return "TimeMessage";
    case BubbleKind::Photo: return "PhotoMessage";
    case BubbleKind::PhotoRight: return "PhotoMessageRight";
    case BubbleKind::Video: return "VideoMessage";
    case BubbleKind::Live: return "LiveMessage";
  }
  return "";
}

}  // namespace pl
