// Starting a tool with posix_spawnp and reading what it writes through a pipe.
#include "app/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

// Runs a child process with its output joined in one pipe, and turns the outcome into a result or
// a readable message. RunProgram starts the child, reads until end of file and only then collects
// its exit status. ProgramFailure words the ProgramRun it returns, and IsOnPath answers beforehand
// whether a program can be found, without starting it.
extern char** environ;

namespace pl {

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::optional<std::filesystem::path>& folder) {
  ProgramRun run;
  if (argv.empty()) return run;
  // `args` points into the strings of `words`, which must stay unchanged until the spawn; the list
  // has to end in a null pointer.
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);

  int ends[2];
  if (::pipe(ends) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  // A tool that reads its input gets end of file at once instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string where = folder ? folder->string() : std::string();
  if (folder) posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  // End of file comes only when no write end is open, hence the close above. Draining before
  // waitpid matters: a child blocked on a full pipe would never exit.
  if (spawned == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
      if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
      else if (got == 0 || errno != EINTR) break;
    }
  }
  ::close(ends[0]);
  if (spawned != 0) return run;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  run.started = true;
  // A child ended by a signal keeps status -1, so Ok() is false although `started` is true.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

bool IsOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    // The last folder has no colon, so npos becomes the remaining size. For "/a:/b", end is 2 and
    // 3 characters go; then end is 2 again and the cut is capped at 2, leaving nothing.
    const std::size_t end = std::min(folders.find(':'), folders.size());
    const std::string folder(folders.substr(0, end));
    folders.remove_prefix(std::min(end + 1, folders.size()));
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string ProgramFailure(const ProgramRun& run, const std::string& name, const std::string& hint) {
  if (!run.started) return name + " is not installed (" + hint + ")";
  std::string output = run.output;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  // The end of a long report says what went wrong.
  if (output.size() > 2000) output = "..." + output.substr(output.size() - 2000);
  return name + " failed" + (output.empty() ? std::string() : ":\n" + output);
}

}  // namespace pl
