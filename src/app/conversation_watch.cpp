// ConversationWatch: following the driver's conversations and answering their offers.
#include "app/conversation_watch.h"

#include <algorithm>

#include "content/libraries.h"
#include "content/story_loader.h"
#include "content/story_reach.h"
#include "progress/game_state.h"

namespace pl {

// The handler captures `this`, so the watch must stay where it is while `started_` is connected.
// From here on each conversation the driver announces goes through Watch, and AnswerReady works on
// the list that Watch fills.
ConversationWatch::ConversationWatch(ChatController& driver, Hooks hooks) : hooks_(std::move(hooks)) {
  started_ = driver.OnChatStarted.Connect([this](Chat& chat) { Watch(chat); });
}

void ConversationWatch::Watch(Chat& chat) {
  if (hooks_.started) hooks_.started(chat);
  // Each record has its own allocation because the handler below keeps a reference to it; stored
  // directly in the vector, it would move when the vector grows. An offer that already stands
  // counts as pending from the start.
  auto& watched = *watched_.emplace_back(std::make_unique<Watched>(
      Watched{&chat, !chat.Choices().empty(), Connection(), Connection()}));
  watched.added = chat.OnAddMessage.Connect([this, &chat](const Message& message) {
    if (hooks_.delivered) hooks_.delivered(chat, message);
  });
  // Every update sets the mark afresh, so an offer that is withdrawn is no longer pending.
  watched.choices = chat.OnChoicesUpdated.Connect(
      [&watched] { watched.offerPending = !watched.chat->Choices().empty(); });
}

void ConversationWatch::AnswerReady(ChoicePicker& picker, const std::function<bool()>& stop) {
  for (const auto& watched : watched_) {
    if (!watched->Answerable()) continue;
    Chat& chat = *watched->chat;
    // Cleared before the reply is sent: an update raised during SelectChoice can then mark the
    // next offer, and clearing afterwards would lose it.
    watched->offerPending = false;
    const DSDialogueChoiceData& choice = picker.Pick(chat.Choices());
    if (hooks_.answered) hooks_.answered(chat, choice);
    chat.SelectChoice(choice);
    // The test follows an answer, so one reply may be sent even if `stop` held already. The offers
    // not reached stay pending for the next call.
    if (stop && stop()) return;
  }
}

bool ConversationWatch::HasAnswerReady() const {
  return std::any_of(watched_.begin(), watched_.end(), [](const auto& watched) { return watched->Answerable(); });
}

namespace {

// False as well when the condition is not a video or no app library exists.
bool IsLive(const ContentAsset* condition) {
  const auto* video = AssetAs<VideoFrames>(condition);
  return video && AppLibrary::Instance && AppLibrary::Instance->IsLiveStream(*video);
}

// "the reply \"Bye\" leads nowhere" or "the replies \"A\" and \"B\" lead nowhere", or empty
// when every reply leads on.
std::string RepliesLeadingNowhere(const std::vector<DSDialogueChoiceData>& choices) {
  std::vector<std::string> names;
  for (const auto& choice : choices)
    if (!choice.NextDialogue) names.push_back(Quoted(choice.Text));
  if (names.empty()) return "";
  std::string text = names.size() == 1 ? "the reply " : "the replies ";
  // Three names are joined as "A", "B" and "C": a comma before each middle one, "and" before the
  // last.
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text + (names.size() == 1 ? " leads nowhere" : " lead nowhere");
}

// A conversation whose player answered with a reply that leads nowhere: the offer stays
// standing and the story never counts as over.
std::string StuckOffer(const Chat& chat) {
  // The last message must be the player's own choice. An offer not answered yet ends with another
  // message and is not reported, even if some of its replies lead nowhere.
  if (!chat.nodeWithChoices || !chat.CanAnswer() || chat.NextNodeToRun || chat.Messages.empty() ||
      !chat.Messages.back().isChoice)
    return "";
  return RepliesLeadingNowhere(chat.Choices());
}

}  // namespace

// Reads the session from GameState and not from a watch, so it also covers conversations no watch
// followed. Without a running session the list is empty.
std::vector<ConversationWatch::Waiting> ConversationWatch::StillWaiting(const ConditionsMet* met) {
  std::vector<Waiting> waits;
  const GameState* state = GameState::Instance;
  if (!state || !state->currentState) return waits;
  for (const auto& chat : state->currentState->Chats) {
    const std::string at = chat->Actor.Name + " waits at " + chat->CurrentDialogueGraph() + "/";
    if (const DSDialogueSO* branch = chat->currentBranchNode) {
      const ContentAsset* condition = branch->Attachment;
      Waiting wait{at + branch->DialogueName + " until " + ConditionPhrase(condition, IsLive(condition)), false};
      // Without `met`, or for a branch with no condition, the wait is still listed but not marked
      // as lasting for good.
      if (met && condition && !met->CanHold(*condition)) {
        wait.line += ", which never happens: " + ConditionsMet::WhyNever(*condition, IsLive(condition));
        wait.forGood = true;
      }
      // A conversation at a branch is reported for that alone; its offer is examined only when it
      // has no branch node.
      waits.push_back(std::move(wait));
    } else if (const std::string nowhere = StuckOffer(*chat); !nowhere.empty()) {
      waits.push_back({at + chat->nodeWithChoices->DialogueName + " with its replies offered again: " + nowhere +
                           ", so the story can never end",
                       true});
    }
  }
  return waits;
}

}  // namespace pl
