// Chat: running nodes, answering, delivering, branches and the contact summary.
#include "conversation/chat.h"

#include <algorithm>
#include <string_view>

#include "content/language.h"
#include "content/text_utility.h"
#include "platform/core/log.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// A static empty list, so that Choices() can return a reference even when no choices are set.
const std::vector<DSDialogueChoiceData>& NoChoices() {
  static const std::vector<DSDialogueChoiceData> kNone;
  return kNone;
}

// Where the awaited branch node leads for `result`: the first reply named "True" or
// "False"; none while that reply leads nowhere yet.
const DSDialogueSO* BranchTarget(const DSDialogueSO& branch, bool result) {
  const std::string_view wanted = result ? "True" : "False";
  for (const DSDialogueChoiceData& choice : branch.Choices)
    if (choice.Text == wanted) return choice.NextDialogue;
  return nullptr;
}

}  // namespace

// ----- construction and graph switching -----

Chat::Chat(GameState& progress, const PlayerSettings& settings, const ::pl::Actor& actor)
    : Actor(actor), progress_(progress), settings_(settings) {}

void Chat::Start(const std::optional<std::string>& graphName, const std::optional<std::string>& nodeName) {
  if (!graphName || graphName->empty()) {
    SetDialogueGraph(Actor.EntryDialogue, std::nullopt);
    return;
  }
  std::vector<const DSDialogueContainerSO*> reachable = GetGraphsRecursive();
  for (const DSDialogueContainerSO* graph : reachable) {
    if (graph && graph->FileName == *graphName) {
      EnterGraph(graph, nodeName, std::move(reachable));
      return;
    }
  }
  // The story changed since the save: carry on from the beginning rather than stay silent.
  Log::Warning("Saved graph '" + *graphName + "' of " + Actor.Name +
               " no longer exists; starting the entry graph afresh");
  StartEntryGraphAfresh();
}

// Passes no saved node, so SetDialogueGraph takes its fresh path and cannot come back here through
// a node that is missing again.
void Chat::StartEntryGraphAfresh() { SetDialogueGraph(Actor.EntryDialogue, std::nullopt); }

void Chat::SetDialogueGraph(const DSDialogueContainerSO* dialogueGraph,
                            const std::optional<std::string>& savedNode) {
  EnterGraph(dialogueGraph, savedNode, std::nullopt);
}

void Chat::EnterGraph(const DSDialogueContainerSO* dialogueGraph, const std::optional<std::string>& savedNode,
                      std::optional<Graphs> reachable) {
  currentDialogueGraph = dialogueGraph;
  if (!dialogueGraph) {
    Log::Warning(Actor.Name + " has no dialogue graph to enter");
    return;
  }
  const DSDialogueSO* node = nullptr;
  if (!savedNode || savedNode->empty()) {
    Log::Info("RUN NODE:");
    for (const DSDialogueSO* candidate : dialogueGraph->UngroupedDialogues) {
      if (candidate->IsStartingDialogue) {
        node = candidate;
        break;
      }
    }
    if (!node) {
      Log::Warning("Graph '" + dialogueGraph->FileName + "' has no start node; " + Actor.Name +
                   " stays silent");
      return;
    }
  } else {
    node = GetNodeByName(*savedNode);
    if (!node) {
      Log::Warning("Saved node '" + *savedNode + "' of graph '" + dialogueGraph->FileName +
                   "' no longer exists; " + Actor.Name + " starts the entry graph afresh");
      StartEntryGraphAfresh();
      return;
    }
    Log::Info("SAVED NODE NAME: " + *savedNode);
    Log::Info("RESTORE HISTORY:");
    RestoreNodeHistory(dialogueGraph, node, node, reachable ? std::move(*reachable) : GetGraphsRecursive());
    Log::Info("RUN NODE:");
    // Running the node records it afresh, with nothing delivered: read the count first.
    const int delivered = progress_.DeliveredOfNode(Actor);
    RunNode(node, NodeRun::Resumed);
    progress_.SetDeliveredOfNode(Actor, RestoreDelivered(delivered));
    return;
  }
  RunNode(node, NodeRun::Fresh);
}

