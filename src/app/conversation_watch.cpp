// ConversationWatch: following the driver's conversations and answering their offers.
#include "app/conversation_watch.h"

#include "content/libraries.h"
#include "content/story_loader.h"
#include "progress/game_state.h"

namespace pl {

// Keeps one record per conversation the driver starts and lets signals keep it current: a change
// of choices marks an offer as pending, and AnswerReady later picks a reply and sends it. The
// hooks report each step to the owner and may be left empty. The handlers capture this object and
// its records, so both must stay in place while the connections live. StillWaiting is separate: it
// reads the global game state, not the records.
ConversationWatch::ConversationWatch(ChatController& driver, Hooks hooks) : hooks_(std::move(hooks)) {
  started_ = driver.OnChatStarted.Connect([this](Chat& chat) { Watch(chat); });
}

void ConversationWatch::Watch(Chat& chat) {
  if (hooks_.started) hooks_.started(chat);
  // Each record is allocated on its own because the handler below keeps a reference to it, which a
  // growing vector of plain records would invalidate. The flag starts from the current choices,
  // since an offer may already stand before the handler is connected.
  auto& watched = *watched_.emplace_back(std::make_unique<Watched>(
      Watched{&chat, !chat.Choices().empty(), Connection(), Connection()}));
  watched.added = chat.OnAddMessage.Connect([this, &chat](const Message& message) {
    if (hooks_.delivered) hooks_.delivered(chat, message);
  });
  watched.choices = chat.OnChoicesUpdated.Connect(
      [&watched] { watched.offerPending = !watched.chat->Choices().empty(); });
}

void ConversationWatch::AnswerReady(ChoicePicker& picker, const std::function<bool()>& stop) {
  for (const auto& watched : watched_) {
    Chat& chat = *watched->chat;
    if (!watched->offerPending || !chat.CanAnswer()) continue;
    // Cleared before the reply is sent: a new offer raised during SelectChoice sets it again, and
    // clearing it afterwards would lose that offer.
    watched->offerPending = false;
    const DSDialogueChoiceData& choice = picker.Pick(chat.Choices());
    if (hooks_.answered) hooks_.answered(chat, choice);
    chat.SelectChoice(choice);
    if (stop && stop()) return;
  }
}

namespace {

std::string WaitedFor(const ContentAsset* condition) {
  if (!condition) return "a condition that is never true";
  const std::string name = Quoted(condition->assetName);
  switch (BranchConditionOf(condition)) {
    case BranchCondition::Flag: return "the flag " + name + " is set";
    case BranchCondition::Chapter: return "the chapter " + name + " is opened";
    case BranchCondition::Contact: return "the contact " + name + " is opened";
    case BranchCondition::Photo: return "the photo " + name + " is received";
    case BranchCondition::Video:
      // Without a library the asset is described as an ordinary video.
      if (AppLibrary::Instance && AppLibrary::Instance->IsLiveStream(*AssetAs<VideoFrames>(condition)))
        return "the live stream " + name + " is watched to its end";
      return "the video " + name + " is received";
    case BranchCondition::Never: break;
  }
  return std::string(condition->KindName()) + " " + name + " holds, which it never does";
}

}  // namespace

std::vector<std::string> ConversationWatch::StillWaiting() {
  std::vector<std::string> lines;
  const GameState* state = GameState::Instance;
  if (!state || !state->currentState) return lines;
  for (const auto& chat : state->currentState->Chats) {
    const DSDialogueSO* branch = chat->currentBranchNode;
    if (!branch) continue;
    lines.push_back(chat->Actor.Name + " waits at " + chat->CurrentDialogueGraph() + "/" +
                    branch->DialogueName + " until " + WaitedFor(branch->Attachment));
  }
  return lines;
}

}  // namespace pl
