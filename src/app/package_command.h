// `pocketline package DIR --out FOLDER [--name NAME] [--id ID] [--icon PNG] [--version X.Y]
// [--format tar|deb|web]`: turns a story folder into the files an author hands to players.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl {

// args: the words after `package`. Returns 0 when every package asked for was written, 1 when
// the story has errors or a package could not be made, 2 for a wrong command line.
int RunPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPackageCommand(const std::vector<std::string>& args);

}  // namespace pl
