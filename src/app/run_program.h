// Running one of the system's tools (dot, tar, strip, ...) with a fixed argument list, never
// through a shell, so no story text can change what runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pl {

struct ProgramRun {
  bool started = false;  // false: the program is not installed (or cannot be started)
  int status = -1;       // the exit status; -1 when it was killed or never ran
  std::string output;    // what it wrote to standard output and standard error, together
  bool Ok() const { return started && status == 0; }
};

// Runs argv[0] (looked up on PATH) with `argv`, in `folder` when one is given, and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::optional<std::filesystem::path>& folder = std::nullopt);

// Whether `program` is an executable file in one of PATH's folders.
bool IsOnPath(const std::string& program);

// "NAME failed: OUTPUT" (the last lines of what it wrote), or "NAME is not installed (HINT)".
std::string ProgramFailure(const ProgramRun& run, const std::string& name, const std::string& hint);

}  // namespace pl
