// `pocketline saves`: list the save slots of a story, print one, or import a saved text.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pl {

class System;

// `args` are the words after `saves`. Returns the exit status: 0 done, 1 refused or failed,
// 2 a usage error.
int RunSavesCommand(const std::vector<std::string>& args);
// The same with its output, errors and clock given (tests).
int RunSavesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const System& system);

}  // namespace pl
