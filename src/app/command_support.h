// What the commands share: the default story, whole numbers, and opening a story folder and its
// preferences with the errors a user can act on (options: app/command_options.h).
#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "content/story.h"
#include "platform/core/packaged_game.h"
#include "platform/core/sqlite_preferences_store.h"
#include "platform/sdl/sdl_text_engine.h"

namespace pl {

// The game this executable was packaged as (see PackagedGame), or none for a development
// build. Looked up once; a broken game.json is reported on standard error and reads as none.
const PackagedGame* ThisGame();

// The story every command opens unless told otherwise: a packaged game's own, else the demo
// story of this source tree.
std::filesystem::path DefaultStoryFolder();

// Where the progress of the story in `content` is kept unless --data says otherwise: a
// packaged game's own story under its id, every other under the pocketline folder.
std::optional<std::filesystem::path> DefaultDataFolder(const std::filesystem::path& content);

// The fonts the phone draws with: a packaged game's own when it carries them, else Debian's.
FontFiles GameFonts();

// The frame of the virtual clock in headless play: sixty a second, as in the window.
inline constexpr double kHeadlessFrameStep = 1.0 / 60.0;

// The whole text as a decimal number of that type, or nothing.
template <typename Number>
std::optional<Number> ParseWholeNumber(std::string_view text) {
  Number value{};
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The longest headless run an option asks for: a day of virtual play, about ten seconds of
// work, where a larger number would keep the machine busy for minutes.
inline constexpr double kMaxVirtualSeconds = 86400;
// A plain decimal number of seconds from 0 to kMaxVirtualSeconds, or nothing.
std::optional<double> ParseSeconds(std::string_view text);

// Loads a story folder. Its warnings go to the log; when it does not load, each error is
// written to `err` as "FOLDER: FILE: PLACE: message" and `error` says so.
std::unique_ptr<Story> LoadStoryFolder(const std::filesystem::path& content, std::ostream& err,
                                       std::string& error);

// Opens the preferences of the story in `content`, in `data` or the player's data folder.
std::unique_ptr<SqlitePreferencesStore> OpenStoryPreferences(const std::optional<std::filesystem::path>& data,
                                                             const std::filesystem::path& content,
                                                             std::string& error);

// The preferences of a headless run: a fresh game in memory without `data` (nothing is written
// to disk), else those kept in `data`, which a later run resumes from.
std::unique_ptr<PreferencesStore> OpenRunPreferences(const std::optional<std::filesystem::path>& data,
                                                     const std::filesystem::path& content,
                                                     std::string& error);

// What a player reads when a routine failed and the game stopped (FrameLoop::Failure): the
// failure, and when progress lives in a file, how to start afresh should the file be the cause.
std::string GameStoppedMessage(const std::string& failure, const PreferencesStore& store);

}  // namespace pl
