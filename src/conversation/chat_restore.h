// The lookups one restore walk needs, made once per restore so that every step of the walk
// costs a few hash lookups instead of a scan of every reachable graph.
#pragma once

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
  // The first reachable graph whose ungrouped nodes hold `node`, or none.
  const DSDialogueContainerSO* GraphHolding(const DSDialogueSO& node) const;

 private:
  struct GraphIndex {
    std::unordered_set<const DSDialogueSO*> nodes;
    // Node -> the ungrouped nodes, in list order, with a choice leading to it.
    std::unordered_map<const DSDialogueSO*, std::vector<const DSDialogueSO*>> parents;
  };

  const Actor& actor_;
  std::vector<const DSDialogueContainerSO*> graphs_;
  std::unordered_map<const DSDialogueContainerSO*, GraphIndex> byGraph_;
  std::unordered_map<const DSDialogueSO*, const DSDialogueContainerSO*> holder_;
  // Graph -> the first node, in the first graph that has one, whose attachment is that graph.
  std::unordered_map<const DSDialogueContainerSO*, const DSDialogueSO*> jumpInto_;
};

}  // namespace pl
