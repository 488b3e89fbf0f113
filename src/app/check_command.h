// `pocketline check DIR [--verbose]`: reports every problem of a story folder.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl {

// `args` are the arguments after the word "check". Prints errors, then warnings, then a
// count; returns 0 when the story has no error, 1 when it has, 2 for a wrong command line.
int RunCheckCommand(const std::vector<std::string>& args);
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pl
