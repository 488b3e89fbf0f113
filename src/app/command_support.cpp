// Option values and the opening of a story and its preferences, for every command.
#include "app/command_support.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "content/story_loader.h"
#include "platform/core/data_folder.h"
#include "platform/core/host.h"
#include "platform/core/log.h"


namespace pl {

// The lookup runs in the initializer of a static, on the first call only, so a packaging error is
// printed once. The pointer leads into that static and stays the same for later calls.
const PackagedGame* ThisGame() {
  static const std::optional<PackagedGame> game = [] {
    const std::optional<std::filesystem::path> self = RunningExecutable();
    if (!self) return std::optional<PackagedGame>();
    PackagedGameLookup found = FindPackagedGame(*self);
    if (!found.error.empty()) std::cerr << "pocketline: " << found.error << '\n';
    return std::move(found.game);
  }();
  return game ? &*game : nullptr;
}

std::filesystem::path DefaultStoryFolder() {
  // In the browser the story's path is fixed and ThisGame is not asked.
  if constexpr (host::kBrowser) return host::WebPaths::kStory;  // packaged with the page
  if (const PackagedGame* game = ThisGame()) return game->Story();
  return std::filesystem::path(POCKETLINE_SOURCE_DIR) / "content" / "demo";
}

std::optional<std::filesystem::path> DefaultDataFolder(const std::filesystem::path& content) {
  const PackagedGame* game = ThisGame();
  std::error_code ignored;
  // Compares the folders themselves and not their spelling, so a relative path or a link to the
  // game's story still finds the progress kept under its id. A folder that cannot be examined
  // counts as different, without an exception, and gets the default for its path.
  if (game && std::filesystem::equivalent(content, game->Story(), ignored)) return DataFolder::ForGame(game->id);
  return DataFolder::DefaultFor(content);
}

FontFiles GameFonts() {
  const PackagedGame* game = ThisGame();
  if (!game) return FontFiles::System();
  FontFiles own = FontFiles::In(game->Fonts().string());
  std::error_code ignored;
  // The regular font alone decides: when it is missing, the whole set comes from the system and
  // the two are not mixed.
  return std::filesystem::is_regular_file(own.regular, ignored) ? own : FontFiles::System();
}

std::optional<double> ParseSeconds(std::string_view value) {
  // Plain decimals only: strtod would also take "0x10" (16), "1e7" and "inf".
  const std::size_t point = value.find('.');
  // Without a point `point` is npos, and `whole` becomes the entire text.
  const std::string_view whole = value.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // An empty part passes `digits`, so the further tests are needed. "30", "2.5" and ".5" are
  // taken; "", ".", "5.", "-1" and "1.2.3" are not.
  const bool decimal = !value.empty() && digits(whole) && digits(fraction) &&
                       !(whole.empty() && fraction.empty()) &&
                       (point == std::string_view::npos || !fraction.empty());
  if (!decimal) return std::nullopt;
  // strtod needs a terminated string, which a view does not promise, hence the copy.
  const double seconds = std::strtod(std::string(value).c_str(), nullptr);
  // The limit itself is allowed: 86400 passes, 86400.5 does not. A run of digits too long for a
  // double becomes infinity and is refused here too.
  if (seconds > kMaxVirtualSeconds) return std::nullopt;
  return seconds;
}

std::unique_ptr<Story> LoadStoryFolder(const std::filesystem::path& content, std::ostream& err,
                                       std::string& error) {
  StoryLoadResult loaded = LoadStory(content);
  // Warnings are logged whether or not the story loads.
  for (const ContentIssue& warning : loaded.warnings) Log::Warning(content.string() + ": " + FormatIssue(warning));
  if (!loaded.story) {
    for (const ContentIssue& issue : loaded.errors) err << content.string() << ": " << FormatIssue(issue) << '\n';
    error = "the story in " + content.string() + " does not load";
  }
  // Null when the story did not load; `error` is set only in that case, so callers test the
  // pointer.
  return std::move(loaded.story);
}

std::unique_ptr<SqlitePreferencesStore> OpenStoryPreferences(const std::optional<std::filesystem::path>& data,
                                                             const std::filesystem::path& content,
                                                             std::string& error) {
  // An explicit folder wins; otherwise the story's path decides which one is prepared.
  const DataFolder::Result folder = DataFolder::Prepare(data ? data : DefaultDataFolder(content));
  if (!folder.folder) {
    error = folder.error;
    return nullptr;
  }
  // A game plays alone on its data folder: two would mix their progress in one slot.
  SqlitePreferencesStore::OpenOptions options;
  options.exclusive = true;
  SqlitePreferencesStore::OpenResult opened = DataFolder::OpenPreferences(*folder.folder, options);
  if (!opened.store) error = opened.error;
  return std::move(opened.store);
}

std::unique_ptr<PreferencesStore> OpenRunPreferences(const std::optional<std::filesystem::path>& data,
                                                     const std::filesystem::path& content,
                                                     std::string& error) {
  // Without `data` the default folder is not even looked up, so a headless run cannot touch the
  // player's own saves by omission.
  if (!data) return std::make_unique<MemoryPreferencesStore>();
  return OpenStoryPreferences(data, content, error);
}

std::string GameStoppedMessage(const std::string& failure, const PreferencesStore& store) {
  std::string message = "the game stopped: " + failure;
  // The cast gives null for a store in memory, and the message then ends after the failure, as
  // there is no file to move. The path is quoted so that the mv command still works when it
  // contains spaces.
  if (const auto* file = dynamic_cast<const SqlitePreferencesStore*>(&store)) {
    const std::string path = "\"" + file->File().string() + "\"";
    message += "; should it stop again at the next start, the saves in " + path +
               " may be damaged: move the file aside (for example: mv " + path + " \"" +
               file->File().string() + ".damaged\") and the game starts with a new one";
  }
  return message;
}

}  // namespace pl