const std::string& Chat::CurrentDialogueGraph() const {
  static const std::string kNone;
  return currentDialogueGraph ? currentDialogueGraph->FileName : kNone;
}

// ----- running nodes -----

void Chat::SplitLines(std::string_view text, std::vector<std::string_view>& pieces) {
  // An empty piece (a blank line, a break at the end) would be an empty bubble reading
  // "Sent an attachment"; it is skipped.
  TextUtility::SplitNonEmptyLines(text, pieces);
}

// A node run through this form counts as fresh, so a Relationship node changes the score.
void Chat::RunNode(const DSDialogueSO* node) { RunNode(node, NodeRun::Fresh); }

int Chat::RestoreDelivered(int delivered) {
  // The player has seen these before the restart and the record holds what they applied:
  // they join the rebuilt history, already read, and are neither delivered nor announced
  // again. A branch message is never delivered, so none is counted.
  int restored = 0;
  while (restored < delivered && !MessagesQueue.empty() && !MessagesQueue.front().isBranch) {
    Message& message = Messages.emplace_back(std::move(MessagesQueue.front()));
    MessagesQueue.pop_front();
    message.MarkRead();
    ++restored;
  }
  return restored;
}

void Chat::RunNode(const DSDialogueSO* node, NodeRun run) {
  NextNodeToRun = nullptr;
  if (!node) return;
  Log::Info("Run node: " + node->assetName);
  if (currentDialogueGraph) {
    progress_.AddNodeToHistory(*currentDialogueGraph, *node);
    progress_.SetChatGraphNode(*this, *node);
  }
  SetChoices(nullptr);

  const bool isRelationship = node->DialogueType == DSDialogueType::Relationship;
  if (!node->Text.empty() && !isRelationship) {
    std::vector<std::string_view> lines;
    SplitLines(ChooseRecordTextView(settings_.Locale(), *node), lines);
    for (const std::string_view line : lines)
      MessagesQueue.push_back(Message::ContactLine(line));
    Log::Info(node->Text);
  }
  if (const ContentAsset* attachment = node->Attachment) {
    const bool isBranch = node->DialogueType == DSDialogueType::BranchChoice;
    MessagesQueue.push_back(isBranch ? Message::BranchMarker(*attachment) : Message::ContactAttachment(*attachment));
    Log::Info(std::string(attachment->KindName()) + ": " + attachment->assetName);
  }

  auto followFirstChoice = [&] {
    if (!node->Choices.empty() && node->Choices.front().NextDialogue)
      NextNodeToRun = node->Choices.front().NextDialogue;
  };
  switch (node->DialogueType) {
    case DSDialogueType::SingleChoice:
      followFirstChoice();
      break;
    case DSDialogueType::MultipleChoice:
      nodeWithChoices = node;
      SetChoices(&node->Choices);
      for (const DSDialogueChoiceData& choice : node->Choices) Log::Info("Choice: " + choice.Text);
      break;
    case DSDialogueType::BranchChoice:
      currentBranchNode = node;
      break;
    case DSDialogueType::Relationship: {
      const std::optional<int> value = TextUtility::ParseInteger(node->Text);
      if (!value) {
        Log::Warning("Relationship node '" + node->assetName + "' holds '" + node->Text +
                     "', which is not a whole number; the score stays as it is");
      } else if (*value != 0 && run == NodeRun::Fresh) {
        // The score changes as the node runs, so any save that holds this node as the
        // position holds the new score too; a resumed node must not add it again.
        progress_.AddRelationshipWith(Actor, *value);
        // No message may follow (a story can end here): the score is to be saved now.
        OnRecordChanged.Emit();
        progress_.OnRelationshipChanged.Emit(Actor, *value);
      }
      followFirstChoice();
      break;
    }
  }
  // The answer's save holds the node that offered it, which would offer it again on a
  // resume; the node it led to is saved as it runs, so a game closed right after an answer
  // resumes past it, the answer rebuilt. Saved last: a Relationship node has changed the
  // score by then, which a save holding its position must hold.
  if (answerUnsaved_ && run == NodeRun::Fresh) {
    answerUnsaved_ = false;
    OnRecordChanged.Emit();
  }
}

