// A game made by `pocketline package`: its identity, and where its story and fonts lie
// beside its executable. Both the unpacked tarball and the Debian package use one layout,
// PREFIX being the tarball's top folder or /usr:
//
//   PREFIX/games/ID                     the executable, named after the game's id
//   PREFIX/share/games/ID/game.json     {"id": ..., "name": ..., "version": ...}
//   PREFIX/share/games/ID/story/        the story folder
//   PREFIX/share/games/ID/fonts/        the fonts (the tarball; the package uses Debian's)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

struct PackagedGame {
  std::string id;       // the package name and the name of the player's data folder
  std::string name;     // shown to the player: the window title, the menu entry
  std::string version;
  std::filesystem::path folder;  // PREFIX/share/games/ID

  std::filesystem::path Story() const { return folder / "story"; }
  std::filesystem::path Fonts() const { return folder / "fonts"; }

  // game.json's text for this game (folder is not written: it is where the file lies).
  std::string ManifestText() const;

  // The folder of the game whose executable is `executable`, relative to a prefix
  // ("share/games/ID" for "games/ID").
  static std::filesystem::path FolderUnderPrefix(std::string_view id);

};

struct PackagedGameLookup {
  std::optional<PackagedGame> game;  // none: not a packaged game (a development build)
  std::string error;                 // a game.json that does not read, naming the file
};
// The game of the executable at `executable`: none when there is no game.json in the layout
// above, as for a development build in its build folder.
PackagedGameLookup FindPackagedGame(const std::filesystem::path& executable);

// The running executable's own path (links resolved), or none when the system hides it.
std::optional<std::filesystem::path> RunningExecutable();

}  // namespace pl
