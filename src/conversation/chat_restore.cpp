// Restoring a conversation: finding saved graphs and nodes, and rebuilding the messages that
// led to the saved node from the node history.
#include "conversation/chat_restore.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "content/libraries.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// A story's nodes, their choices and texts lie all over memory, and a restore reads thousands
// of them: the walks ask for the ones a few steps ahead while they read the current one, so
// that a long history does not wait for memory node by node.
void Prefetch(const void* address) { __builtin_prefetch(address); }
// How far ahead: a walk asks for a record a few times kAhead steps early, and for what it
// points to (a text, a list of choices) half as early, once the record itself has come.
constexpr std::size_t kAhead = 16;

const DSDialogueContainerSO* AttachedGraph(const DSDialogueSO& node) {
  return AssetAs<DSDialogueContainerSO>(node.Attachment);
}

// The parent among the nodes that lead to a node: the only one, or of several the one or two
// that ran (of two, the one that first ran later). None when the jump into the graph is to be
// looked for instead.
const DSDialogueSO* ParentAmong(const std::vector<const DSDialogueSO*>& candidates,
                                const DSDialogueContainerSO& inGraph, const GameState& state) {
  if (candidates.size() == 1) return candidates.front();
  if (candidates.size() < 2) return nullptr;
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

// The options of `parent` that lead to `node`: the first, and a second when two do (the
// history then says which was taken). None when the parent asks no question or was left by
// a jump.
struct OptionsLeading {
  const DSDialogueChoiceData* first = nullptr;
  const DSDialogueChoiceData* second = nullptr;
};
OptionsLeading OptionsLeadingTo(const DSDialogueSO& node, const DSDialogueSO& parent) {
  OptionsLeading options;
  if (parent.DialogueType != DSDialogueType::MultipleChoice) return options;
  for (const DSDialogueChoiceData& choice : parent.Choices) {
    if (choice.NextDialogue != &node) continue;
    if (options.first) {
      options.second = &choice;
      break;
    }
    options.first = &choice;
  }
  return options;
}

// One step of the chain of parents: a node with the graph it is looked at in. A step without a
// graph is a parent in a graph that no jump leads into: only the answer that led on from it is
// shown.
struct Step {
  const DSDialogueSO* node;
  const DSDialogueContainerSO* graph;
};

// The chain of parents from `node` in `inGraph`, the saved node first, from the restore index.
std::vector<Step> ChainThroughIndex(const RestoreIndex& index, const DSDialogueContainerSO* inGraph,
                                    const DSDialogueSO* node) {
  std::vector<Step> path;
  path.reserve(index.NodeCount() + 1);  // each node once at most, and a last step without a graph
  // Nodes seen on the walk, by number. Only the first node can have none, and no node is
  // ever its parent.
  std::vector<bool> visited(index.NodeCount());
  std::optional<std::size_t> number = index.NumberOf(*node);
  const bool logged = Log::Wants(LogLevel::Info);
  while (true) {
    if (number) visited[*number] = true;
    if (logged) Log::Info("History for node: " + node->assetName);
    path.push_back({node, inGraph});
    const std::optional<std::size_t> parentNumber = index.ParentOf(number, *inGraph);
    if (!parentNumber) break;
    const DSDialogueSO* parent = &index.NodeNumbered(*parentNumber);
    // Options that lead back to an earlier question make the chain of parents a loop; the
    // history shown starts after the node seen twice.
    if (visited[*parentNumber]) {
      Log::Info("History stops at node " + parent->assetName + ", reached twice");
      break;
    }
    if (!index.Holds(*inGraph, *parentNumber)) {
      inGraph = index.GraphHolding(*parentNumber);
      if (!inGraph) {
        path.push_back({parent, nullptr});
        break;
      }
    }
    node = parent;
    number = parentNumber;
  }
  return path;
}

// The graph's parent table covers the node (the loader made it, and the node is in its place).
bool Tabled(const DSDialogueContainerSO& graph, std::uint32_t place, const DSDialogueSO& node) {
  const std::vector<const DSDialogueSO*>& listed = graph.UngroupedDialogues;
  return graph.Indexed() && place < listed.size() && listed[place] == &node;
}

// The same chain as ChainThroughIndex, through the parent tables the loader made, so that it
// reads only the nodes on the way (and the graphs' node lists where it jumps between graphs).
// None when a graph on the way has no table: the restore index is made then. A loaded story
// lists each node in one graph only, so a node's place there names it.
std::optional<std::vector<Step>> ChainThroughTables(const Actor& actor, const GameState& state,
                                                    const std::vector<const DSDialogueContainerSO*>& reachable,
                                                    const DSDialogueContainerSO* inGraph, const DSDialogueSO* node) {
  if (std::find(reachable.begin(), reachable.end(), inGraph) == reachable.end() ||
      !Tabled(*inGraph, node->Place, *node))
    return std::nullopt;
  // Places seen on the walk, by graph.
  std::vector<std::pair<const DSDialogueContainerSO*, std::vector<bool>>> visitedIn;
  const auto visited = [&](const DSDialogueContainerSO* graph) -> std::vector<bool>& {
    for (auto& [seen, places] : visitedIn)
      if (seen == graph) return places;
    return visitedIn.emplace_back(graph, std::vector<bool>(graph->UngroupedDialogues.size())).second;
  };
  std::vector<Step> path;
  std::uint32_t place = node->Place;
  const bool logged = Log::Wants(LogLevel::Info);
  while (true) {
    visited(inGraph)[place] = true;
    if (logged) Log::Info("History for node: " + node->assetName);
    path.push_back({node, inGraph});
    const std::vector<const DSDialogueSO*>& listed = inGraph->UngroupedDialogues;
    const auto first = inGraph->ParentList.begin() + inGraph->ParentStart[place];
    const auto last = inGraph->ParentList.begin() + inGraph->ParentStart[place + 1];
    std::optional<std::uint32_t> parentPlace;
    if (last - first == 1) {
      parentPlace = *first;
    } else if (last - first > 1) {  // several candidates: the history decides
      std::vector<const DSDialogueSO*> candidates;
      for (auto p = first; p != last; ++p) candidates.push_back(listed[*p]);
      if (const DSDialogueSO* parent = ParentAmong(candidates, *inGraph, state))
        parentPlace = *std::find_if(first, last, [&](std::uint32_t p) { return listed[p] == parent; });
    }
    const DSDialogueContainerSO* parentGraph = inGraph;
    if (!parentPlace) {
      // The jump into the graph: the first node of the reachable graphs attaching it.
      if (inGraph == actor.EntryDialogue) break;
      for (auto graph = reachable.begin(); graph != reachable.end() && !parentPlace; ++graph) {
        if (!*graph || std::find(reachable.begin(), graph, *graph) != graph) continue;
        if (!(*graph)->Indexed()) return std::nullopt;
        const std::vector<const DSDialogueSO*>& nodes = (*graph)->UngroupedDialogues;
        for (const std::uint32_t i : (*graph)->GraphAttachedAt) {
          if (AttachedGraph(*nodes[i]) != inGraph) continue;
          parentGraph = *graph;
          parentPlace = i;
          break;
        }
      }
      if (!parentPlace) break;
    }
    const DSDialogueSO* parent = parentGraph->UngroupedDialogues[*parentPlace];
    // Options that lead back to an earlier question make the chain of parents a loop; the
    // history shown starts after the node seen twice.
    if (visited(parentGraph)[*parentPlace]) {
      Log::Info("History stops at node " + parent->assetName + ", reached twice");
      break;
    }
    node = parent;
    place = *parentPlace;
    inGraph = parentGraph;
  }
  return path;
}

// An earlier message as the player already saw it.
Message Seen(Message message) {
  message.MarkRead();
  return message;
}

}  // namespace

