// Text filters over UTF-8 text, by Unicode code point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pl {

struct TextUtility {
  // The code point at the front of `text` (never empty) and how many bytes it took. A
  // malformed sequence (overlong, surrogate, above U+10FFFF, cut short) yields U+FFFD for
  // its first byte alone, so text is never lost.
  static std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text);
  // Exactly the Unicode white-space set: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
  // U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
  static bool IsWhitespace(char32_t character);
  // Whether every byte sequence of `text` is well-formed UTF-8.
  static bool IsValidUtf8(std::string_view text);
  static std::string RemoveWhitespaces(std::string_view text);
  // Keeps letters, decimal digits and white space.
  static std::string RemoveSpecialCharacters(std::string_view text);
  // The pieces of a text split at every line break, where "\r\n" is one break and a lone
  // "\r" or "\n" one each; empty pieces included.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // The same pieces appended to `pieces`, for a caller that splits many texts into one vector.
  static void SplitLines(std::string_view text, std::vector<std::string_view>& pieces);
  // The same without the empty pieces (blank lines, a break at the end), appended to `pieces`.
  static void SplitNonEmptyLines(std::string_view text, std::vector<std::string_view>& pieces);
  // A decimal integer with an optional sign and ASCII white space around it, within 32 bits
  // (a Relationship node's text); none for anything else.
  static std::optional<std::int32_t> ParseInteger(std::string_view text);
};

}  // namespace pl
