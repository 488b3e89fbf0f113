// `pocketline convert DIR --to script|json [--out DIR]`: a story's dialogue graphs as scripts
// or as graph files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl {

// args: the words after `convert`. Returns 0 when every graph was converted, 1 when the
// story does not load or a graph cannot be converted exactly, 2 for a wrong command line.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunConvertCommand(const std::vector<std::string>& args);

}  // namespace pl