// ----- RestoreIndex -----

RestoreIndex::RestoreIndex(const Actor& actor, const GameState& progress)
    : RestoreIndex(actor, progress, AppLibrary::GetGraphsRecursive(actor.EntryDialogue)) {}

RestoreIndex::RestoreIndex(const Actor& actor, const GameState& progress,
                           std::vector<const DSDialogueContainerSO*> graphs)
    : actor_(actor), progress_(progress), graphs_(std::move(graphs)) {
  std::unordered_set<const DSDialogueContainerSO*> seen;
  std::size_t nodeCount = 0;
  for (const DSDialogueContainerSO* graph : graphs_) {
    if (!graph || !seen.insert(graph).second) continue;
    distinct_.push_back(graph);
    nodeCount += graph->UngroupedDialogues.size();
  }
  // Room for the listed nodes; a choice leading out of the graphs may add more (Number grows).
  std::size_t slotCount = 16;
  while (slotCount < 2 * nodeCount) slotCount *= 2;
  slots_.assign(slotCount, 0);
  nodes_.reserve(nodeCount);
  holder_.reserve(nodeCount);

  // Every edge as (child, edge), then sorted by child with a counting pass.
  std::vector<std::pair<std::uint32_t, Edge>> found;
  found.reserve(nodeCount + nodeCount / 2);
  for (std::uint32_t g = 0; g < distinct_.size(); ++g) {
    const DSDialogueContainerSO* graph = distinct_[g];
    const std::vector<const DSDialogueSO*>& listed = graph->UngroupedDialogues;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (i + 2 * kAhead < listed.size()) {
        Prefetch(&listed[i + 2 * kAhead]->Choices);
        Prefetch(&listed[i + 2 * kAhead]->Attachment);
      }
      if (i + kAhead < listed.size())
        for (const DSDialogueChoiceData& choice : listed[i + kAhead]->Choices) Prefetch(&choice.NextDialogue);
      const DSDialogueSO* node = listed[i];
      const std::uint32_t number = Number(*node);
      if (!holder_[number]) holder_[number] = graph;
      else if (holder_[number] != graph) alsoHeld_.emplace(graph, number);
      if (const DSDialogueContainerSO* attached = AttachedGraph(*node)) jumpInto_.try_emplace(attached, number);
      // A node with two choices to the same next node is one candidate of it, not two.
      for (auto choice = node->Choices.begin(); choice != node->Choices.end(); ++choice) {
        const DSDialogueSO* next = choice->NextDialogue;
        const auto sameNext = [next](const DSDialogueChoiceData& earlier) { return earlier.NextDialogue == next; };
        if (!next || std::any_of(node->Choices.begin(), choice, sameNext)) continue;
        found.emplace_back(Number(*next), Edge{g, number});
      }
    }
  }
  firstEdge_.assign(nodes_.size() + 1, 0);
  for (const auto& [child, edge] : found) ++firstEdge_[child + 1];
  for (std::size_t n = 0; n < nodes_.size(); ++n) firstEdge_[n + 1] += firstEdge_[n];
  edges_.resize(found.size());
  std::vector<std::uint32_t> next(firstEdge_.begin(), firstEdge_.end() - 1);
  for (const auto& [child, edge] : found) edges_[next[child]++] = edge;
}

