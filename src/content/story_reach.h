// What play can reach of a story, by the content alone: the contacts that open, the graphs
// conversations enter and the nodes they run, whatever the flags and replies.
#pragma once

#include <set>
#include <string>

#include "content/story.h"

namespace pl {

struct StoryReach {
  std::set<const Actor*> opened;
  std::set<const DSDialogueContainerSO*> entered;
  std::set<const DSDialogueSO*> reached;
};

// The graph's start node: its first ungrouped node marked as one, or null.
const DSDialogueSO* StartNode(const DSDialogueContainerSO& graph);

// Walks the story the way conversations do: from the default contacts and the contacts
// that reached contact cards open, into each entry graph's start node, along the choices a
// node of its kind can take (both ways of a branch), and into the graphs nodes jump to.
// Grouped nodes are never reached.
StoryReach ReachOf(const Story& story);

// What a BranchChoice waits for, as a clause: "the flag \"met\" is set", "the live stream
// \"gig\" is watched to its end".
std::string ConditionPhrase(const ContentAsset* condition, bool isLive);

// The conditions that something in the story can make true: the flags its message nodes
// set, the photos, videos and live streams they send, the chapters they announce and the
// contacts that open (default ones, or through a contact card). Every ungrouped node counts,
// reached or not, so a condition missing here holds in no play-through.
class ConditionsMet {
 public:
  explicit ConditionsMet(const Story& story);
  bool CanHold(const ContentAsset& condition) const { return met_.contains(&condition); }
  // Why a condition the story never meets stays false: "no node sends the photo \"x\"".
  static std::string WhyNever(const ContentAsset& condition, bool isLive);

 private:
  std::set<const ContentAsset*> met_;
};

}  // namespace pl
