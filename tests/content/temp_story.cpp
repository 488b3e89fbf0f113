// Temporary story folders for loader and checker tests.
#include "content/temp_story.h"

#include <fstream>

namespace pl::testing {

namespace fs = std::filesystem;

// Builds story folders on disk for tests, either from JSON held in memory or from a fixture. The
// story lives in a subfolder of the temporary folder, which leaves room beside it for files
// outside the story. root_ is computed from folder_, so folder_ must stay declared first.
// FixtureCopy keeps each parsed file in memory, and edits reach the disk when Save is called.
TempStory::TempStory() : root_(folder_ / "story") { fs::create_directories(root_); }

void TempStory::Write(const std::string& relative, const std::string& text) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  // Binary mode keeps line breaks as they are on every platform. The unnamed stream closes at the
  // end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

void TempStory::WriteJson(const std::string& relative, const Json& json) const {
  Write(relative, json.dump(2));
}

fs::path TempStory::WriteOutside(const std::string& name, const std::string& text) const {
  // No folders are made here, so name should be a plain file name.
  const fs::path path = folder_ / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void TempStory::WriteImage(const std::string& relative) const {
  // A 1x1 PNG.
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
      0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78,
      0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xC9, 0xFE, 0x92,
      0xEF, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is passed explicitly because the bytes contain zeros, which would end a C string
  // early.
  Write(relative, std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
}

StoryJson SmallStory() {
  StoryJson json;
  json.story = Json::parse(R"({
    "format": 1,
    "title": "Small",
    "actors": [{"asset": "mia", "id": "actor.mia", "name": "Mia", "avatar": "images/a.png",
                "default": true, "entryDialogue": "main"}],
    "photos": [{"asset": "beach", "id": "photo.beach", "image": "images/a.png"}]
  })");
  json.graph = Json::parse(R"({
    "fileName": "main",
    "dialogues": [
      {"name": "hello", "type": "MultipleChoice", "start": true, "text": "Hi",
       "choices": [{"text": "Hello", "next": "bye"}]},
      {"name": "bye", "type": "SingleChoice", "text": "Bye", "choices": [{"text": "Next"}]}
    ]
  })");
  json.ui = Json::parse(R"({"labels": {}})");
  return json;
}

void WriteStory(const TempStory& folder, const StoryJson& json) {
  folder.WriteJson("story.json", json.story);
  folder.WriteJson("graphs/main.json", json.graph);
  folder.WriteJson("ui.json", json.ui);
  // Both the avatar and the photo of SmallStory point to this one image.
  folder.WriteImage("images/a.png");
}

FixtureCopy::FixtureCopy(const std::string& fixture) {
  // The target folder already exists, so the fixture's contents land directly in it. A missing
  // fixture throws.
  fs::copy(fs::path(POCKETLINE_FIXTURES) / fixture, folder_.Root(), fs::copy_options::recursive);
}

Json& FixtureCopy::Edit(const std::string& relative) {
  // Asking again returns the same object, so edits add up. References into a std::map also stay
  // valid when other files are loaded later.
  auto it = files_.find(relative);
  if (it == files_.end()) {
    std::ifstream stream(folder_.Root() / relative);
    it = files_.emplace(relative, Json::parse(stream)).first;
  }
  return it->second;
}

void FixtureCopy::Save() const {
  for (const auto& [relative, json] : files_) folder_.WriteJson(relative, json);
}

}  // namespace pl::testing
