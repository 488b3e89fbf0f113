// A story folder written by a test into a fresh temporary folder, removed afterwards: empty, for
// a StoryBuilder to write into or a test to fill file by file, or a copy of a fixture story.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/json.h"
#include "support/temp_folder.h"

namespace pl::testing {

class TempStory {
 public:
  TempStory();
  TempStory(const TempStory&) = delete;
  TempStory& operator=(const TempStory&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Writes a file (folders are made as needed).
  void Write(const std::string& relative, const std::string& text) const;
  void WriteJson(const std::string& relative, const Json& json) const;
  // Writes a file beside the story folder, outside it, and returns its path; removed with
  // the folder.
  std::filesystem::path WriteOutside(const std::string& name, const std::string& text) const;
  // Writes a tiny valid PNG.
  void WriteImage(const std::string& relative) const;

 private:
  TempFolder folder_;  // holds the story folder and the files beside it
  std::filesystem::path root_;
};

// A copy of a fixture story whose JSON files a test edits in place.
class FixtureCopy {
 public:
  explicit FixtureCopy(const std::string& fixture);
  const std::filesystem::path& Root() const { return folder_.Root(); }
  const TempStory& Folder() const { return folder_; }
  // The parsed file, read on first use; Save writes every file that was asked for.
  Json& Edit(const std::string& relative);
  void Save() const;

 private:
  TempStory folder_;
  std::map<std::string, Json> files_;
};

}  // namespace pl::testing
