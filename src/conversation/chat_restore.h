// The lookups one restore walk needs where the graphs keep no parent tables (a story made in
// code), made once per restore so that every step of the walk costs a few array reads
// instead of a scan of every reachable graph.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <unordered_map>
#include <vector>

#include "content/records.h"

namespace pl {

class GameState;

class RestoreIndex {
 public:
  // Indexes the contact's entry graph and every graph reachable from it. The parents of a
  // node with several are told apart by `progress`'s history, which outlives the index.
  RestoreIndex(const Actor& actor, const GameState& progress);
  // The same with the reachable graphs at hand (AppLibrary::GetGraphsRecursive of the
  // contact's entry graph).
  RestoreIndex(const Actor& actor, const GameState& progress, std::vector<const DSDialogueContainerSO*> graphs);

  // The reachable graphs in the order of Chat::GetGraphsRecursive, repeats included.
  const std::vector<const DSDialogueContainerSO*>& Graphs() const { return graphs_; }

  // Each node of the reachable graphs, and each node a choice of theirs leads to, has a
  // number from 0 to NodeCount() - 1; a walk goes from number to number without a lookup.
  std::optional<std::size_t> NumberOf(const DSDialogueSO& node) const;
  const DSDialogueSO& NodeNumbered(std::size_t number) const { return *nodes_[number]; }
  std::size_t NodeCount() const { return nodes_.size(); }

  // The node from which the conversation came to `node` (none for a node without a number
  // but the jump into the graph): the same answer as Chat::GetParentNode, asked of the
  // progress record in the same way. The parent always has a number.
  std::optional<std::size_t> ParentOf(std::optional<std::size_t> node, const DSDialogueContainerSO& inGraph) const;
  const DSDialogueSO* ParentOf(const DSDialogueSO& node, const DSDialogueContainerSO& inGraph) const;
  bool Holds(const DSDialogueContainerSO& graph, std::size_t node) const;
  // The first reachable graph whose ungrouped nodes hold the node, or none.
  const DSDialogueContainerSO* GraphHolding(std::size_t node) const { return holder_[node]; }
  const DSDialogueContainerSO* GraphHolding(const DSDialogueSO& node) const;

 private:
  // A node with a choice leading to another, in a graph that lists it (by its place in
  // distinct_). Small, as a restore makes one per choice of the story.
  struct Edge {
    std::uint32_t graph;
    std::uint32_t parent;
  };

  std::uint32_t Number(const DSDialogueSO& node);
  std::size_t SlotOf(const DSDialogueSO& node) const;

  const Actor& actor_;
  const GameState& progress_;
  std::vector<const DSDialogueContainerSO*> graphs_;
  std::vector<const DSDialogueContainerSO*> distinct_;  // graphs_ without repeats
  std::vector<const DSDialogueSO*> nodes_;             // by number
  std::vector<const DSDialogueContainerSO*> holder_;   // by number: the first graph listing it
  // Open addressing from a node's address to 1 + its number (0: an empty slot); a power of
  // two in size and at most half full.
  std::vector<std::uint32_t> slots_;
  // The edges into node n are edges_[firstEdge_[n]] up to edges_[firstEdge_[n + 1]], in the
  // order of the graphs and of their node lists.
  std::vector<std::uint32_t> firstEdge_;
  std::vector<Edge> edges_;
  // Graphs that list a node another graph lists first: only a story that puts one node
  // into two graphs has any.
  std::set<std::pair<const DSDialogueContainerSO*, std::uint32_t>> alsoHeld_;
  // Graph -> the first node, in the first graph that has one, whose attachment is that graph.
  std::unordered_map<const DSDialogueContainerSO*, std::uint32_t> jumpInto_;
};

}  // namespace pl
