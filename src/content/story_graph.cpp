// The story as dot text. Ids of dot nodes are "GRAPH/NODE"; clusters are "cluster_GRAPH".
#include "content/story_graph.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "content/libraries.h"
#include "content/story_reach.h"
#include "content/text_utility.h"

namespace pl {
namespace {

// Draws a Story in two steps: the DotWriter constructor settles which graphs are shown, which
// actors lead to each graph and the highest reach count, then Write streams header, clusters,
// edges and dashed waits into out_. The set shown_ gates all of these, so that an edge into
// another graph is drawn only when that graph is drawn too. Label and ConditionName return raw
// text that the caller must quote with Q, while Id returns text already quoted. StoryGraphDot runs
// one writer per picture.
constexpr const char* kUnreachedFill = "#f4a6a6";
constexpr const char* kUnreachedLine = "#c0392b";

// A dot string: quoted, with quotes and backslashes escaped and line breaks as \n.
std::string Q(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Only the escape is added here; the character itself follows below, so a"b becomes "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    // Dropping \r makes a CRLF count as one line break.
    if (c != '\r') quoted += c;
  }
  return quoted + "\"";
}

// Keeps references to the story and options, so both must outlive the writer. Write appends to
// out_, so a second call would return the picture twice over.
class DotWriter {
 public:
  DotWriter(const Story& story, const StoryGraphOptions& options)
      : story_(story), options_(options), reach_(ReachOf(story)) {
    if (options.contact) {
      // A null in this set would do no harm: lookups use addresses of the story's graphs or test
      // for null first.
      for (const auto* graph : AppLibrary::GetGraphsRecursive(options.contact->EntryDialogue))
        shown_.insert(graph);
    } else {
      for (const auto& graph : story.graphs) shown_.insert(&graph);
    }
    // Runs over all actors even when one contact is drawn, so a shared graph still names everyone
    // who leads to it. The set sorts the names and merges equal ones.
    for (const Actor* actor : story.actorsLibrary.Actors)
      for (const auto* graph : AppLibrary::GetGraphsRecursive(actor->EntryDialogue))
        if (graph) owners_[graph].insert(actor->Name);
    // The maximum covers every counted node, shown or not, so shades mean the same in one
    // contact's picture and in the whole story's.
    if (options.reachedCounts)
      for (const auto& [node, reached] : *options.reachedCounts) mostReached_ = std::max(mostReached_, reached);
  }

  std::string Write() {
    out_ << "digraph story {\n"
         << "  graph [rankdir=TB, compound=true, fontname=\"DejaVu Sans\", fontsize=12];\n"
         << "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"DejaVu Sans\", "
            "fontsize=10];\n"
         << "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
    // Walks the story's list rather than shown_, whose order follows pointer values and could
    // change from run to run.
    for (const auto& graph : story_.graphs)
      if (shown_.contains(&graph)) Cluster(graph);
    for (const auto& graph : story_.graphs)
      if (shown_.contains(&graph))
        for (const DSDialogueSO* node : graph.UngroupedDialogues) Edges(graph, *node);
    Waits();
    out_ << "}\n";
    return out_.str();
  }

 private:
  std::string Id(const DSDialogueContainerSO& graph, const DSDialogueSO& node) const {
    return Q(graph.FileName + "/" + node.DialogueName);
  }

  std::string Label(const DSDialogueSO& node) const {
    std::string label = std::string(DialogueTypeName(node.DialogueType)) + " " + node.DialogueName;
    const ContentAsset* attachment = node.Attachment;
    if (node.DialogueType == DSDialogueType::Relationship) {
      const auto value = TextUtility::ParseInteger(node.Text);
      // A text of 5 shows as +5; zero, negative numbers and anything that is no number stay as
      // written.
      label += "\n" + (value && *value > 0 ? "+" + std::to_string(*value) : node.Text);
      return label;
    }
    if (node.DialogueType == DSDialogueType::BranchChoice) {
      // A branch's attachment is the condition it waits for, not something delivered, hence "if"
      // instead of brackets.
      if (attachment) label += "\nif " + ConditionName(*attachment);
      return label;
    }
    if (!TextUtility::SplitLines(node.Text).empty() && !node.Text.empty()) label += "\n" + FirstWords(node.Text);
    if (attachment) label += "\n[" + ConditionName(*attachment) + "]";
    return label;
  }

