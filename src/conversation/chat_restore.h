// The lookups one restore walk needs, made once per restore so that every step of the walk
// costs a few hash lookups instead of a scan of every reachable graph.
#pragma once

#include <optional>
#include <set>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/records.h"

namespace pl {

class RestoreIndex {
 public:
  // Indexes the contact's entry graph and every graph reachable from it.
  explicit RestoreIndex(const Actor& actor);

  // The reachable graphs in the order of Chat::GetGraphsRecursive, repeats included.
  const std::vector<const DSDialogueContainerSO*>& Graphs() const { return graphs_; }
  // The node from which the conversation came to `node`: the same answer as
  // Chat::GetParentNode, asked of the progress record in the same way.
  const DSDialogueSO* ParentOf(const DSDialogueSO& node, const DSDialogueContainerSO& inGraph) const;
  bool Holds(const DSDialogueContainerSO& graph, const DSDialogueSO& node) const;
  // A number for each node of the reachable graphs, from 0 to NodeCount() - 1; none for
  // another node.
  std::optional<std::size_t> NumberOf(const DSDialogueSO& node) const;
  std::size_t NodeCount() const { return holder_.size(); }
  // The first reachable graph whose ungrouped nodes hold `node`, or none.
  const DSDialogueContainerSO* GraphHolding(const DSDialogueSO& node) const;

 private:
  struct GraphIndex {
    // Node -> the ungrouped nodes, in list order, with a choice leading to it.
    std::unordered_map<const DSDialogueSO*, std::vector<const DSDialogueSO*>> parents;
    // The same where a node has exactly one such node, as nearly all have (no list to make).
    std::unordered_map<const DSDialogueSO*, const DSDialogueSO*> onlyParent;
  };
  struct Holder {
    const DSDialogueContainerSO* graph;
    std::size_t number;
  };

  const Actor& actor_;
  std::vector<const DSDialogueContainerSO*> graphs_;
  std::unordered_map<const DSDialogueContainerSO*, GraphIndex> byGraph_;
  std::unordered_map<const DSDialogueSO*, Holder> holder_;  // the first graph holding a node
  // Graphs that hold a node another graph holds first: only a story that puts one node
  // into two graphs has any.
  std::set<std::pair<const DSDialogueContainerSO*, const DSDialogueSO*>> alsoHeld_;
  // Graph -> the first node, in the first graph that has one, whose attachment is that graph.
  std::unordered_map<const DSDialogueContainerSO*, const DSDialogueSO*> jumpInto_;
};

}  // namespace pl
