// A private folder for a command's work files (mkdtemp: made 0700 under a fresh name),
// removed with everything in it when the ScratchFolder goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace pl {

class ScratchFolder {
 public:
  // A new folder "PREFIX-XXXXXX" in `parent`; none, with the reason in `error`, when it
  // cannot be made.
  static std::unique_ptr<ScratchFolder> Make(const std::filesystem::path& parent, const std::string& prefix,
                                             std::string& error);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace pl
