// Dispatches the subcommands of `pocketline`.
#include "app/command_line.h"

#include "app/autoplay_command.h"
#include "app/check_command.h"
#include "app/coverage_command.h"
#include "app/graph_command.h"
#include "app/play_command.h"
#include "app/saves_command.h"
#include "app/screenshot_command.h"
#include "app/strings_command.h"

#include <cstdio>
#include <string>
#include <vector>

namespace pl {
namespace {

constexpr const char* kUsage =
    "usage: pocketline [COMMAND] [OPTIONS]\n"
    "\n"
    "  play        play a story in a window (the default command)\n"
    "  autoplay    play a story headless, answering for the player; one line per message\n"
    "  screenshot  play headless for a while and write one frame as PNG\n"
    "  saves       list, show or import save slots\n"
    "  check DIR   report every problem of a story folder\n"
    "  graph DIR   draw the story's dialogue graphs (Graphviz dot or SVG)\n"
    "  coverage DIR  play a story many times headless; report the nodes no run reached\n"
    "  strings DIR   export, import or count the story's texts for translators (CSV)\n"
    "\n"
    "Run `pocketline COMMAND --help` for the options of a command.\n";

}  // namespace

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string command = args.empty() ? "play" : args.front();
  if (!args.empty()) args.erase(args.begin());

  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "play") return RunPlayCommand(args);
  if (command == "autoplay") return RunAutoplayCommand(args);
  if (command == "check") return RunCheckCommand(args);
  if (command == "graph") return RunGraphCommand(args);
  if (command == "coverage") return RunCoverageCommand(args);
  if (command == "strings") return RunStringsCommand(args);
  if (command == "saves") return RunSavesCommand(args);
  if (command == "screenshot") return RunScreenshotCommand(args);
  std::fprintf(stderr, "pocketline: unknown command '%s'\n\n%s", command.c_str(), kUsage);
  return 2;
}

}  // namespace pl
