// The player's data folder: named after the story, under the XDG data home.
#include "platform/core/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/host.h"

namespace pl {
namespace {

// The rest of the file turns a content folder or a game id into a path under the player's data
// home, and Prepare then makes that folder on disk. This helper gives StoryName its raw name:
// normalising "content/demo/" leaves an empty filename, so the parent's "demo" is used, while "/"
// still gives an empty string.
std::string LastComponent(const std::filesystem::path& folder) {
  std::filesystem::path normal = folder.lexically_normal();
  if (normal.filename().empty()) normal = normal.parent_path();  // "content/demo/"
  return normal.filename().string();
}

// An unset variable, an empty one and a relative path all give none, so DataHome moves on to HOME
// in each case.
std::optional<std::filesystem::path> AbsoluteFolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path folder(value);
  // Relative values are invalid by the XDG rules and would depend on the working folder.
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

// The XDG data home: $XDG_DATA_HOME, else $HOME/.local/share.
std::optional<std::filesystem::path> DataHome() {
  if (std::optional<std::filesystem::path> base = AbsoluteFolderFrom("XDG_DATA_HOME")) return base;
  const auto home = AbsoluteFolderFrom("HOME");
  if (!home) return std::nullopt;
  return *home / ".local" / "share";
}

}  // namespace

std::string DataFolder::StoryName(const std::filesystem::path& contentFolder) {
  std::string name = LastComponent(contentFolder);
  // These names say nothing about the story, so the path is resolved against the working folder:
  // "." run inside /games/demo becomes "demo". A failure here leaves the name empty, and it ends
  // as "story".
  if (name.empty() || name == "." || name == "..") {
    std::error_code ignored;
    name = LastComponent(std::filesystem::absolute(contentFolder, ignored));
  }
  // Works byte by byte, so a two-byte UTF-8 letter becomes "__".
  for (char& c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    if (!safe) c = '_';
  }
  if (!name.empty() && name.front() == '.') name.front() = '_';
  // A name with only underscores left, such as one written wholly in non-ASCII letters, counts as
  // empty.
  if (name.empty() || name.find_first_not_of('_') == std::string::npos) return "story";
  return name;
}

std::optional<std::filesystem::path> DataFolder::DefaultFor(
    const std::filesystem::path& contentFolder) {
  // A page plays one story, and keeps its saves where the browser keeps them.
  if constexpr (host::kBrowser) return host::WebPaths::kSaves;
  const std::optional<std::filesystem::path> base = DataHome();
  if (!base) return std::nullopt;
  return *base / "pocketline" / StoryName(contentFolder);
}

std::optional<std::filesystem::path> DataFolder::ForGame(std::string_view gameId) {
  const std::optional<std::filesystem::path> base = DataHome();
  if (!base) return std::nullopt;
  // The id is joined as given, without StoryName's replacements.
  return *base / std::string(gameId);
}

DataFolder::Result DataFolder::Prepare(const std::optional<std::filesystem::path>& folder) {
  if (!folder)
    return {std::nullopt,
            "no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder; "
            "give one with --data DIR"};
  std::error_code error;
  // Makes missing parents too, and a folder that already exists is no error; failures arrive in
  // `error` instead of being thrown.
  std::filesystem::create_directories(*folder, error);
  if (error || !std::filesystem::is_directory(*folder))
    return {std::nullopt, "cannot make the data folder \"" + folder->string() + "\": " +
                              (error ? error.message() : "it is not a folder")};
  return {folder, {}};
}

}  // namespace pl
