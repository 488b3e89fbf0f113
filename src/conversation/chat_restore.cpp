// Restoring a conversation: finding saved graphs and nodes, and rebuilding the messages that
// led to the saved node from the node history.
#include "conversation/chat_restore.h"

#include <algorithm>

#include "content/libraries.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {
namespace {

const DSDialogueContainerSO* AttachedGraph(const DSDialogueSO& node) {
  return dynamic_cast<const DSDialogueContainerSO*>(node.Attachment);
}

// The parent among the nodes that lead to a node: the only one, or of several the one or two
// that ran (of two, the one that first ran later). None when the jump into the graph is to be
// looked for instead.
const DSDialogueSO* ParentAmong(const std::vector<const DSDialogueSO*>& candidates,
                                const DSDialogueContainerSO& inGraph) {
  if (candidates.size() == 1) return candidates.front();
  if (candidates.size() < 2) return nullptr;
  const GameState& state = *GameState::Instance;
  std::vector<const DSDialogueSO*> ran;
  for (const DSDialogueSO* candidate : candidates) {
    if (!state.NodeInHistory(inGraph, *candidate)) continue;
    ran.push_back(candidate);
    if (ran.size() > 2) return nullptr;
  }
  if (ran.size() == 2) return state.LastNodeInHistory(inGraph, ran);
  if (ran.size() == 1) return ran.front();
  return nullptr;
}

std::unique_ptr<Message> ReadMessage(std::string text, const ContentAsset* attachment, bool isChoice) {
  return std::make_unique<Message>(std::move(text), attachment, false, isChoice, false);
}

}  // namespace

// ----- RestoreIndex -----

RestoreIndex::RestoreIndex(const Actor& actor)
    : actor_(actor), graphs_(AppLibrary::GetGraphsRecursive(actor.EntryDialogue)) {
  std::size_t nodes = 0;
  for (const DSDialogueContainerSO* graph : graphs_)
    if (graph) nodes += graph->UngroupedDialogues.size();
  holder_.reserve(nodes);
  byGraph_.reserve(graphs_.size());
  for (const DSDialogueContainerSO* graph : graphs_) {
    if (!graph || byGraph_.contains(graph)) continue;
    GraphIndex& index = byGraph_[graph];
    index.onlyParent.reserve(graph->UngroupedDialogues.size());
    for (const DSDialogueSO* node : graph->UngroupedDialogues) {
      const auto [held, first] = holder_.try_emplace(node, Holder{graph, holder_.size()});
      if (!first && held->second.graph != graph) alsoHeld_.emplace(graph, node);
      if (const DSDialogueContainerSO* attached = AttachedGraph(*node))
        jumpInto_.try_emplace(attached, node);
      // A node with two choices to the same next node is one candidate of it, not two.
      std::vector<const DSDialogueSO*> nexts;
      for (const DSDialogueChoiceData& choice : node->Choices) {
        if (!choice.NextDialogue || std::find(nexts.begin(), nexts.end(), choice.NextDialogue) != nexts.end())
          continue;
        nexts.push_back(choice.NextDialogue);
        const auto [only, first] = index.onlyParent.try_emplace(choice.NextDialogue, node);
        if (first) continue;
        std::vector<const DSDialogueSO*>& all = index.parents[choice.NextDialogue];
        if (all.empty()) all.push_back(only->second);
        all.push_back(node);
      }
    }
  }
}

const DSDialogueSO* RestoreIndex::ParentOf(const DSDialogueSO& node,
                                           const DSDialogueContainerSO& inGraph) const {
  if (const auto graph = byGraph_.find(&inGraph); graph != byGraph_.end()) {
    if (const auto found = graph->second.parents.find(&node); found != graph->second.parents.end()) {
      if (const DSDialogueSO* parent = ParentAmong(found->second, inGraph)) return parent;
    } else if (const auto only = graph->second.onlyParent.find(&node); only != graph->second.onlyParent.end()) {
      return only->second;
    }
  }
  if (&inGraph == actor_.EntryDialogue) return nullptr;
  const auto jump = jumpInto_.find(&inGraph);
  return jump == jumpInto_.end() ? nullptr : jump->second;
}

bool RestoreIndex::Holds(const DSDialogueContainerSO& graph, const DSDialogueSO& node) const {
  const auto found = holder_.find(&node);
  if (found == holder_.end()) return false;
  return found->second.graph == &graph || alsoHeld_.contains({&graph, &node});
}

const DSDialogueContainerSO* RestoreIndex::GraphHolding(const DSDialogueSO& node) const {
  const auto found = holder_.find(&node);
  return found == holder_.end() ? nullptr : found->second.graph;
}

std::optional<std::size_t> RestoreIndex::NumberOf(const DSDialogueSO& node) const {
  const auto found = holder_.find(&node);
  if (found == holder_.end()) return std::nullopt;
  return found->second.number;
}

// ----- Chat: lookups -----

