// Who a packaged game is: its name, its id and its version, and the names of the files made
// for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl {

struct GameIdentity {
  std::string name;     // "Lanterns over Wrenhaven": shown in the window title and the menu
  std::string id;       // "lanterns-over-wrenhaven": the package, executable and data folder name
  std::string version;  // "1.0"
};

// The version of a story whose story.json gives none.
inline constexpr std::string_view kDefaultGameVersion = "1.0";

// The id made from a name: lowercase ASCII letters and digits, every other run of characters
// one '-', none at either end; "story" when fewer than two characters are left.
std::string GameIdFrom(std::string_view name);

// Why `id` cannot name a game (a Debian package name of lowercase letters, digits, '.', '+'
// and '-', starting with a letter or digit, 2 to 64 characters), or none.
std::optional<std::string> GameIdProblem(std::string_view id);

// Why `name` cannot name a game (empty, more than 100 bytes, or a control character such as a
// line break), or none.
std::optional<std::string> GameNameProblem(std::string_view name);

// The name as it stands in file names: ASCII letters, digits, '.', '_' and '-' kept, every
// other run of characters one '-'; the id when nothing is left.
std::string FileNameOf(const GameIdentity& game);

// NAME-VERSION-linux-x86_64 (the tarball's top folder), game-id_VERSION_amd64.deb and
// NAME-VERSION-web.zip.
std::string TarballFolderName(const GameIdentity& game);
std::string DebianPackageName(const GameIdentity& game);
std::string WebArchiveName(const GameIdentity& game);

}  // namespace pl
