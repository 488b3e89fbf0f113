// Drawing with Graphviz: the dot text goes through a ScratchFolder, and `dot` is
// started with a fixed argument list, so no story name reaches a shell.
#include "app/graphviz.h"

#include <filesystem>
#include <fstream>

#include "app/run_program.h"
#include "app/scratch_folder.h"
#include "platform/core/text_file.h"

namespace pl {

std::optional<std::string> DrawSvg(const std::string& dot, std::string& error) {
  const std::unique_ptr<ScratchFolder> scratch =
      ScratchFolder::Make(std::filesystem::temp_directory_path(), "pocketline-dot", error);
  if (!scratch) return std::nullopt;
  const std::filesystem::path& folder = scratch->Path();
  const std::string input = (folder / "story.dot").string();
  const std::string output = (folder / "story.svg").string();
  std::ofstream(input, std::ios::binary) << dot;

  const ProgramRun run = RunProgram({"dot", "-Tsvg", "-o", output, input});
  if (!run.started) {
    error = "Graphviz's dot is not installed (the Debian package graphviz; scripts/setup.sh installs it); "
            "write a .dot file instead";
    return std::nullopt;
  }
  if (!run.Ok()) {
    error = "dot failed to draw the story";
    return std::nullopt;
  }
  return ReadTextFile(output).value_or("");
}

}  // namespace pl
