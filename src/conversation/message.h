// One chat message and the summary type the contacts list and banners show.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/records.h"

namespace pl {

class GameState;

enum class ContactContentType {
  None = 0,
  Message = 1,
  LiveStart = 2,
  LiveEnded = 3,
  Photo = 4,
  Video = 5,
  Typing = 6,
};

class Message {
 public:
  static constexpr const char* DefaultText = "Sent an attachment";

  // Keeps its own copy of the text. An empty text becomes DefaultText, so an attachment
  // message reads "Sent an attachment".
  Message(std::string messageText, const ContentAsset* attachment, bool isBranch, bool isChoice,
          bool isUnread);
  // Refers to a text of the story (a node's line, a reply) instead of copying it: a story's
  // records never change and outlive every conversation made over them (a reload of the
  // story under `play --watch` ends the scene, and its conversations, first). A restore
  // rebuilds thousands of messages, so this saves a copy each.
  static Message FromStory(std::string_view storyText, const ContentAsset* attachment, bool isBranch,
                           bool isChoice, bool isUnread);

  std::string_view MessageText() const { return messageText; }
  const ContentAsset* Attachment() const { return attachment; }
  bool Branch() const { return isBranch; }
  bool IsAnswer() const { return isChoice; }
  bool Unread() const { return !isChoice && isUnread; }
  // Worked out at each read from the registry and the record of `progress`: a live stream's
  // type changes once it has been watched.
  ContactContentType ContentType(const GameState& progress) const;
  void MarkRead() { isUnread = false; }
  // Whether the chat shows it as a bubble. A story flag, a chapter start and a jump into
  // another graph are bookkeeping: recorded with the conversation, never shown.
  bool MakesBubble() const;

  bool isBranch;
  bool isUnread;
  bool isChoice;
  const ContentAsset* attachment;
  std::string_view messageText;  // never empty: the story's text, DefaultText or ownText_

 private:
  Message(const ContentAsset* attachment, bool isBranch, bool isChoice, bool isUnread);

  // A text the message keeps itself. Shared and never changed, so a copied or moved message
  // views the same characters.
  std::shared_ptr<const std::string> ownText_;
};

}  // namespace pl
