// ScratchFolder: mkdtemp, and remove_all at the end.
#include "app/scratch_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pl {

// Ties a temporary folder to an object: mkdtemp replaces the X's in place, so the string then
// holds the very path that the destructor removes.
std::unique_ptr<ScratchFolder> ScratchFolder::Make(const std::filesystem::path& parent, const std::string& prefix,
                                                   std::string& error) {
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder in " + parent.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace pl
