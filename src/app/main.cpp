// pocketline: the game and its tools.
#include "app/command_line.h"

#ifdef __EMSCRIPTEN__
#include <string>
#include <vector>

#include "app/play_command.h"

// A browser tab plays the page's story and nothing else: the authors' tools, which spawn
// programs and write files, stay on the desktop. The page passes the play command's options.
int main(int argc, char** argv) { return pl::RunPlayCommand(std::vector<std::string>(argv + 1, argv + argc)); }
#else
int main(int argc, char** argv) { return pl::RunCommandLine(argc, argv); }
#endif
