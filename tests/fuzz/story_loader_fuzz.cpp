// Fuzz target: the story loader and checker over a story folder made from the input. The
// input holds the folder's files one after another, each ended by a line "\x01"; the files
// are, in turn, story.json, ui.json, graphs/a.json, graphs/b.json and images/a.png.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "content/story_loader.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 5> kFiles = {"story.json", "ui.json", "graphs/a.json",
                                               "graphs/b.json", "images/a.png"};

// One folder for the whole run, removed when the fuzzer exits.
const fs::path& Folder() {
  static const pl::testing::TempFolder folder;
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const char* file : kFiles) fs::remove(folder / file);
  fs::create_directories(folder / "graphs");
  fs::create_directories(folder / "images");
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const char* file : kFiles) {
    if (input.empty()) break;
    const std::size_t end = input.find("\n\x01\n");
    std::ofstream(folder / file, std::ios::binary) << input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 3);
  }
  const pl::StoryLoadResult loaded = pl::LoadStory(folder);
  // A story loads exactly when nothing is wrong with it.
  if (static_cast<bool>(loaded.story) != loaded.errors.empty()) __builtin_trap();
  return 0;
}