std::size_t RestoreIndex::SlotOf(const DSDialogueSO& node) const {
  // Fibonacci hashing: the high bits of the address times 2^64 / phi spread aligned
  // addresses evenly.
  const int shift = 64 - std::countr_zero(slots_.size());
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = (reinterpret_cast<std::uintptr_t>(&node) * 0x9E3779B97F4A7C15ull) >> shift;;
       slot = (slot + 1) & mask)
    if (slots_[slot] == 0 || nodes_[slots_[slot] - 1] == &node) return slot;
}

std::uint32_t RestoreIndex::Number(const DSDialogueSO& node) {
  std::size_t slot = SlotOf(node);
  if (slots_[slot] != 0) return slots_[slot] - 1;
  if (2 * (nodes_.size() + 1) > slots_.size()) {  // keep it at most half full
    slots_.assign(2 * slots_.size(), 0);
    for (std::uint32_t n = 0; n < nodes_.size(); ++n) slots_[SlotOf(*nodes_[n])] = n + 1;
    slot = SlotOf(node);
  }
  nodes_.push_back(&node);
  holder_.push_back(nullptr);
  slots_[slot] = static_cast<std::uint32_t>(nodes_.size());
  return slots_[slot] - 1;
}

std::optional<std::size_t> RestoreIndex::NumberOf(const DSDialogueSO& node) const {
  const std::uint32_t held = slots_[SlotOf(node)];
  if (held == 0) return std::nullopt;
  return held - 1;
}

