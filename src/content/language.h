// The six languages and the one rule by which a per-language text is chosen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pl {

enum class Language { English, Russian, French, German, Portuguese, Spanish };
inline constexpr std::array<Language, 6> kLanguages = {Language::English, Language::Russian,
                                                       Language::French,  Language::German,
                                                       Language::Portuguese, Language::Spanish};

// "English", "Russian", ... : the names under which a language is stored.
std::string_view LanguageName(Language language);
std::optional<Language> LanguageFromName(std::string_view name);

// True for an empty text and one made only of white space (the Unicode white-space set).
bool IsBlank(std::string_view text);

// The field of `language` as stored, without falling back (live stream option labels).
std::string_view PickLanguageField(Language language, std::string_view english,
                                   std::string_view russian, std::string_view french,
                                   std::string_view german, std::string_view portuguese,
                                   std::string_view spanish);

// The text rule: the field of `language`, or the English one when that field is blank.
std::string ChooseText(Language language, std::string_view english, std::string_view russian,
                       std::string_view french, std::string_view german,
                       std::string_view portuguese, std::string_view spanish);

// Every "{0}" of `format` replaced by `value`.
std::string FormatWithValue(std::string format, std::string_view value);

// The rule for any record with the fields Text, Russian, French, German, Portuguese, Spanish.
template <typename Record>
std::string ChooseRecordText(Language language, const Record& record) {
  return ChooseText(language, record.Text, record.Russian, record.French, record.German,
                    record.Portuguese, record.Spanish);
}

}  // namespace pl