std::vector<const DSDialogueContainerSO*> Chat::GetGraphsRecursive() const {
  return AppLibrary::GetGraphsRecursive(Actor.EntryDialogue);
}

const DSDialogueSO* Chat::GetNodeByName(const std::string& nodeName) const {
  if (!currentDialogueGraph) return nullptr;
  for (const DSDialogueSO* node : currentDialogueGraph->UngroupedDialogues)
    if (node->assetName == nodeName) return node;
  return nullptr;
}

const DSDialogueSO* Chat::FindNodeRecursive(const std::string& graphName,
                                            const std::string& nodeName) const {
  for (const DSDialogueContainerSO* graph : GetGraphsRecursive()) {
    if (!graph || graph->assetName != graphName) continue;
    for (const DSDialogueSO* node : graph->UngroupedDialogues)
      if (node->DialogueName == nodeName) return node;
    return nullptr;
  }
  return nullptr;
}

const DSDialogueSO* Chat::GetParentNode(const DSDialogueSO* node,
                                        const DSDialogueContainerSO* inGraph) const {
  if (!node || !inGraph) return nullptr;
  std::vector<const DSDialogueSO*> candidates;
  for (const DSDialogueSO* candidate : inGraph->UngroupedDialogues) {
    for (const DSDialogueChoiceData& choice : candidate->Choices) {
      if (choice.NextDialogue == node) {
        candidates.push_back(candidate);
        break;
      }
    }
  }
  if (const DSDialogueSO* parent = ParentAmong(candidates, *inGraph)) return parent;
  if (inGraph == Actor.EntryDialogue) return nullptr;
  for (const DSDialogueContainerSO* graph : GetGraphsRecursive()) {
    if (!graph) continue;
    for (const DSDialogueSO* jump : graph->UngroupedDialogues)
      if (jump->Attachment == inGraph) return jump;
  }
  return nullptr;
}

// ----- Chat: rebuilding the messages -----

void Chat::RestoreNodeHistory(const DSDialogueContainerSO* inGraph, const DSDialogueSO* node,
                              const DSDialogueSO* exclude) {
  if (!inGraph || !node) return;
  const RestoreIndex index(Actor);
  const GameState& state = *GameState::Instance;
  // Read from the store once: the walk may rebuild thousands of messages.
  const Language language = GameSettings::Locale();
  // Nodes seen on the walk: by number for those of the reachable graphs, else by address.
  std::vector<bool> visited(index.NodeCount());
  std::unordered_set<const DSDialogueSO*> visitedElsewhere;
  const auto visit = [&](const DSDialogueSO& seen) {
    if (const auto number = index.NumberOf(seen)) visited[*number] = true;
    else visitedElsewhere.insert(&seen);
  };
  const auto wasVisited = [&](const DSDialogueSO& seen) {
    const auto number = index.NumberOf(seen);
    return number ? visited[*number] : visitedElsewhere.contains(&seen);
  };
  const bool logged = Log::Wants(LogLevel::Info);
  while (true) {
    visit(*node);
    if (logged) Log::Info("History for node: " + node->assetName);
    if (node != exclude) {
      if (node->Attachment && node->DialogueType != DSDialogueType::BranchChoice)
        Messages.push_front(ReadMessage("", node->Attachment, false));
      if (!node->Text.empty() && node->DialogueType != DSDialogueType::Relationship) {
        std::vector<std::string> lines = SplitLines(ChooseRecordText(language, *node));
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
          Messages.push_front(ReadMessage(std::move(*line), nullptr, false));
      }
    }

    const DSDialogueSO* parent = index.ParentOf(*node, *inGraph);
    if (!parent) return;
    // Options that lead back to an earlier question make the chain of parents a loop; the
    // history shown starts after the node seen twice.
    if (wasVisited(*parent)) {
      Log::Info("History stops at node " + parent->assetName + ", reached twice");
      return;
    }

    if (parent->DialogueType == DSDialogueType::MultipleChoice) {
      const DSDialogueChoiceData* option = nullptr;
      int leading = 0;
      for (const DSDialogueChoiceData& choice : parent->Choices) {
        if (choice.NextDialogue != node) continue;
        ++leading;
        if (leading == 1) option = &choice;
        if (leading == 2) {
          if (state.SecondChoiceInHistory(*inGraph, *parent)) option = &choice;
          break;
        }
      }
      // A parent reached through a jump has no option to this node: no answer to show.
      if (option) {
        const ContentAsset* photo =
            dynamic_cast<const PhotoFromPlayer*>(parent->Attachment) ? parent->Attachment : nullptr;
        Messages.push_front(ReadMessage(ChooseRecordText(language, *option), photo, true));
      }
    }

    if (!index.Holds(*inGraph, *parent)) {
      inGraph = index.GraphHolding(*parent);
      if (!inGraph) return;
    }
    node = parent;
    exclude = nullptr;
  }
}

}  // namespace pl