std::optional<std::size_t> RestoreIndex::ParentOf(std::optional<std::size_t> node,
                                                  const DSDialogueContainerSO& inGraph) const {
  if (node) {
    const auto begin = edges_.begin() + firstEdge_[*node];
    const auto end = edges_.begin() + firstEdge_[*node + 1];
    const auto inThisGraph = [&](const Edge& edge) { return distinct_[edge.graph] == &inGraph; };
    const auto first = std::find_if(begin, end, inThisGraph);
    if (first != end && std::find_if(first + 1, end, inThisGraph) == end) return first->parent;
    if (first != end) {  // several candidates: the history decides
      std::vector<const DSDialogueSO*> candidates;
      for (auto edge = first; edge != end; ++edge)
        if (inThisGraph(*edge)) candidates.push_back(nodes_[edge->parent]);
      if (const DSDialogueSO* parent = ParentAmong(candidates, inGraph, progress_)) return NumberOf(*parent);
    }
  }
  if (&inGraph == actor_.EntryDialogue) return std::nullopt;
  const auto jump = jumpInto_.find(&inGraph);
  if (jump == jumpInto_.end()) return std::nullopt;
  return jump->second;
}

const DSDialogueSO* RestoreIndex::ParentOf(const DSDialogueSO& node,
                                           const DSDialogueContainerSO& inGraph) const {
  const std::optional<std::size_t> parent = ParentOf(NumberOf(node), inGraph);
  return parent ? nodes_[*parent] : nullptr;
}

bool RestoreIndex::Holds(const DSDialogueContainerSO& graph, std::size_t node) const {
  return holder_[node] == &graph ||
         (holder_[node] && alsoHeld_.contains({&graph, static_cast<std::uint32_t>(node)}));
}

const DSDialogueContainerSO* RestoreIndex::GraphHolding(const DSDialogueSO& node) const {
  const std::optional<std::size_t> number = NumberOf(node);
  return number ? holder_[*number] : nullptr;
}

// ----- Chat: lookups -----

std::vector<const DSDialogueContainerSO*> Chat::GetGraphsRecursive() const {
  return AppLibrary::GetGraphsRecursive(Actor.EntryDialogue);
}

const DSDialogueSO* Chat::GetNodeByName(const std::string& nodeName) const {
  return currentDialogueGraph ? currentDialogueGraph->FindListed(nodeName) : nullptr;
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
  if (const DSDialogueSO* parent = ParentAmong(candidates, *inGraph, progress_)) return parent;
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
  RestoreNodeHistory(inGraph, node, exclude, GetGraphsRecursive());
}

