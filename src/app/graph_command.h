// `pocketline graph DIR [--contact ASSET] [--out FILE.dot|FILE.svg]`: the story as a picture.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl {

// args: the words after `graph`. Without --out the dot text goes to `out`.
int RunGraphCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunGraphCommand(const std::vector<std::string>& args);

}  // namespace pl
