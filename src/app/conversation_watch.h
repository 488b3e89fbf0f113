// ConversationWatch: what a headless player needs to stand in for a person. It follows every
// conversation the driver starts and answers each offer once, in the frame the conversation
// can answer (autoplay and screenshots).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/choice_picker.h"
#include "content/story_reach.h"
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
  // Whether AnswerReady would answer one now.
  bool HasAnswerReady() const;

  // A conversation of the running session that waits, with the contact, the node and what
  // it waits for: "Leo waits at leo_main/leo_wait until the flag \"met_mia\" is set". A story
  // can end with a wait that another play-through would release; `forGood` marks one
  // nothing ever releases: a condition `met` says the story never meets (named in the
  // line), or replies offered again after the player picked one that leads nowhere.
  struct Waiting {
    std::string line;
    bool forGood = false;
  };
  static std::vector<Waiting> StillWaiting(const ConditionsMet* met = nullptr);

 private:
  struct Watched {
    Chat* chat;
    bool offerPending;
    Connection added;
    Connection choices;
    bool Answerable() const { return offerPending && chat->CanAnswer(); }
  };
  void Watch(Chat& chat);

  Hooks hooks_;
  std::vector<std::unique_ptr<Watched>> watched_;
  Connection started_;
};

}  // namespace pl