void Chat::RestoreNodeHistory(const DSDialogueContainerSO* inGraph, const DSDialogueSO* node,
                              const DSDialogueSO* exclude, Graphs reachable) {
  if (!inGraph || !node) return;
  const GameState& state = progress_;
  // Read from the store once: the walk may rebuild thousands of messages.
  const Language language = settings_.Locale();

  // First the chain of parents, from the loader's tables or, for a story made otherwise, an
  // index of the reachable graphs.
  std::optional<std::vector<Step>> chain = ChainThroughTables(Actor, state, reachable, inGraph, node);
  if (!chain) chain = ChainThroughIndex(RestoreIndex(Actor, progress_, std::move(reachable)), inGraph, node);
  const std::vector<Step>& path = *chain;

  // Then the messages in the order they came, from the far end of the path to the saved
  // node: each node's answer that led to it, its lines, its attachment. The walk goes through
  // the story's records as they were loaded, and a long history's messages are appended
  // rather than put in front one by one; they go in front of any there were at the end.
  // A block of steps at a time: first the answers that led on (the history asked at once
  // about every question of the block with two options to one node), then the messages.
  constexpr std::size_t kBlock = 256;
  const std::size_t before = Messages.size();
  std::vector<OptionsLeading> options;
  std::vector<GameState::NodeInGraph> asked;  // the questions with two options to one node
  std::vector<std::string_view> lines;  // one node's pieces, viewing the story's own text
  for (std::size_t end = path.size(); end > 0;) {
    const std::size_t begin = end > kBlock ? end - kBlock : 0;
    options.assign(end - begin, {});
    asked.clear();
    for (std::size_t k = end; k-- > begin;) {
      if (k >= 2 * kAhead) {
        const DSDialogueSO* ahead = path[k - 2 * kAhead].node;
        Prefetch(ahead);
        Prefetch(&ahead->Choices);
        Prefetch(&FieldOf(*ahead, ahead->Text, language));
      }
      if (k >= kAhead) {
        // Of a question, its options (the answer that led on from it is among them).
        const DSDialogueSO* ahead = path[k - kAhead].node;
        if (ahead->DialogueType == DSDialogueType::MultipleChoice) {
          Prefetch(&ahead->DialogueName);
          for (const DSDialogueChoiceData& choice : ahead->Choices) {
            Prefetch(&choice.NextDialogue);
            Prefetch(&FieldOf(choice, choice.Text, language));
          }
        }
        const std::string& text = FieldOf(*ahead, ahead->Text, language);
        Prefetch(text.data());
        Prefetch(text.data() + text.size());
      }
      if (k + 1 == path.size()) continue;
      OptionsLeading& leading = options[k - begin] = OptionsLeadingTo(*path[k].node, *path[k + 1].node);
      if (leading.second) asked.emplace_back(path[k].graph, path[k + 1].node);
    }
    const std::vector<bool> second = state.SecondChoicesInHistory(asked);
    std::size_t answer = 0;  // of `second`
    for (std::size_t k = end; k-- > begin;) {
      const DSDialogueSO* at = path[k].node;
      const OptionsLeading& leading = options[k - begin];
      if (const DSDialogueChoiceData* option = leading.second && second[answer++] ? leading.second : leading.first) {
        const ContentAsset* photo = AssetAs<PhotoFromPlayer>(path[k + 1].node->Attachment);
        Messages.push_back(Message::PlayerAnswer(ChooseRecordTextView(language, *option), photo));
      }
      if (!path[k].graph || (k == 0 && at == exclude)) continue;
      if (!at->Text.empty() && at->DialogueType != DSDialogueType::Relationship) {
        lines.clear();
        SplitLines(ChooseRecordTextView(language, *at), lines);
        for (const std::string_view line : lines) Messages.push_back(Seen(Message::ContactLine(line)));
      }
      if (at->Attachment && at->DialogueType != DSDialogueType::BranchChoice)
        Messages.push_back(Seen(Message::ContactAttachment(*at->Attachment)));
    }
    end = begin;
  }
  std::rotate(Messages.begin(), Messages.begin() + static_cast<std::ptrdiff_t>(before), Messages.end());
}

}  // namespace pl
