// The story as a Graphviz picture (dot text): one cluster per dialogue graph, the nodes with
// their kind and first words, the edges of replies and steps, jumps and contact cards between
// clusters, and dashed edges from what releases a waiting branch to the branch.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "content/story.h"

namespace pl {

struct StoryGraphOptions {
  // Only the graphs of this contact's conversation (null: every graph).
  const Actor* contact = nullptr;
  // Coverage colouring: how often each node was reached. When set, nodes are shaded by
  // their count (0: red) instead of red for content-unreachable nodes only.
  const std::map<const DSDialogueSO*, std::int64_t>* reachedCounts = nullptr;
};

std::string StoryGraphDot(const Story& story, const StoryGraphOptions& options = {});

// The first words of a node's English text, cut at about `limit` characters with an
// ellipsis, on one line.
std::string FirstWords(const std::string& text, std::size_t limit = 32);

}  // namespace pl
