// Option values and the opening of a story and its preferences, for every command.
#include "app/command_support.h"

#include <algorithm>
#include <cstdlib>

#include "content/story_loader.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"

#include <cctype>

namespace pl {

std::filesystem::path DefaultStoryFolder() {
  return std::filesystem::path(POCKETLINE_SOURCE_DIR) / "content" / "demo";
}

std::optional<Language> ReadLanguageOption(const std::string& value, std::string& error) {
  // On the command line "german" is as good as "German"; the settings store keeps the
  // capitalised name.
  std::string name = value;
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(name[i]))
                                       : std::tolower(static_cast<unsigned char>(name[i])));
  const std::optional<Language> language = LanguageFromName(name);
  if (!language)
    error = "--language takes English, Russian, French, German, Portuguese or Spanish, not '" + value + "'";
  return language;
}

std::optional<PickPolicy> ReadPickOption(const std::string& value, std::string& error) {
  const std::optional<PickPolicy> pick = ParsePickPolicy(value);
  if (!pick) error = "--pick takes first, second, last or random, not '" + value + "'";
  return pick;
}

std::optional<std::uint32_t> ReadSeedOption(const std::string& value, std::string& error) {
  const std::optional<std::uint32_t> seed = ParseWholeNumber<std::uint32_t>(value);
  if (!seed) error = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
  return seed;
}

std::optional<double> ReadSecondsOption(const std::string& option, const std::string& value,
                                        std::string& error) {
  // Plain decimals only: strtod would also take "0x10" (16), "1e7" and "inf".
  const std::size_t point = value.find('.');
  const std::string_view whole = std::string_view(value).substr(0, point);
  const std::string_view fraction =
      point == std::string::npos ? std::string_view() : std::string_view(value).substr(point + 1);
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool decimal = !value.empty() && digits(whole) && digits(fraction) &&
                       !(whole.empty() && fraction.empty()) &&
                       (point == std::string::npos || !fraction.empty());
  const double seconds = decimal ? std::strtod(value.c_str(), nullptr) : -1;
  if (!decimal || seconds > kMaxVirtualSeconds) {
    error = option + " takes a number of seconds from 0 to " +
            std::to_string(static_cast<int>(kMaxVirtualSeconds)) + " (such as 30 or 2.5), not '" +
            value + "'";
    return std::nullopt;
  }
  return seconds;
}

std::unique_ptr<Story> LoadStoryFolder(const std::filesystem::path& content, std::ostream& err,
                                       std::string& error) {
  StoryLoadResult loaded = LoadStory(content);
  for (const ContentIssue& warning : loaded.warnings) Log::Warning(content.string() + ": " + FormatIssue(warning));
  if (!loaded.story) {
    for (const ContentIssue& issue : loaded.errors) err << content.string() << ": " << FormatIssue(issue) << '\n';
    error = "the story in " + content.string() + " does not load";
  }
  return std::move(loaded.story);
}

std::unique_ptr<SqlitePreferencesStore> OpenStoryPreferences(const std::optional<std::filesystem::path>& data,
                                                             const std::filesystem::path& content,
                                                             std::string& error) {
  const DataFolder::Result folder = DataFolder::Prepare(data, content);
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

}  // namespace pl