  std::string ConditionName(const ContentAsset& asset) const {
    const std::string_view key = story_.AttachmentKey(asset);
    return std::string(key.empty() ? asset.KindName() : key) + " " + asset.assetName;
  }

  std::string Style(const DSDialogueSO& node) const {
    // Starts each attribute with a comma, because Cluster appends the result straight after the
    // label.
    return (node.IsStartingDialogue ? std::string(", penwidth=2") : std::string()) + Fill(node);
  }

  std::string Fill(const DSDialogueSO& node) const {
    // Counts replace the colours by node kind altogether, so a branch loses its diamond here. A
    // node absent from the map counts as 0.
    if (options_.reachedCounts) {
      const auto it = options_.reachedCounts->find(&node);
      const std::int64_t count = it == options_.reachedCounts->end() ? 0 : it->second;
      if (count == 0) return std::string(", fillcolor=\"") + kUnreachedFill + "\", color=\"" + kUnreachedLine + "\"";
      return ", fillcolor=\"" + Shade(count) + "\"";
    }
    if (!reach_.reached.contains(&node))
      return std::string(", fillcolor=\"") + kUnreachedFill + "\", color=\"" + kUnreachedLine + "\"";
    if (node.DialogueType == DSDialogueType::MultipleChoice) return ", fillcolor=\"#eaf2fb\"";
    if (node.DialogueType == DSDialogueType::BranchChoice) return ", shape=diamond, style=filled, fillcolor=\"#fdf2d0\"";
    return "";
  }

  // Light to dark green by the share of the most often reached node.
  std::string Shade(std::int64_t count) const {
    // mostReached_ starts at 1, so this never divides by zero. With a count of 50 and a maximum of
    // 200 the share is 0.25, which gives #c3e5c3; the maximum itself gives #5cb85c.
    const double share = static_cast<double>(count) / static_cast<double>(mostReached_);
    const auto channel = [&](int light, int dark) {
      return static_cast<int>(light + (dark - light) * share);
    };
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channel(0xe6, 0x5c), channel(0xf5, 0xb8),
                  channel(0xe6, 0x5c));
    return colour;
  }

  void Cluster(const DSDialogueContainerSO& graph) {
    std::string label = graph.FileName;
    if (const auto it = owners_.find(&graph); it != owners_.end()) {
      std::string names;
      for (const std::string& name : it->second) names += (names.empty() ? "" : ", ") + name;
      label += " (" + names + ")";
    }
    // Graphviz boxes a subgraph only if its name starts with "cluster"; IntoGraph must build the
    // same name for lhead.
    out_ << "  subgraph " << Q("cluster_" + graph.FileName) << " {\n"
         << "    label=" << Q(label) << "; style=rounded; color=\"#7f8c8d\";\n";
    for (const DSDialogueSO* node : graph.UngroupedDialogues)
      out_ << "    " << Id(graph, *node) << " [label=" << Q(Label(*node)) << Style(*node) << "];\n";
    out_ << "  }\n";
  }

  void Edge(const std::string& from, const std::string& to, const std::string& attributes) {
    out_ << "  " << from << " -> " << to;
    if (!attributes.empty()) out_ << " [" << attributes << "]";
    out_ << ";\n";
  }

  // An edge into another graph's start node, drawn to its cluster.
  void IntoGraph(const std::string& from, const DSDialogueContainerSO* target, const std::string& attributes) {
    // An edge to a graph left out would make dot invent a bare node for the unknown id.
    if (!target || !shown_.contains(target)) return;
    const DSDialogueSO* start = StartNode(*target);
    if (!start) return;
    // lhead ends the arrow at the cluster's border, which works only with compound=true in the
    // header.
    Edge(from, Id(*target, *start), "lhead=" + Q("cluster_" + target->FileName) + ", " + attributes);
  }

