// Language names and the text rule.
#include "content/language.h"

#include "content/text_utility.h"

namespace pl {

std::optional<Language> LanguageFromName(std::string_view name) {
  for (const LanguageRow& row : kLanguageTable)
    if (row.name == name) return row.language;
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

std::string_view ChooseTextView(std::string_view english, std::string_view translated) {
  return IsBlank(translated) ? english : translated;
}

std::string ChooseText(std::string_view english, std::string_view translated) {
  return std::string(ChooseTextView(english, translated));
}

std::string FormatWithValue(std::string format, std::string_view value) {
  constexpr std::string_view kPlaceholder = "{0}";
  for (std::size_t at = format.find(kPlaceholder); at != std::string::npos;
       at = format.find(kPlaceholder, at + value.size()))
    format.replace(at, kPlaceholder.size(), value);
  return format;
}

}  // namespace pl
