// `pocketline graph`: loads a story and writes its picture as dot text or, through Graphviz,
// as SVG.
#include "app/graph_command.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "app/command_options.h"
#include "app/command_support.h"
#include "app/graphviz.h"
#include "content/story_graph.h"
#include "platform/core/log.h"

namespace pl {
namespace {

// Turns a story folder into dot text and sends it to the output stream, to a .dot file or, drawn
// first, to an .svg file. The option table fills a GraphOptions while the words are read; the
// command then checks the file ending, loads the story, finds the contact, makes the text and
// writes it. A bad file ending returns 2, a failure after that 1.
struct GraphOptions {
  std::optional<std::string> contact, file;
};

CommandTable GraphTable(GraphOptions& options) {
  return {"pocketline graph DIR [--contact ASSET] [--out FILE.dot|FILE.svg]",
          "Draws the story in DIR as Graphviz: one box per dialogue graph, each node with its kind\n"
          "and first words, an arrow per reply and step, jumps and contact cards between graphs, and\n"
          "dashed arrows from what releases a waiting branch to the branch. Nodes no play can reach\n"
          "are red.",
          {
              {"--contact", "ASSET", "only the graphs of that contact's conversation",
               ValueInto(options.contact)},
              {"--out", "FILE",
               "write FILE.dot, or FILE.svg drawn by Graphviz's dot (default: the dot\n"
               "text on standard output)",
               ValueInto(options.file)},
          },
          "DIR"};
}

}  // namespace

int RunGraphCommand(const std::vector<std::string>& args) { return RunGraphCommand(args, std::cout, std::cerr); }

int RunGraphCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GraphOptions read;
  const StoryFolderArgs words = ReadStoryFolderArgs("graph", GraphTable(read), args, out, err);
  // Set when reading the words has already settled the outcome; its value is the exit status.
  if (words.exit) return *words.exit;
  const std::string& folder = words.folder;
  const std::optional<std::string>& contact = read.contact;
  const std::optional<std::string>& file = read.file;
  const bool svg = file && file->ends_with(".svg");
  // Checked before the story is loaded. The match is exact: map.svg is drawn, map.SVG and map.png
  // are refused.
  if (file && !svg && !file->ends_with(".dot")) {
    err << "pocketline graph: --out takes a file ending in .dot or .svg, not '" << *file << "'\n";
    return 2;
  }

  Log::SetStderrLevel(LogLevel::Error);
  std::string error;
  const std::unique_ptr<Story> story = LoadStoryFolder(folder, err, error);
  if (!story) {
    err << "pocketline graph: " << error << '\n';
    return 1;
  }
  StoryGraphOptions options;
  if (contact) {
    options.contact = story->FindActor(*contact);
    // An unknown name ends the command, because an unset contact would draw the whole story
    // instead.
    if (!options.contact) {
      err << "pocketline graph: the story has no contact named '" << *contact << "'\n";
      return 1;
    }
  }
  std::string text = StoryGraphDot(*story, options);
  if (svg) {
    const std::optional<std::string> drawn = DrawSvg(text, error);
    if (!drawn) {
      err << "pocketline graph: " << error << '\n';
      return 1;
    }
    // From here the text is the SVG, so one writing path serves both formats.
    text = *drawn;
  }
  if (!file) {
    out << text;
    return 0;
  }
  std::ofstream written(*file, std::ios::binary);
  written << text;
  // Closing flushes what is still buffered, so the test below also catches a late write error as
  // well as a failed open.
  written.close();
  if (!written) {
    err << "pocketline graph: cannot write " << *file << '\n';
    return 1;
  }
  return 0;
}

}  // namespace pl