  void Edges(const DSDialogueContainerSO& graph, const DSDialogueSO& node) {
    const std::string from = Id(graph, node);
    const auto* jump = AssetAs<DSDialogueContainerSO>(node.Attachment);
    if (jump && node.DialogueType != DSDialogueType::BranchChoice) {
      IntoGraph(from, jump, "style=bold, label=\"jump\"");
      return;  // the jump replaces the node's own way on
    }
    // Unlike a jump, a contact card does not end the node's own way on, so its choices are still
    // drawn below.
    if (const auto* actor = AssetAs<Actor>(node.Attachment);
        actor && node.DialogueType != DSDialogueType::BranchChoice)
      IntoGraph(from, actor->EntryDialogue, "color=\"#2e86c1\", fontcolor=\"#2e86c1\", label=" +
                                                Q("contact " + actor->Name));
    // Dereferences NextDialogue, so callers test it first.
    const auto to = [&](const DSDialogueChoiceData& choice) { return Id(graph, *choice.NextDialogue); };
    switch (node.DialogueType) {
      case DSDialogueType::SingleChoice:
      case DSDialogueType::Relationship:
        // These kinds follow only their first choice, and its text is not drawn.
        if (!node.Choices.empty() && node.Choices.front().NextDialogue) Edge(from, to(node.Choices.front()), "");
        break;
      case DSDialogueType::MultipleChoice:
      case DSDialogueType::BranchChoice:
        for (const auto& choice : node.Choices)
          if (choice.NextDialogue) Edge(from, to(choice), "label=" + Q(FirstWords(choice.Text, 24)));
        break;
    }
  }

  // Whether a node that is delivered makes the branch condition `condition` true.
  static bool Releases(const DSDialogueSO& node, const ContentAsset& condition) {
    // A branch holds its attachment as a condition and so delivers nothing.
    if (node.DialogueType == DSDialogueType::BranchChoice || !node.Attachment) return false;
    if (node.Attachment == &condition) return true;
    // A group delivers both its photos, so either one satisfies a branch waiting for that photo.
    if (const auto* pair = AssetAs<PhotoGroup>(node.Attachment))
      return pair->Photo1 == &condition || pair->Photo2 == &condition;
    if (const auto* sent = AssetAs<PhotoFromPlayer>(node.Attachment)) return sent->Photo == &condition;
    return false;
  }

  // Dashed edges from each node that releases a branch to the branch, when both are drawn.
  void Waits() {
    for (const auto& graph : story_.graphs) {
      if (!shown_.contains(&graph)) continue;
      for (const DSDialogueSO* branch : graph.UngroupedDialogues) {
        if (branch->DialogueType != DSDialogueType::BranchChoice || !branch->Attachment) continue;
        for (const auto& other : story_.graphs) {
          if (!shown_.contains(&other)) continue;
          // Several nodes may release one branch, from any shown graph, and each gets its own
          // edge. constraint=false keeps these edges from shifting the ranks of the layout.
          for (const DSDialogueSO* node : other.UngroupedDialogues)
            if (Releases(*node, *branch->Attachment))
              Edge(Id(other, *node), Id(graph, *branch),
                   "style=dashed, color=\"#8e44ad\", fontcolor=\"#8e44ad\", constraint=false, label=" +
                       Q(ConditionName(*branch->Attachment)));
        }
      }
    }
  }

  const Story& story_;
  const StoryGraphOptions& options_;
  const StoryReach reach_;
  std::int64_t mostReached_ = 1;
  std::set<const DSDialogueContainerSO*> shown_;
  std::map<const DSDialogueContainerSO*, std::set<std::string>> owners_;
  std::ostringstream out_;
};

}  // namespace

std::string FirstWords(const std::string& text, std::size_t limit) {
  std::string line;
  for (const std::string_view piece : TextUtility::SplitLines(text)) {
    // Skipping blank lines avoids empty pieces between the slashes.
    if (piece.empty()) continue;
    if (!line.empty()) line += " / ";
    line += piece;
  }
  // The limit counts bytes, so accented or Cyrillic text is cut after fewer characters.
  if (line.size() <= limit) return line;
  std::size_t cut = line.rfind(' ', limit);
  // Prefers the last space, unless that would lose over half the limit. At 24, "Meet me at the old
  // harbour tonight" has its space at 18 and becomes "Meet me at the old…"; one long word is cut
  // at 24.
  if (cut == std::string::npos || cut < limit / 2) {
    cut = limit;
    // Never in the middle of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  }
  return line.substr(0, cut) + "…";
}

std::string StoryGraphDot(const Story& story, const StoryGraphOptions& options) {
  // The writer lives only for this expression and returns a string of its own, so a temporary
  // options object is fine.
  return DotWriter(story, options).Write();
}

}  // namespace pl
