// Dispatches the subcommands of `pocketline`.
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_command.h"
#include "app/check_command.h"
#include "app/convert_command.h"
#include "app/coverage_command.h"
#include "app/graph_command.h"
#include "app/package_command.h"
#include "app/play_command.h"
#include "app/saves_command.h"
#include "app/screenshot_command.h"
#include "app/strings_command.h"

namespace pl {
namespace {

// Every command, in the order the usage lists them. A new command is one line here.
struct Command {
  std::string_view name;     // what the user types
  std::string_view words;    // what follows the name in the usage ("DIR"), if anything
  std::string_view summary;  // one line of the usage
  // Receives the words after the command's name, and its result becomes the result of
  // RunCommandLine. The pointer's type also selects the one-argument overload of RunCheckCommand
  // for the table.
  int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"play", "", "play a story in a window (the default command)", RunPlayCommand},
    {"autoplay", "", "play a story headless, answering for the player; one line per message",
     RunAutoplayCommand},
    {"screenshot", "", "play headless for a while and write one frame as PNG", RunScreenshotCommand},
    {"saves", "", "list, show or import save slots", RunSavesCommand},
    {"check", "DIR", "report every problem of a story folder", RunCheckCommand},
    {"graph", "DIR", "draw the story's dialogue graphs (Graphviz dot or SVG)", RunGraphCommand},
    {"coverage", "DIR", "play a story many times headless; report the nodes no run reached",
     RunCoverageCommand},
    {"strings", "DIR", "export, import or count the story's texts for translators (CSV)",
     RunStringsCommand},
    {"package", "DIR", "make the story a game: a desktop bundle, a Debian package, a web archive",
     RunPackageCommand},
    {"convert", "DIR", "write the story's dialogue graphs as scripts or as JSON graph files",
     RunConvertCommand},
};

// The left column of the usage, such as "check DIR". Without words it is the bare name, with no
// trailing space, so the width measured from it is exact.
std::string CommandWords(const Command& command) {
  std::string words(command.name);
  if (!command.words.empty()) words.append(" ").append(command.words);
  return words;
}

}  // namespace

std::string CommandLineUsage() {
  // The longest left column sets the width for all rows, so it has to be known before the first
  // row is written.
  std::size_t width = 0;
  for (const Command& command : kCommands) width = std::max(width, CommandWords(command).size());
  std::string usage = "usage: pocketline [COMMAND] [OPTIONS]\n\n";
  for (const Command& command : kCommands) {
    std::string line = "  " + CommandWords(command);
    // The 4 is the two-space indent plus the two-space gap. With "coverage DIR" as the longest
    // entry, width is 12 and each summary starts after 16 characters. No entry exceeds width, so
    // the resize only pads and never cuts.
    line.resize(width + 4, ' ');  // two spaces at least before every summary
    usage.append(line).append(command.summary).append("\n");
  }
  usage.append("\nRun `pocketline COMMAND --help` for the options of a command.\n");
  return usage;
}

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A copy, not a reference, because the erase below removes the word from args. With no arguments
  // at all the command is "play".
  const std::string command = args.empty() ? "play" : args.front();
  if (!args.empty()) args.erase(args.begin());

  // Tested before the table, so a command given one of these names would never run. Requested help
  // goes to standard output with 0, while an unknown command prints the same usage to standard
  // error.
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }
  // The name must match exactly, including case; abbreviations are not accepted.
  for (const Command& known : kCommands)
    if (known.name == command) return known.run(args);
  std::fprintf(stderr, "pocketline: unknown command '%s'\n\n%s", command.c_str(), CommandLineUsage().c_str());
  // The same code a wrong command line gives in the check and autoplay commands.
  return 2;
}

}  // namespace pl
