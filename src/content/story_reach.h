// What play can reach of a story, by the content alone: the contacts that open, the graphs
// conversations enter and the nodes they run, whatever the flags and replies.
#pragma once

#include <set>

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

}  // namespace pl
