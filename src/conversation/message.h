// One chat message and the summary type the contacts list and banners show.
#pragma once

#include <string>

#include "content/records.h"

namespace pl {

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

  // An empty text becomes DefaultText, so an attachment message reads "Sent an attachment".
  Message(std::string messageText, const ContentAsset* attachment, bool isBranch, bool isChoice,
          bool isUnread);

  const std::string& MessageText() const { return messageText; }
  const ContentAsset* Attachment() const { return attachment; }
  bool Branch() const { return isBranch; }
  bool IsAnswer() const { return isChoice; }
  bool Unread() const { return !isChoice && isUnread; }
  bool IsText() const { return ContentType() == ContactContentType::Message; }
  // Worked out at each read: a live stream's type changes once it has been watched.
  ContactContentType ContentType() const;
  void MarkRead() { isUnread = false; }
  // Whether the chat shows it as a bubble. A story flag, a chapter start and a jump into
  // another graph are bookkeeping: recorded with the conversation, never shown.
  bool MakesBubble() const;

  bool isBranch;
  bool isUnread;
  bool isChoice;
  const ContentAsset* attachment;
  std::string messageText;
};

}  // namespace pl
