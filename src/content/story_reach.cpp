// The reach of a story's content, shared by the checker and the graph picture.
#include "content/story_reach.h"

#include <algorithm>
#include <vector>

namespace pl {

const DSDialogueSO* StartNode(const DSDialogueContainerSO& graph) {
  for (const DSDialogueSO* node : graph.UngroupedDialogues)
    if (node->IsStartingDialogue) return node;
  return nullptr;
}

StoryReach ReachOf(const Story& story) {
  StoryReach reach;
  // Grouped nodes of all graphs are collected before the walk starts, because follow tests every
  // choice target against this set.
  std::set<const DSDialogueSO*> grouped;
  for (const auto& graph : story.graphs)
    for (const auto& group : graph.DialogueGroups) grouped.insert(group.Value.begin(), group.Value.end());
  std::vector<const DSDialogueSO*> work;
  const auto enter = [&](const DSDialogueContainerSO* graph) {
    // The insert doubles as the visited test, so graphs that jump to each other are entered once;
    // a graph without a start node still counts as entered but adds no work.
    if (!graph || !reach.entered.insert(graph).second) return;
    if (const DSDialogueSO* start = StartNode(*graph)) work.push_back(start);
  };
  const auto open = [&](const Actor* actor) {
    if (reach.opened.insert(actor).second) enter(actor->EntryDialogue);
  };
  const auto follow = [&](const DSDialogueChoiceData& choice) {
    // A choice that ends the conversation or whose target did not resolve has a null NextDialogue
    // and adds nothing.
    if (choice.NextDialogue && !grouped.contains(choice.NextDialogue)) work.push_back(choice.NextDialogue);
  };
  for (const Actor* actor : story.actorsLibrary.Actors)
    if (actor->Default) open(actor);
  while (!work.empty()) {
    const DSDialogueSO* node = work.back();
    work.pop_back();
    // Nodes are marked when popped, not when pushed: if two replies lead to the same node, it is
    // queued twice and the second pop stops here. This also ends loops in the dialogue.
    if (!reach.reached.insert(node).second) continue;
    if (const auto* actor = AssetAs<Actor>(node->Attachment)) open(actor);
    const auto* jump = AssetAs<DSDialogueContainerSO>(node->Attachment);
    // A branch node with a graph attached does not jump; it goes on to its choices below.
    if (jump && node->DialogueType != DSDialogueType::BranchChoice) {
      // The jump runs the other graph's start node at once, replacing what this node set
      // up, so its own choices are never taken.
      enter(jump);
      continue;
    }
    switch (node->DialogueType) {
      case DSDialogueType::SingleChoice:
      case DSDialogueType::Relationship:
        if (!node->Choices.empty()) follow(node->Choices.front());
        break;
      case DSDialogueType::MultipleChoice:
        for (const auto& choice : node->Choices) follow(choice);
        break;
      case DSDialogueType::BranchChoice:
        for (const char* label : {"True", "False"}) {
          // Only the first choice with each exact label is followed; a missing label adds no path.
          const auto it = std::find_if(node->Choices.begin(), node->Choices.end(),
                                       [&](const auto& choice) { return choice.Text == label; });
          if (it != node->Choices.end()) follow(*it);
        }
        break;
    }
  }
  return reach;
}

}  // namespace pl
