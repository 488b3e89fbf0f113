// The six languages and the one rule by which a per-language text is chosen.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

enum class Language { English, Russian, French, German, Portuguese, Spanish };

// Every language the game speaks, in the order of the enum. A seventh language is one row
// here, one member in each record with translations (see kTranslationFields) and its texts.
struct LanguageRow {
  Language language;
  std::string_view name;  // as the settings store keeps it and commands take it: "Russian"
  std::string_view key;   // its text's key in a story's JSON: "russian" ("english" for the
                          // time-skip texts; an English text's key is the record's own)
  std::string_view code;  // ISO 639-1, as a speech engine takes it: "ru"
};
inline constexpr std::array<LanguageRow, 6> kLanguageTable = {{
    {Language::English, "English", "english", "en"},
    {Language::Russian, "Russian", "russian", "ru"},
    {Language::French, "French", "french", "fr"},
    {Language::German, "German", "german", "de"},
    {Language::Portuguese, "Portuguese", "portuguese", "pt"},
    {Language::Spanish, "Spanish", "spanish", "es"},
}};

inline constexpr std::size_t kLanguageCount = kLanguageTable.size();
constexpr std::size_t IndexOf(Language language) { return static_cast<std::size_t>(language); }
constexpr const LanguageRow& RowOf(Language language) { return kLanguageTable[IndexOf(language)]; }

inline constexpr std::array<Language, kLanguageCount> kLanguages = [] {
  std::array<Language, kLanguageCount> languages{};
  for (std::size_t i = 0; i < kLanguageCount; ++i) languages[i] = kLanguageTable[i].language;
  return languages;
}();

// The rows after English: the languages a text is translated into.
inline constexpr std::array<LanguageRow, kLanguageCount - 1> kTranslations = [] {
  std::array<LanguageRow, kLanguageCount - 1> rows{};
  for (std::size_t i = 1; i < kLanguageCount; ++i) rows[i - 1] = kLanguageTable[i];
  return rows;
}();

// The members of a record that hold its translations, in the order of kTranslations; every
// record with translations names them so (its English member is its own: Text, Message, ...).
template <typename Record>
inline constexpr std::array<decltype(&Record::Russian), kLanguageCount - 1> kTranslationFields = {
    &Record::Russian, &Record::French, &Record::German, &Record::Portuguese, &Record::Spanish};

// The member of `record` for `language` as stored (its text, or a group of texts), without
// falling back; `english` is the record's English member.
template <typename Record, typename Field>
const Field& FieldOf(const Record& record, const Field& english, Language language) {
  return language == Language::English ? english
                                       : record.*kTranslationFields<Record>[IndexOf(language) - 1];
}
template <typename Record, typename Field>
Field& FieldOf(Record& record, Field& english, Language language) {
  return language == Language::English ? english
                                       : record.*kTranslationFields<Record>[IndexOf(language) - 1];
}

// "English", "Russian", ... : the names under which a language is stored.
constexpr std::string_view LanguageName(Language language) { return RowOf(language).name; }
std::optional<Language> LanguageFromName(std::string_view name);

// True for an empty text and one made only of white space (the Unicode white-space set).
bool IsBlank(std::string_view text);

// The text rule: the text in `language`, or the English one when that is blank. The view is
// of the text given, so it lives as long as the record it came from.
std::string_view ChooseTextView(std::string_view english, std::string_view translated);
std::string ChooseText(std::string_view english, std::string_view translated);

// Every "{0}" of `format` replaced by `value`.
std::string FormatWithValue(std::string format, std::string_view value);

// The rule for any record whose English text is its member Text.
template <typename Record>
std::string_view ChooseRecordTextView(Language language, const Record& record) {
  // In English there is nothing to fall back to, and the text need not be read for white space.
  if (language == Language::English) return record.Text;
  return ChooseTextView(record.Text, FieldOf(record, record.Text, language));
}
template <typename Record>
std::string ChooseRecordText(Language language, const Record& record) {
  return std::string(ChooseRecordTextView(language, record));
}

}  // namespace pl
