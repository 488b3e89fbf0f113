// A file's text for comparing in tests.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/text_file.h"

namespace pl::testing {

// The file's bytes; empty when it cannot be opened, so a missing file fails the comparison
// that reads it instead of the test's setup.
inline std::string FileText(const std::filesystem::path& path) { return ReadTextFile(path).value_or(""); }

}  // namespace pl::testing
