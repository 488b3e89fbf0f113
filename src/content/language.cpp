// Language names and the text rule.
#include "content/language.h"

#include <array>

#include "content/text_utility.h"

namespace pl {
namespace {
constexpr std::array<std::string_view, 6> kNames = {"English", "Russian",    "French",
                                                    "German",  "Portuguese", "Spanish"};
}

std::string_view LanguageName(Language language) { return kNames[static_cast<int>(language)]; }

std::optional<Language> LanguageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Language>(i);
  return std::nullopt;
}

bool IsBlank(std::string_view text) {
  // Stops at the first character that is not white space; an invalid byte decodes to
  // U+FFFD, which is not.
  while (!text.empty()) {
    const auto [character, length] = TextUtility::DecodeUtf8(text);
    if (!TextUtility::IsWhitespace(character)) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string_view PickLanguageField(Language language, std::string_view english,
                                   std::string_view russian, std::string_view french,
                                   std::string_view german, std::string_view portuguese,
                                   std::string_view spanish) {
  switch (language) {
    case Language::Russian: return russian;
    case Language::French: return french;
    case Language::German: return german;
    case Language::Portuguese: return portuguese;
    case Language::Spanish: return spanish;
    case Language::English: break;
  }
  return english;
}

std::string ChooseText(Language language, std::string_view english, std::string_view russian,
                       std::string_view french, std::string_view german,
                       std::string_view portuguese, std::string_view spanish) {
  std::string_view picked =
      PickLanguageField(language, english, russian, french, german, portuguese, spanish);
  return std::string(IsBlank(picked) ? english : picked);
}

std::string FormatWithValue(std::string format, std::string_view value) {
  constexpr std::string_view kPlaceholder = "{0}";
  for (std::size_t at = format.find(kPlaceholder); at != std::string::npos;
       at = format.find(kPlaceholder, at + value.size()))
    format.replace(at, kPlaceholder.size(), value);
  return format;
}

}  // namespace pl
