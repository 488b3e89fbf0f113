// `pocketline convert`: writes a story's graphs in the other format, in place or into a copy
// of the story folder, and loads the result before it says it is done.
#include "app/convert_command.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/command_options.h"
#include "app/command_support.h"
#include "content/story_convert.h"
#include "platform/core/log.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

struct ConvertOptions {
  std::optional<std::string> to, out;
};

// The readers in the table refer to the members of `options`, so that object must outlive the
// table and stay in place.
CommandTable ConvertTable(ConvertOptions& options) {
  return {"pocketline convert DIR --to script|json [--out DIR]",
          "Writes the dialogue graphs of the story in DIR as scripts (one file per contact,\n"
          "graphs/CONTACT.chat) or as graph files (one per graph, graphs/NAME.json), and removes\n"
          "the graph files they replace. Every written file is read back first: a graph that\n"
          "would not come back exactly is reported and nothing is written.",
          {
              {"--to", "FORMAT", "script or json", ValueInto(options.to)},
              {"--out", "DIR",
               "write a converted copy of the whole story into DIR (a new or empty folder)\n"
               "instead of converting DIR in place",
               ValueInto(options.out)},
          },
          "DIR"};
}

// The flush comes before the test because buffered text may fail to reach the disk only then. A
// file that could not be opened gives false too.
bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file.flush());
}

// Copies the story folder into `out`, all but its graph files (`graphs`, as GraphFilesOf
// lists them).
bool CopyStory(const fs::path& from, const fs::path& out, const std::vector<std::string>& graphs,
               std::string& error) {
  std::error_code failure;
  // The folder is made here because the first loop skips "graphs" and the second copies its
  // entries one at a time, each needing the folder to exist.
  fs::create_directories(out / "graphs", failure);
  for (const fs::directory_entry& entry : fs::directory_iterator(from, failure)) {
    if (failure) break;
    if (entry.path().filename() == "graphs") continue;
    fs::copy(entry.path(), out / entry.path().filename(), fs::copy_options::recursive, failure);
    if (failure) break;
  }
  // The second pass brings over what else lies in "graphs". The graph files stay behind, so the
  // copy does not end up with the same graphs in both formats.
  if (!failure)
    for (const fs::directory_entry& entry : fs::directory_iterator(from / "graphs", failure)) {
      // Built in the form of the listed names, "graphs/" and the file name, or the search below
      // would match nothing.
      const std::string name = "graphs/" + entry.path().filename().string();
      if (std::find(graphs.begin(), graphs.end(), name) != graphs.end()) continue;
      fs::copy(entry.path(), out / name, fs::copy_options::recursive, failure);
      if (failure) break;
    }
  if (failure) error = "cannot copy the story into " + out.string() + ": " + failure.message();
  return !failure;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args) { return RunConvertCommand(args, std::cout, std::cerr); }

int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ConvertOptions options;
  const CommandTable table = ConvertTable(options);
  const StoryFolderArgs words = ReadStoryFolderArgs("convert", table, args, out, err);
  if (words.exit) return *words.exit;
  // --to has no default, so leaving it out is a usage error with status 2, as is a third format.
  // The failures further down return 1.
  if (!options.to || (*options.to != "script" && *options.to != "json"))
    return UsageError("convert", table, "--to takes script or json", err);
  const GraphFormat format = *options.to == "script" ? GraphFormat::Script : GraphFormat::Json;
  const fs::path folder = words.folder;

  std::error_code failure;
  // Both paths are made canonical so that they can be compared below: links and ".." are resolved,
  // and the target need not exist yet.
  const fs::path source = fs::weakly_canonical(folder, failure);
  fs::path target = source;
  if (options.out) {
    target = fs::weakly_canonical(*options.out, failure);
    // A target inside the source would make the copy run into itself. For the source /s/demo,
    // /s/demo/new gives "new" and is refused, while /s/other gives "../other" and passes.
    const fs::path inside = target.lexically_relative(source);
    if (target != source && !inside.empty() && *inside.begin() != "..") {
      err << "pocketline convert: --out " << *options.out << " lies inside the story folder\n";
      return 1;
    }
    // Files already there would mix with the copy. When --out names the story folder itself, both
    // tests are skipped and the conversion is done in place.
    if (target != source && fs::exists(target) && !fs::is_empty(target, failure)) {
      err << "pocketline convert: --out " << *options.out << " is not empty\n";
      return 1;
    }
  }

  // Set before the first load, since LoadStoryFolder logs the story's warnings and only errors
  // should show here.
  Log::SetStderrLevel(LogLevel::Error);
  std::string error;
  const std::unique_ptr<Story> story = LoadStoryFolder(folder, err, error);
  if (!story) {
    err << "pocketline convert: " << error << "; fix it before converting\n";
    return 1;
  }
  // The new texts are all made in memory before the disk is touched, so a graph that cannot be
  // converted leaves the story as it was.
  const GraphConversion conversion = ConvertGraphs(*story, format);
  if (!conversion.errors.empty()) {
    for (const std::string& problem : conversion.errors) err << folder.string() << ": " << problem << '\n';
    err << "pocketline convert: nothing was converted\n";
    return 1;
  }

  // Listed before anything is written: after an in-place conversion the folder also holds the new
  // files, and old could not be told from new.
  const std::vector<std::string> before = GraphFilesOf(source);
  if (target != source && !CopyStory(source, target, before, error)) {
    err << "pocketline convert: " << error << '\n';
    return 1;
  }
  // Each file is written beside its final name and then renamed, so an interrupted run
  // leaves every file whole.
  for (const GraphFile& file : conversion.files) {
    const fs::path path = target / file.path;
    const fs::path written = path.string() + ".convert";
    // This rename returns nothing and reports through `failure`, so the comma makes the error code
    // the tested value. On failure the ".convert" file is removed, but files renamed earlier in
    // the loop stay.
    if (!WriteFile(written, file.text) || (fs::rename(written, path, failure), failure)) {
      fs::remove(written, failure);
      err << "pocketline convert: cannot write " << path.string() << '\n';
      return 1;
    }
    out << "wrote " << file.path << '\n';
  }
  // Old graphs go only after every new file is in place, so a failed write above returns with them
  // still there. A copy needs no removal, as CopyStory left them out.
  if (target == source)
    for (const std::string& old : before) {
      // A new file may have the same path as an old one, for instance when the story was in that
      // format already. The rename has replaced it by now, and removing it would delete the
      // result.
      const bool kept = std::any_of(conversion.files.begin(), conversion.files.end(),
                                    [&](const GraphFile& file) { return file.path == old; });
      if (kept) continue;
      fs::remove(source / old, failure);
      out << "removed " << old << '\n';
    }

  // Reads the result back from disk as a story. By now the files are written and the old ones
  // removed, so status 1 here does not mean that the folder is unchanged.
  if (!LoadStoryFolder(target, err, error)) {
    err << "pocketline convert: the converted story does not load\n";
    return 1;
  }
  return 0;
}

}  // namespace pl
