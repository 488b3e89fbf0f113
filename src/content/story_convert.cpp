// Converting graphs between graph files and scripts, with every written file read back.
#include "content/story_convert.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "content/graph_writer.h"
#include "content/script_reader.h"
#include "platform/core/json.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// `name` as a file name, or `fallback` when it is not a plain one (a path, a dot file).
std::string FileStem(const std::string& name, const std::string& fallback) {
  // The character set has no slash or backslash, so a name with folders in it falls back, and the
  // test on the first character turns away ".." as well as dot files. An empty name fails before
  // front() is called on it.
  const bool plain = !name.empty() && name.front() != '.' && name.size() <= 100 &&
                     std::all_of(name.begin(), name.end(), [](unsigned char c) {
                       // Taking the byte as unsigned char keeps std::isalnum defined for bytes
                       // above 127, which a plain char may hold as negative values.
                       return std::isalnum(c) || c == '_' || c == '-' || c == '.';
                     });
  return plain ? name : fallback;
}

// "graphs/STEM.EXT", with a number where another file already has that name.
std::string UniquePath(std::set<std::string>& taken, const std::string& stem, std::string_view extension) {
  std::string path = "graphs/" + stem + std::string(extension);
  // The insert both tests and reserves the path, so a path is taken as soon as it is returned.
  // With "graphs/rosa.json" taken, the next "rosa" becomes "graphs/rosa-2.json", then
  // "graphs/rosa-3.json".
  for (int n = 2; !taken.insert(path).second; ++n) path = "graphs/" + stem + "-" + std::to_string(n) + std::string(extension);
  return path;
}

// The graphs a conversation entering `entry` can reach through jumps, entry first.
std::vector<const DSDialogueContainerSO*> ReachedGraphs(const DSDialogueContainerSO* entry) {
  // This list is both the result and the work queue: graphs found are appended and visited later
  // by the same loop. If A jumps to B and C, and B back to A, it ends as A, B, C. The loop goes by
  // index because push_back may reallocate the vector.
  std::vector<const DSDialogueContainerSO*> reached{entry};
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const auto visit = [&](const std::vector<const DSDialogueSO*>& nodes) {
      for (const DSDialogueSO* node : nodes)
        if (const auto* jump = AssetAs<DSDialogueContainerSO>(node->Attachment))
          if (std::find(reached.begin(), reached.end(), jump) == reached.end()) reached.push_back(jump);
    };
    // Ungrouped nodes are visited before grouped ones, which decides the order of the graphs in
    // the script.
    visit(reached[i]->UngroupedDialogues);
    for (const auto& [group, nodes] : reached[i]->DialogueGroups) visit(nodes);
  }
  return reached;
}

// Why the script file does not read back as the graphs it was written from; empty if it does.
std::string ReadBackProblem(const Story& story, const GraphFile& file, const std::vector<ScriptGraph>& graphs) {
  const ScriptRead read = ReadScript(file.text, fs::path(file.path).stem().string());
  // Only the first issue is reported, and it ends the check before any graph is compared.
  if (!read.issues.empty())
    return "line " + std::to_string(read.issues.front().spot.line) + " of the script would read as: " +
           read.issues.front().message;
  if (read.graphs.size() != graphs.size()) return "the script would hold another number of graphs";
  for (std::size_t g = 0; g < graphs.size(); ++g) {
    // Both sides are compared as parsed JSON, so the layout of the written text plays no part.
    const Json written = Json::parse(WriteGraphJson(story, *graphs[g].graph));
    if (read.graphs[g] == written) continue;
    const Json& nodes = written["dialogues"];
    const Json& back = read.graphs[g]["dialogues"];
    // The index test comes first, so a script that reads back with fewer nodes names the first one
    // lost instead of indexing past the end.
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (i >= back.size() || back[i] != nodes[i])
        return "graph \"" + graphs[g].graph->FileName + "\", node \"" + nodes[i]["name"].get<std::string>() +
               "\" has no exact form in a script";
    // Reached when every written node matches, so the difference is an extra node or something
    // outside "dialogues".
    return "graph \"" + graphs[g].graph->FileName + "\" has no exact form in a script";
  }
  return "";
}

GraphConversion ToScripts(const Story& story) {
  GraphConversion conversion;
  // Shared by all contacts and the loop over leftover graphs, so each graph lands in exactly one
  // file: a graph two contacts reach goes to the earlier one in the library.
  std::set<const DSDialogueContainerSO*> placed;
  std::set<std::string> taken;
  std::vector<std::pair<std::string, std::vector<ScriptGraph>>> files;
  for (const Actor* actor : story.actorsLibrary.Actors) {
    if (!actor->EntryDialogue || placed.contains(actor->EntryDialogue)) continue;
    std::vector<ScriptGraph> graphs;
    for (const DSDialogueContainerSO* graph : ReachedGraphs(actor->EntryDialogue))
      if (placed.insert(graph).second) graphs.push_back({graph, ScriptSpeaker(actor->Name)});
    // The stem is the contact's asset name, else the entry graph's name, else "contact".
    files.emplace_back(UniquePath(taken, FileStem(actor->assetName, FileStem(actor->EntryDialogue->FileName, "contact")),
                                  kScriptExtension),
                       std::move(graphs));
  }
  for (const DSDialogueContainerSO& graph : story.graphs)
    if (placed.insert(&graph).second)
      files.emplace_back(UniquePath(taken, FileStem(graph.FileName, "graph"), kScriptExtension),
                         std::vector<ScriptGraph>{{&graph, "Contact"}});
  for (auto& [path, graphs] : files) {
    GraphFile file{path, WriteScript(story, graphs)};
    // A problem doesn't stop the loop, so one run reports every file that fails.
    if (const std::string problem = ReadBackProblem(story, file, graphs); !problem.empty())
      conversion.errors.push_back(path + ": " + problem);
    conversion.files.push_back(std::move(file));
  }
  return conversion;
}

GraphConversion ToJson(const Story& story) {
  GraphConversion conversion;
  std::set<std::string> taken;
  for (const DSDialogueContainerSO& graph : story.graphs) {
    const std::string path = UniquePath(taken, FileStem(graph.FileName, "graph"), ".json");
    conversion.files.push_back({path, WriteGraphJson(story, graph)});
  }
  return conversion;
}

}  // namespace

GraphConversion ConvertGraphs(const Story& story, GraphFormat format) {
  GraphConversion conversion = format == GraphFormat::Script ? ToScripts(story) : ToJson(story);
  // One failed file withdraws them all, so a caller never gets a partly converted story.
  if (!conversion.errors.empty()) conversion.files.clear();
  return conversion;
}

std::vector<std::string> GraphFilesOf(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error_code overloads a missing "graphs" folder gives an empty list rather than an
  // exception.
  for (fs::directory_iterator it(folder / "graphs", error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() == ".json" || path.extension() == kScriptExtension)
      files.push_back("graphs/" + path.filename().string());
  }
  // Directory iteration has no specified order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace pl
