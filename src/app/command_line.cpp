// Dispatches the subcommands of `pocketline`.
#include "app/command_line.h"

#include <cstdio>
#include <string>

namespace pl {

int RunCommandLine(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "play";
  std::fprintf(stderr, "pocketline: '%s' is not built yet\n", command.c_str());
  return 2;
}

}  // namespace pl
