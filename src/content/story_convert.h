// Converting a story's dialogue graphs between graph files (JSON) and scripts, for
// `pocketline convert`. Either way the converted files read back as the same records.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/story.h"

namespace pl {

enum class GraphFormat { Json, Script };

struct GraphFile {
  std::string path;  // relative to the story folder: "graphs/rosa.chat"
  std::string text;
};

struct GraphConversion {
  std::vector<GraphFile> files;
  std::vector<std::string> errors;  // what could not be converted exactly; no files then
};

// The story's graphs in `format`. JSON: one file per graph, named after it. Scripts: one
// file per contact, named after the contact, holding its entry graph and every graph its
// conversation jumps to (in the order the jumps first appear), its lines under the
// contact's name; a graph no contact's conversation reaches gets a file of its own. Every
// file is read back and compared with the records it came from: a graph that would not
// come back the same is reported and nothing is converted.
GraphConversion ConvertGraphs(const Story& story, GraphFormat format);

// The graph files of the story folder (graphs/*.json and the scripts), relative to it.
std::vector<std::string> GraphFilesOf(const std::filesystem::path& folder);

}  // namespace pl
