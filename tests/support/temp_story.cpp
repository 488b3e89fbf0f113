// Temporary story folders for tests that need a story on disk.
#include "support/temp_story.h"

#include <fstream>

#include "support/tiny_media.h"

namespace pl::testing {

namespace fs = std::filesystem;

// The story root is a subfolder of the temporary folder, which leaves room beside it for
// WriteOutside; both go when folder_ is destroyed.
TempStory::TempStory() : root_(folder_ / "story") { fs::create_directories(root_); }

void TempStory::Write(const std::string& relative, const std::string& text) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the file can be read as soon as
  // Write returns. Binary mode keeps the PNG bytes from WriteImage unchanged.
  std::ofstream(path, std::ios::binary) << text;
}

void TempStory::WriteJson(const std::string& relative, const Json& json) const {
  Write(relative, json.dump(2));
}

fs::path TempStory::WriteOutside(const std::string& name, const std::string& text) const {
  const fs::path path = folder_ / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void TempStory::WriteImage(const std::string& relative) const { Write(relative, TinyPng()); }

FixtureCopy::FixtureCopy(const std::string& fixture) {
  fs::copy(fs::path(POCKETLINE_FIXTURES) / fixture, folder_.Root(), fs::copy_options::recursive);
}

Json& FixtureCopy::Edit(const std::string& relative) {
  auto it = files_.find(relative);
  if (it == files_.end()) {
    std::ifstream stream(folder_.Root() / relative);
    // Map entries stay put as others are added, so a test may hold references to several files at
    // once. Edits reach the disk only with Save.
    it = files_.emplace(relative, Json::parse(stream)).first;
  }
  return it->second;
}

void FixtureCopy::Save() const {
  for (const auto& [relative, json] : files_) folder_.WriteJson(relative, json);
}

}  // namespace pl::testing
