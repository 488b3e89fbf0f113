// The story script: a plain-text form of dialogue graphs for writers (docs/SCRIPT_FORMAT.md).
//
// The reader turns one script file into the graph objects a JSON graph file holds, so the
// story loader builds exactly the records it builds from JSON, and remembers where each
// part of them was written so that every issue about them names its line and column.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/language.h"
#include "platform/core/json.h"

namespace pl {

// Script files end in this; they sit in a story's graphs/ folder beside the JSON files.
inline constexpr std::string_view kScriptExtension = ".chat";

// The marker of each translation line ("ru: Привет!"), in the order of kTranslations.
inline constexpr std::array<std::string_view, kLanguageCount - 1> kScriptLanguageCodes = {"ru", "fr", "de",
                                                                                         "pt", "es"};

// The words of an attachment or condition ("[photo beach]", "if flag met_mia"), in the order
// the docs list them, with the attachment key of a graph file that each stands for.
struct ScriptKind {
  std::string_view word;
  std::string_view key;
};
inline constexpr std::array<ScriptKind, 10> kScriptKinds = {{
    {"photo", "photo"},
    {"photos", "photoGroup"},
    {"player photo", "playerPhoto"},
    {"video", "video"},
    {"live", "live"},
    {"contact", "actor"},
    {"skip", "delay"},
    {"chapter", "chapter"},
    {"flag", "trigger"},
    {"jump", "graph"},
}};

// The reply target and step target that lead nowhere.
inline constexpr std::string_view kScriptEnd = "END";

// A place in a script file, counted from 1; 0 for none. Columns count bytes.
struct ScriptSpot {
  int line = 0;
  int column = 0;
  explicit operator bool() const { return line > 0; }
};

// Where the parts of one reply were written.
struct ScriptChoiceSpots {
  ScriptSpot choice, text, next;
  std::array<ScriptSpot, kLanguageCount - 1> translations{};
};

// Where the parts of one node were written.
struct ScriptNodeSpots {
  ScriptSpot node, name, attachment;
  std::vector<ScriptSpot> lines;  // one per line of the English text
  std::array<ScriptSpot, kLanguageCount - 1> translations{};
  std::vector<ScriptChoiceSpots> choices;
};

struct ScriptGroupSpots {
  ScriptSpot group;
  std::vector<ScriptNodeSpots> nodes;
};

struct ScriptGraphSpots {
  ScriptSpot graph;
  std::vector<ScriptNodeSpots> nodes;
  std::vector<ScriptGroupSpots> groups;
};

// One problem found while reading a script, before the loader sees the graphs.
struct ScriptIssue {
  ScriptSpot spot;
  std::string message;
  bool warning = false;
};

struct ScriptRead {
  // Each graph as the JSON graph file of the same graph would hold it, in file order, and
  // the places of its parts. The graphs are made even when there are issues.
  std::vector<Json> graphs;
  std::vector<ScriptGraphSpots> spots;
  // The speaker of each graph's contact lines ("Rosa"), empty when it has none.
  std::vector<std::string> speakers;
  std::vector<ScriptIssue> issues;
};

// Reads the text of a script file. `fallbackName` names the graph of a file whose lines
// come before any "=== NAME" heading (the file's name without its extension).
ScriptRead ReadScript(std::string_view text, std::string_view fallbackName);

// The name the reader gives a node written without a label, from its first words
// ("Are you in town yet?" gives "are-you-in-town-yet"); made unique within its graph by a
// number ("-2") where two nodes begin alike.
std::string ScriptNameBase(std::string_view words);

// The place an issue of the loader or checker names (a JSON pointer into the graph objects
// of ReadScript, prefixed by the graph's index: "/1/dialogues/4/choices/0/next") as the
// spot it was written at: the spot of the longest prefix of the pointer that has one.
ScriptSpot FindScriptSpot(const std::vector<ScriptGraphSpots>& spots, std::string_view pointer);

}  // namespace pl
