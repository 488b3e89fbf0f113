// Fuzz target: the story script reader, alone and through the story loader. The input is a
// script file; it is read in memory, then loaded as graphs/a.chat of a story whose one
// contact enters the graph "a".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "content/script_reader.h"
#include "content/story_loader.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Makes the story folder on the first call and hands back the same path afterwards. The two
// statics are initialised once, in this order, so graphs/ and story.json exist before the path is
// returned.
const fs::path& Folder() {
  static const pl::testing::TempFolder folder;
  static const bool written = [] {
    fs::create_directories(folder.Path() / "graphs");
    std::ofstream(folder.Path() / "story.json")
        << R"({"format": 1, "actors": [{"asset": "a", "id": "actor.a", "name": "A", "default": true,
              "entryDialogue": "a"}], "triggers": [{"asset": "t", "id": "trigger.t"}]})";
    return true;
  }();
  (void)written;
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // One more than the number of newlines, which is the highest line a spot may name: an empty text
  // has 1 line and "x\n" has 2, so a spot just after the last newline still fits.
  int lines = 1;
  for (const char c : text) lines += c == '\n';

  const pl::ScriptRead read = pl::ReadScript(text, "a");
  for (const pl::ScriptIssue& issue : read.issues)
    if (issue.spot.line < 1 || issue.spot.line > lines || issue.spot.column < 1) __builtin_trap();
  if (read.graphs.size() != read.spots.size() || read.graphs.size() != read.speakers.size()) __builtin_trap();
  for (std::size_t g = 0; g < read.graphs.size(); ++g)
    for (std::size_t i = 0; i < read.graphs[g]["dialogues"].size(); ++i) {
      const std::string node = "/" + std::to_string(g) + "/dialogues/" + std::to_string(i);
      // Some of these parts may not exist in the graph, such as a tenth choice; the lookup must
      // still not point past the end of the script.
      for (const char* part : {"", "/name", "/text/0", "/russian", "/attachment/photo", "/choices/0/next", "/choices/9"})
        if (const pl::ScriptSpot spot = pl::FindScriptSpot(read.spots, node + part); spot.line > lines) __builtin_trap();
    }

  const fs::path& folder = Folder();
  // Opening the file truncates it, and the temporary stream closes at the end of the statement, so
  // the loader reads this input whole.
  std::ofstream(folder / "graphs" / "a.chat", std::ios::binary) << text;
  const pl::StoryLoadResult loaded = pl::LoadStory(folder);
  if (static_cast<bool>(loaded.story) != loaded.errors.empty()) __builtin_trap();
  for (const pl::ContentIssue& issue : loaded.errors)
    if (issue.file == "graphs/a.chat" && pl::FormatIssue(issue).empty()) __builtin_trap();
  return 0;
}
