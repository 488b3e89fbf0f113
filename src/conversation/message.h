// One chat message and the summary type the contacts list and banners show.
#pragma once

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

  // The kinds of message, each made by name. A message views a text of the story (a node's
  // line, a reply) instead of copying it: a story's records never change and outlive every
  // conversation made over them (a reload of the story under `play --watch` ends the scene,
  // and its conversations, first), and a restore rebuilds thousands of messages.
  //
  // A line of a contact's node, unread until the player sees it.
  static Message ContactLine(std::string_view line);
  // What a contact's node carries (a photo, a video, a contact card, a time skip, ...); it
  // reads DefaultText, "Sent an attachment".
  static Message ContactAttachment(const ContentAsset& attachment);
  // The attachment of a BranchChoice node, the condition the branch waits for: the driver
  // consumes it, and it is never shown.
  static Message BranchMarker(const ContentAsset& condition);
  // The player's answer: the reply's text, and the photo the player sends when the node
  // offers one (a PhotoFromPlayer), else none. Never unread.
  static Message PlayerAnswer(std::string_view reply, const ContentAsset* playerPhoto);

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
  std::string_view messageText;  // never empty: the story's text or DefaultText

 private:
  Message(std::string_view text, const ContentAsset* attachment, bool isBranch, bool isChoice, bool isUnread);
};

}  // namespace pl
