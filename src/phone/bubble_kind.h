// Which bubble a chat message becomes: the template choice of the chat window.
#pragma once

#include <optional>
#include <string_view>

#include "content/libraries.h"
#include "conversation/message.h"

namespace pl {

enum class BubbleKind {
  TextLeft,
  TextRight,
  EmojiLeft,
  EmojiRight,
  Contact,
  Time,
  Photo,
  PhotoRight,
  Video,
  Live,
};

// Emoji are named by text; a text holding this anywhere is drawn as emoji artwork.
inline constexpr std::string_view kEmojiMarker = "Emoji ";
// The one text of a player's photo that shows as a bubble.
inline constexpr std::string_view kPlayerPhotoText = "Emoji Photo";

// Text and emoji bubbles choose a side by who wrote the message; attachments have one bubble
// each. None: the message makes no bubble (chapters, story flags, unknown videos, ...).
std::optional<BubbleKind> ChooseBubbleKind(const Message& message, const VideoLibrary& videos,
                                           const LiveStreamLibrary& lives);

std::string_view BubbleKindName(BubbleKind kind);

}  // namespace pl
