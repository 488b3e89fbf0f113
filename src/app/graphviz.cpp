// Drawing with Graphviz: the dot text goes through a private temporary folder, and `dot` is
// started with posix_spawnp and a fixed argument list, so no story name reaches a shell.
#include "app/graphviz.h"
#include "platform/core/text_file.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Writes the dot text into a fresh temporary folder, runs dot on it as a child process, waits for
// it and reads back the SVG. The child gets this process's environment. If the folder cannot be
// made, or dot does not start or does not exit with 0, the result is empty and the error text is
// set.
extern char** environ;

namespace pl {

std::optional<std::string> DrawSvg(const std::string& dot, std::string& error) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "pocketline-dot-XXXXXX").string();
  // Replaces the X's in place, so afterwards the pattern holds the real folder name.
  if (!::mkdtemp(pattern.data())) {
    error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
    return std::nullopt;
  }
  const fs::path folder = pattern;
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      // The error code overload keeps a failed removal from throwing out of a destructor.
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } cleanup{folder};
  const std::string input = (folder / "story.dot").string();
  const std::string output = (folder / "story.svg").string();
  std::ofstream(input, std::ios::binary) << dot;

  std::vector<std::string> words = {"dot", "-Tsvg", "-o", output, input};
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must stay unchanged until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "dot", nullptr, nullptr, argv.data(), environ);
  // The error number is the return value here, not errno.
  if (spawned != 0) {
    error = spawned == ENOENT ? "Graphviz's dot is not installed (the Debian package graphviz; "
                                "scripts/setup.sh installs it); write a .dot file instead"
                              : std::string("cannot run dot: ") + std::strerror(spawned);
    return std::nullopt;
  }
  int status = 0;
  // A signal can interrupt the wait, which is then started again.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "dot failed to draw the story";
    return std::nullopt;
  }
  return ReadTextFile(output).value_or("");
}

}  // namespace pl