// Keeps a pointer to the node's own list and no copy, so the graph must stay loaded while the
// choices are shown.
void Chat::SetChoices(const std::vector<DSDialogueChoiceData>* choices) {
  choices_ = choices;
  OnChoicesUpdated.Emit();
}

const std::vector<DSDialogueChoiceData>& Chat::Choices() const {
  return choices_ ? *choices_ : NoChoices();
}

// ----- answering and delivering -----

void Chat::CountDelivery() {
  progress_.SetDeliveredOfNode(Actor, progress_.DeliveredOfNode(Actor) + 1);
}

void Chat::SelectChoice(const DSDialogueChoiceData& choiceData) {
  const ContentAsset* attachment =
      nodeWithChoices ? AssetAs<PhotoFromPlayer>(nodeWithChoices->Attachment) : nullptr;
  // The position is that of the very option among all of the node's options. Recorded
  // before the answer is delivered, so the answer's save holds it.
  if (nodeWithChoices && currentDialogueGraph && nodeWithChoices->Choices.size() >= 2 &&
      &choiceData == &nodeWithChoices->Choices[1])
    progress_.AddSecondChoiceToHistory(*currentDialogueGraph, *nodeWithChoices);
  AddMessage(Message::PlayerAnswer(ChooseRecordTextView(settings_.Locale(), choiceData), attachment));
  if (choiceData.NextDialogue) {
    NextNodeToRun = choiceData.NextDialogue;
    answerUnsaved_ = true;
  }
}

const Message& Chat::AddMessage(Message message) {
  const Message& added = Messages.emplace_back(std::move(message));
  OnAddMessage.Emit(added);
  OnRecordChanged.Emit();
  return added;
}

// ----- branches -----

bool Chat::BranchChoiceOrRepeat(bool result) {
  // With no branch awaited there is nothing to ask again.
  if (!currentBranchNode) return false;
  const DSDialogueSO* next = BranchTarget(*currentBranchNode, result);
  if (!next) return true;
  currentBranchNode = nullptr;
  RunNode(next);
  return false;
}

bool Chat::BranchWaitsOn(bool result) const {
  return currentBranchNode && !BranchTarget(*currentBranchNode, result);
}

// ----- contact summary -----

bool Chat::IsActorTypingMessage() const {
  return IsActorPrepareMessage() && MessagesQueue.front().ContentType(progress_) == ContactContentType::Message;
}

// An awaited branch with another kind of attachment, or with none, gives false.
bool Chat::IsWaitLive() const {
  return currentBranchNode && AssetAs<VideoFrames>(currentBranchNode->Attachment);
}

int Chat::UnreadCount() const {
  // Only what the player can see and read: bookkeeping entries make no bubble, so nothing
  // would ever mark them read.
  int count = 0;
  for (const Message& message : Messages)
    if (!message.isChoice && message.isUnread && message.MakesBubble()) ++count;
  return count;
}

const Message* Chat::GetLastVisibleMessage() const {
  for (auto it = Messages.rbegin(); it != Messages.rend(); ++it)
    if (it->ContentType(progress_) != ContactContentType::None) return &*it;
  return nullptr;
}

ContactContentType Chat::GetContactContentType() const {
  if (IsActorTypingMessage()) return ContactContentType::Typing;
  const Message* last = GetLastVisibleMessage();
  return last ? last->ContentType(progress_) : ContactContentType::None;
}

// Unlike GetContactContentType this ignores typing, so it gives the last visible text even while a
// new message is on its way.
std::string Chat::GetContactMessage() const {
  const Message* last = GetLastVisibleMessage();
  return last ? std::string(last->messageText) : std::string();
}

std::string Chat::GetLocalizedText(const DSDialogueSO& node, Language language) {
  return ChooseRecordText(language, node);
}

std::string Chat::GetLocalizedText(const DSDialogueChoiceData& option, Language language) {
  return ChooseRecordText(language, option);
}

}  // namespace pl
