// `pocketline strings DIR export FILE.csv | import FILE.csv | status`: the story's texts for
// translators.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl {

int RunStringsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunStringsCommand(const std::vector<std::string>& args);

}  // namespace pl
