// pocketline: the game and its tools.
#include "app/command_line.h"

int main(int argc, char** argv) { return pl::RunCommandLine(argc, argv); }
