// Where the player's saves and settings for a story live on this computer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/sqlite_preferences_store.h"

namespace pl {

class DataFolder {
 public:
  // The story's name for its data folder: the content folder's last path component, with
  // every character other than ASCII letters, digits, '-', '_' and '.' replaced by '_' (and a
  // leading dot too, so that the folder is never hidden); "story" when nothing is left.
  static std::string StoryName(const std::filesystem::path& contentFolder);

  // $XDG_DATA_HOME/pocketline/<story>, else $HOME/.local/share/pocketline/<story>; none when
  // neither variable holds an absolute folder. In a browser, the page's saves folder.
  static std::optional<std::filesystem::path> DefaultFor(const std::filesystem::path& contentFolder);
  // A packaged game's: $XDG_DATA_HOME/<id>, else $HOME/.local/share/<id>; none as above.
  static std::optional<std::filesystem::path> ForGame(std::string_view gameId);

  struct Result {
    std::optional<std::filesystem::path> folder;
    std::string error;  // why there is no folder, naming it
  };
  // The folder (given with --data, or a default), made when missing; none is the error that
  // neither XDG_DATA_HOME nor HOME names a folder.
  static Result Prepare(const std::optional<std::filesystem::path>& folder);
  // The given folder (--data), or else the story's default one.
  static Result Prepare(const std::optional<std::filesystem::path>& given,
                        const std::filesystem::path& contentFolder) {
    return Prepare(given ? given : DefaultFor(contentFolder));
  }

  // The preferences store file inside a data folder.
  static std::filesystem::path PreferencesFile(const std::filesystem::path& folder) {
    return folder / "preferences.sqlite3";
  }
  static SqlitePreferencesStore::OpenResult OpenPreferences(
      const std::filesystem::path& folder, const SqlitePreferencesStore::OpenOptions& options = {}) {
    return SqlitePreferencesStore::Open(PreferencesFile(folder), options);
  }
};

}  // namespace pl
