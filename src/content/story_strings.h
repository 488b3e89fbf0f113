// The translatable texts of a story folder as rows of a table, for translators: export to
// CSV, import back into the JSON files and scripts, and count what is missing per language.
//
// A row's key is (file, node, field): the file relative to the story folder, the node's or
// record's name ("hello", the live stream "concert", "labels", "timeSkips") and the field
// within it ("text", "choices/1", "subtitles/0", "choices/0/options/1", a label key, a
// time-skip key). Keys name nodes and records, not positions, so they survive reordering.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "content/language.h"

namespace pl {

struct StoryString {
  std::string file, node, field;
  // By the rows of kLanguageTable, English first, as the CSV's columns (named by the rows'
  // keys); lines joined with "\n".
  std::array<std::string, kLanguageCount> texts;
};

struct StringsRead {
  std::vector<StoryString> rows;
  std::vector<std::string> errors;  // files that cannot be read
};

// Every translatable text of the story in `folder`: node texts and replies of the graphs,
// the live streams' subtitles and options, the interface labels and the time-skip texts.
// Texts that need no translation (emoji names, relationship numbers, labels no one sees)
// are left out.
StringsRead ReadStoryStrings(const std::filesystem::path& folder);

std::string WriteStringsCsv(const std::vector<StoryString>& rows);

// The rows of a CSV written by WriteStringsCsv (and edited by a spreadsheet), or an error.
struct CsvRead {
  std::vector<StoryString> rows;
  std::string error;
};
CsvRead ReadStringsCsv(const std::string& text);

struct ImportResult {
  std::vector<std::string> changedFiles;  // written
  int textsChanged = 0;
  std::vector<std::string> stale;    // rows refused: their English text changed
  std::vector<std::string> unknown;  // rows refused: the story has no such text
  std::vector<std::string> errors;   // files that could not be read or written
};

// Writes the translations of `rows` into the story's JSON files (and scripts, as their
// translation lines under the English lines), changing only the bytes of
// the values that differ (and inserting a key where a translation was missing), so
// formatting and key order stay as they were. An empty cell leaves the text alone.
ImportResult ImportStoryStrings(const std::filesystem::path& folder, const std::vector<StoryString>& rows);

}  // namespace pl
