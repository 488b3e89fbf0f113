// Writing loaded dialogue graphs back as files: a JSON graph file in the layout of the demo
// story's files, or a story script (docs/SCRIPT_FORMAT.md). Both are what `pocketline
// convert` writes; reading either back gives the same records.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/story.h"

namespace pl {

// The graph as a graph file: two-space indents, keys in the order the format lists them,
// a text of several lines as an array of lines, empty texts and false flags left out.
std::string WriteGraphJson(const Story& story, const DSDialogueContainerSO& graph);

// One graph of a script file and the name its contact's lines are written under.
struct ScriptGraph {
  const DSDialogueContainerSO* graph = nullptr;
  std::string speaker;
};

// The graphs as one script file. A node's label is written only where the reader would not
// give the node its name by itself, and a reply's target only where it is not the next node.
std::string WriteScript(const Story& story, const std::vector<ScriptGraph>& graphs);

// The translation lines a script writes under line `line` (from 0) of an English text of
// `lines` lines: each language's line of the same number, and under the last line the
// lines beyond ("  ru: Привет!\n"). By the languages of kTranslations.
using ScriptTranslations = std::array<std::string, kLanguageCount - 1>;
std::string ScriptTextTranslations(const ScriptTranslations& texts, std::size_t line, std::size_t lines);
// The translation lines under a reply: one a language, its line breaks written "\n".
std::string ScriptReplyTranslations(const ScriptTranslations& texts);

// `name`, or "Contact" when it cannot stand before a line's colon ("Rosa: Hello!").
std::string ScriptSpeaker(const std::string& name);

}  // namespace pl
