// The command line of `pocketline`: play, autoplay, screenshot, saves, check, graph,
// coverage and strings.
#pragma once

#include <string>

namespace pl {
int RunCommandLine(int argc, char** argv);
// What `pocketline --help` prints: every command with its summary, in one column.
std::string CommandLineUsage();
}  // namespace pl
