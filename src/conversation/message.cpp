// Message: the record of one chat message and its summary type.
#include "conversation/message.h"

#include "content/libraries.h"
#include "progress/game_state.h"

namespace pl {

// Builds chat messages and sorts them by the asset they carry. The four factories all go through
// this constructor and differ in the flags, text and attachment they hand it. An empty text, as
// for attachments and branch markers, becomes DefaultText. ContentType and MakesBubble then switch
// on the attachment's kind and ignore the flags.
Message::Message(std::string_view text, const ContentAsset* attachment, bool isBranch, bool isChoice,
                 bool isUnread)
    : isBranch(isBranch),
      isUnread(isUnread),
      isChoice(isChoice),
      attachment(attachment),
      messageText(text.empty() ? DefaultText : text) {}

Message Message::ContactLine(std::string_view line) { return Message(line, nullptr, false, false, true); }

Message Message::ContactAttachment(const ContentAsset& attachment) {
  return Message({}, &attachment, false, false, true);
}

Message Message::BranchMarker(const ContentAsset& condition) { return Message({}, &condition, true, false, true); }

// An empty reply reads DefaultText, and a null photo leaves a plain text message, which
// ContentType reports as Message.
Message Message::PlayerAnswer(std::string_view reply, const ContentAsset* playerPhoto) {
  return Message(reply, playerPhoto, false, true, false);
}

ContactContentType Message::ContentType(const GameState& progress) const {
  if (!attachment) return ContactContentType::Message;
  switch (attachment->Kind()) {
    case AssetKind::Photo:
    case AssetKind::PhotoGroup: return ContactContentType::Photo;
    case AssetKind::VideoFrames: {
      const auto* video = AssetAs<VideoFrames>(attachment);
      const AppLibrary& library = progress.Library();
      // The live test comes first, so a stream that is also in the video library still gets a live
      // type. A video found in neither place ends as None.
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

// A kind without a summary type can still have a bubble: an Actor attachment gives None in
// ContentType but true here.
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
