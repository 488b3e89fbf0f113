// The command line of `pocketline`: play, autoplay, screenshot, saves, check.
#pragma once

namespace pl {
int RunCommandLine(int argc, char** argv);
}
