// ConversationWatch: what a headless player needs to stand in for a person. It follows every
// conversation the driver starts and answers each offer once, in the frame the conversation
// can answer (autoplay and screenshots).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/choice_picker.h"
#include "conversation/chat.h"
#include "conversation/chat_controller.h"
#include "platform/core/signal.h"

namespace pl {

class ConversationWatch {
 public:
  struct Hooks {
    // A conversation the driver has just started, before its first live message.
    std::function<void(Chat&)> started;
    // Each message delivered to a watched conversation, answers included.
    std::function<void(const Chat&, const Message&)> delivered;
    // Each reply the watch picks, before it is sent.
    std::function<void(const Chat&, const DSDialogueChoiceData&)> answered;
  };

  ConversationWatch(ChatController& driver, Hooks hooks);
  ConversationWatch(const ConversationWatch&) = delete;
  ConversationWatch& operator=(const ConversationWatch&) = delete;

  // Answers every offer still standing whose conversation can answer now. An option that
  // leads nowhere leaves the same offer standing: it is answered once. Stops early once
  // `stop` holds (checked after each answer).
  void AnswerReady(ChoicePicker& picker, const std::function<bool()>& stop = {});

  // One line per conversation of the running session that waits on a branch condition,
  // naming the contact, the node and what it waits for: "Leo waits at leo_main/leo_wait
  // until the flag \"met_mia\" is set". A story can end with a wait nothing will release.
  static std::vector<std::string> StillWaiting();

 private:
  struct Watched {
    Chat* chat;
    bool offerPending;
    Connection added;
    Connection choices;
  };
  void Watch(Chat& chat);

  Hooks hooks_;
  std::vector<std::unique_ptr<Watched>> watched_;
  Connection started_;
};

}  // namespace pl
