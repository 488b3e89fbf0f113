// The reach of a story's content and the conditions it can meet, shared by the checker,
// the graph picture and the headless players.
#include "content/story_reach.h"

#include <algorithm>
#include <vector>

#include "content/story_loader.h"

namespace pl {

const DSDialogueSO* StartNode(const DSDialogueContainerSO& graph) {
  for (const DSDialogueSO* node : graph.UngroupedDialogues)
    if (node->IsStartingDialogue) return node;
  return nullptr;
}

// Runs a worklist from the default contacts until no node is left. The three result sets double as
// visited marks, so each graph, contact and node is expanded once and stories that loop still end.
// The order of the walk does not affect the sets.
StoryReach ReachOf(const Story& story) {
  StoryReach reach;
  // Collected over all graphs before the walk starts, because a choice is checked against this set
  // whichever graph its target sits in.
  std::set<const DSDialogueSO*> grouped;
  for (const auto& graph : story.graphs)
    for (const auto& group : graph.DialogueGroups) grouped.insert(group.Value.begin(), group.Value.end());
  std::vector<const DSDialogueSO*> work;
  // Accepts null, so a contact with no entry graph or a node with no jump needs no check first. A
  // graph without a start node still counts as entered, but queues nothing.
  const auto enter = [&](const DSDialogueContainerSO* graph) {
    if (!graph || !reach.entered.insert(graph).second) return;
    if (const DSDialogueSO* start = StartNode(*graph)) work.push_back(start);
  };
  const auto open = [&](const Actor* actor) {
    if (reach.opened.insert(actor).second) enter(actor->EntryDialogue);
  };
  // A null next node ends that path.
  const auto follow = [&](const DSDialogueChoiceData& choice) {
    if (choice.NextDialogue && !grouped.contains(choice.NextDialogue)) work.push_back(choice.NextDialogue);
  };
  for (const Actor* actor : story.actorsLibrary.Actors)
    if (actor->Default) open(actor);
  while (!work.empty()) {
    const DSDialogueSO* node = work.back();
    work.pop_back();
    // A node can be queued more than once before it runs: if two replies lead to the same node, it
    // is pushed twice and the second pop stops here.
    if (!reach.reached.insert(node).second) continue;
    if (const auto* actor = AssetAs<Actor>(node->Attachment)) open(actor);
    const auto* jump = AssetAs<DSDialogueContainerSO>(node->Attachment);
    // A branch's attachment is the condition it waits for, not a jump, so a branch goes on to its
    // choices below.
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
        // The two ways are found by label, not position, so their order in the list is free. A
        // missing label adds no path.
        for (const char* label : {"True", "False"}) {
          const auto it = std::find_if(node->Choices.begin(), node->Choices.end(),
                                       [&](const auto& choice) { return choice.Text == label; });
          if (it != node->Choices.end()) follow(*it);
        }
        break;
    }
  }
  return reach;
}

// `isLive` only changes the wording for a video; the other kinds ignore it.
std::string ConditionPhrase(const ContentAsset* condition, bool isLive) {
  if (!condition) return "a condition that is never true";
  const std::string name = Quoted(condition->assetName);
  switch (BranchConditionOf(condition)) {
    case BranchCondition::Flag: return "the flag " + name + " is set";
    case BranchCondition::Chapter: return "the chapter " + name + " is opened";
    case BranchCondition::Contact: return "the contact " + name + " is opened";
    case BranchCondition::Photo: return "the photo " + name + " is received";
    case BranchCondition::Video:
      return isLive ? "the live stream " + name + " is watched to its end" : "the video " + name + " is received";
    case BranchCondition::Never: break;
  }
  return std::string(condition->KindName()) + " " + name + " holds, which it never does";
}

// Membership is by address, so ask only about assets of the same loaded story; an equal name in
// another copy does not match.
ConditionsMet::ConditionsMet(const Story& story) {
  for (const Actor* actor : story.actorsLibrary.Actors)
    if (actor->Default) met_.insert(actor);
  for (const auto& graph : story.graphs)
    for (const DSDialogueSO* node : graph.UngroupedDialogues) {
      const ContentAsset* attachment = node->Attachment;
      // Counting a branch's attachment would let a condition be met by the very node that waits
      // for it.
      if (!attachment || node->DialogueType == DSDialogueType::BranchChoice) continue;
      met_.insert(attachment);
      // Sending a pair also meets a condition on either of its photos, so each is added beside the
      // pair itself.
      if (const auto* pair = AssetAs<PhotoGroup>(attachment)) {
        if (pair->Photo1) met_.insert(pair->Photo1);
        if (pair->Photo2) met_.insert(pair->Photo2);
      }
    }
}

// Does not test whether the condition can hold: call it only after CanHold has returned false, or
// the reason given may be untrue.
std::string ConditionsMet::WhyNever(const ContentAsset& condition, bool isLive) {
  const std::string name = Quoted(condition.assetName);
  switch (BranchConditionOf(&condition)) {
    case BranchCondition::Flag: return "no node sets the flag " + name;
    case BranchCondition::Chapter: return "no node opens the chapter " + name;
    case BranchCondition::Contact: return "the contact " + name + " is not default and no contact card opens it";
    case BranchCondition::Photo: return "no node sends the photo " + name;
    case BranchCondition::Video: return std::string("no node sends the ") + (isLive ? "live stream " : "video ") + name;
    case BranchCondition::Never: break;
  }
  return "it is not a condition";
}

}  // namespace pl
