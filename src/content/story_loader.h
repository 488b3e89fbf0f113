// The story loader: reads a story folder into a Story, reporting every content error.
//
// Formats: the shared content-format contract and docs/STORY_FORMAT.md. Loading never throws
// and never reads a file outside the story folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/flat_map.h"
#include "content/script_reader.h"
#include "content/story.h"

namespace pl {

// One problem of a story folder. `file` is relative to the folder ("story.json",
// "graphs/mia.json"; empty for the folder itself); `place` is a JSON pointer into that file
// ("/actors/2/avatar"), "line L, column C" for malformed JSON, or empty for the whole file.
struct ContentIssue {
  std::string file;
  std::string place;
  std::string message;
  // In a script file: the line the issue is on, and `place` is "LINE:COLUMN".
  std::string quote;
  bool operator==(const ContentIssue&) const = default;
};

// "FILE: PLACE: message", leaving out the parts that are empty; for a script file
// "FILE:LINE:COLUMN: message" and the quoted line under it, marked at the column.
std::string FormatIssue(const ContentIssue& issue);

// The text in double quotes, as issue messages cite authored names.
std::string Quoted(std::string_view text);

struct StoryLoadResult {
  std::unique_ptr<Story> story;  // null when there is any error
  std::vector<ContentIssue> errors;
  std::vector<ContentIssue> warnings;
};

StoryLoadResult LoadStory(const std::filesystem::path& folder);

// Where a record was authored: the file and the JSON pointer of its object.
struct ContentPlace {
  std::string file;
  std::string place;
};

// What the checker works on: the story as far as it could be built, errors or not
// (references that failed to resolve are null), and the place of every record.
struct StoryDraft {
  std::unique_ptr<Story> story;  // never null
  std::vector<ContentIssue> errors;
  std::vector<ContentIssue> warnings;
  // Where each record was authored, keyed by the record's address: graphs, groups, nodes,
  // choices, story records and the nested video records. A story has a place for every node
  // and reply, so each is kept small and written out only when asked for (PlaceOf): its file
  // among `files`, and among `lists` the place of the list holding it with its index there
  // (or the record's own place, index -1), and for a reply the index among its node's choices.
  struct Origin {
    std::uint32_t file;
    std::uint32_t list;
    std::int32_t index;
    std::int32_t choice;
  };
  FlatMap<const void*, Origin> origins;
  std::vector<std::string> files;
  std::vector<std::string> lists;
  bool hasUiFile = false;
  // The script files among the graphs, by file: their text and where their parts were
  // written. Their records' places above are JSON pointers into the graphs the reader made.
  struct Script {
    std::string text;
    std::vector<ScriptGraphSpots> spots;
  };
  std::map<std::string, Script, std::less<>> scripts;

  std::optional<ContentPlace> PlaceOf(const void* record) const;
  // The issue as an author reads it: a place in a script file becomes its line and column.
  ContentIssue Located(ContentIssue issue) const;
  void Locate(std::vector<ContentIssue>& issues) const;
};

StoryDraft LoadStoryDraft(const std::filesystem::path& folder);

}  // namespace pl
