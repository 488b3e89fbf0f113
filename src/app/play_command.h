// `pocketline play`: the game in a resizable 540 × 960 window, until the window is closed.
#pragma once

#include <string>
#include <vector>

namespace pl {

// args: the words after `play`. 0 after the window was closed, 1 when the story, the data
// folder or the window failed, 2 for a usage error.
int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace pl
