// What every output of `pocketline package` is made from, and the three builders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/packaging/game_identity.h"
#include "platform/sdl/sdl_text_engine.h"

namespace pl {

struct PackageJob {
  GameIdentity game;
  std::filesystem::path story;       // the story folder, checked
  std::filesystem::path executable;  // the pocketline that runs the game: the one running now
  FontFiles fonts;                   // the fonts the tarball carries
  std::filesystem::path icon;        // a kIconSize PNG made for the game
  std::filesystem::path work;        // a private folder for the trees being put together
  std::filesystem::path out;         // where the packages are written
};

// Each builder writes its package into job.out and returns its path, or none with the reason
// in `error`.
std::optional<std::filesystem::path> BuildTarball(const PackageJob& job, std::string& error);
std::optional<std::filesystem::path> BuildDebianPackage(const PackageJob& job, std::string& error);
std::optional<std::filesystem::path> BuildWebArchive(const PackageJob& job, std::string& error);

// What a format needs that this machine lacks ("dpkg-deb is not installed (...)"), or none.
std::optional<std::string> TarballMissing();
std::optional<std::string> DebianPackageMissing();
std::optional<std::string> WebArchiveMissing();

// The menu entry's texts, shared by the tarball and the Debian package.
std::string GameSummary();
// A desktop entry running `exec` (already quoted for the Exec key) with the icon `icon`.
std::string DesktopEntry(const GameIdentity& game, const std::string& exec, const std::string& icon);

}  // namespace pl
