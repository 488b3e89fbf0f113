// Reading and writing a packaged game's game.json, and finding it beside the executable.
#include "platform/core/packaged_game.h"

#include <system_error>

#include "platform/core/json.h"
#include "platform/core/text_file.h"

namespace pl {

// Turns a game's identity into manifest text and, from an executable's path alone, finds and
// validates that manifest. FindPackagedGame takes the id from the executable's file name and lets
// FolderUnderPrefix build the folder to search. Its result has three shapes: both parts empty when
// no manifest exists, an error alone when one is unusable, a game alone on success.
std::string PackagedGame::ManifestText() const {
  const Json manifest = {{"id", id}, {"name", name}, {"version", version}};
  return manifest.dump(2) + "\n";
}

std::filesystem::path PackagedGame::FolderUnderPrefix(std::string_view id) {
  return std::filesystem::path("share") / "games" / std::string(id);
}

PackagedGameLookup FindPackagedGame(const std::filesystem::path& executable) {
  const std::string id = executable.filename().string();
  // Two steps up reach the prefix: /usr/games/demo gives /usr, so the folder becomes
  // /usr/share/games/demo.
  const std::filesystem::path prefix = executable.parent_path().parent_path();
  const std::filesystem::path folder = (prefix / PackagedGame::FolderUnderPrefix(id)).lexically_normal();
  const std::filesystem::path file = folder / "game.json";
  std::error_code ignored;
  if (id.empty() || !std::filesystem::is_regular_file(file, ignored)) return {};

  const auto fail = [&](const std::string& why) { return PackagedGameLookup{std::nullopt, file.string() + ": " + why}; };
  const std::optional<std::string> text = ReadTextFile(file);
  if (!text) return fail("cannot be read");
  // Malformed text yields a discarded value instead of an exception; that is no object either, so
  // the next check reports both cases.
  const Json manifest = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!manifest.is_object()) return fail("is not a JSON object");
  PackagedGame game;
  game.folder = folder;
  for (auto [key, target] : {std::pair{"id", &game.id}, {"name", &game.name}, {"version", &game.version}}) {
    const auto found = manifest.find(key);
    // The type test must precede get_ref, which throws on a value that is not a string.
    if (found == manifest.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
      return fail(std::string("/") + key + " must be a text that is not empty");
    *target = found->get<std::string>();
  }
  return {std::move(game), {}};
}

std::optional<std::filesystem::path> RunningExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return std::nullopt;
  return self;
}

}  // namespace pl
