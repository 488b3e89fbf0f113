// Dialogue graphs built by hand in a few lines, for tests of the graph records and libraries.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "content/records.h"

namespace pl::testing {

// Owns the graphs and nodes it makes; their addresses stay stable.
class GraphBuilder {
 public:
  DSDialogueContainerSO& Graph(const std::string& fileName) {
    DSDialogueContainerSO& graph = graphs_.emplace_back();
    graph.Initialize(fileName);
    graph.assetName = fileName;
    return graph;
  }
  // Appends an ungrouped node to `graph`.
  DSDialogueSO& Node(DSDialogueContainerSO& graph, const std::string& name,
                     DSDialogueType type = DSDialogueType::SingleChoice, bool start = false,
                     const ContentAsset* attachment = nullptr) {
    DSDialogueSO& node = nodes_.emplace_back();
    node.Initialize(name, "", "", "", "", "", "", {}, type, start, attachment);
    node.assetName = name;
    graph.UngroupedDialogues.push_back(&node);
    return node;
  }
  // A node whose attachment is `target`, the way graphs nest.
  DSDialogueSO& Jump(DSDialogueContainerSO& from, const DSDialogueContainerSO& to) {
    return Node(from, "to_" + to.FileName, DSDialogueType::SingleChoice, false, &to);
  }

 private:
  std::deque<DSDialogueContainerSO> graphs_;
  std::deque<DSDialogueSO> nodes_;
};

}  // namespace pl::testing
