// TextUtility: the white-space set and the two filters over UTF-8 text.
#include "content/text_utility.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

// Pins down three text helpers by example: which code points count as white space, what the two
// removing filters keep, and where lines are split. The samples mix scripts, look-alike characters
// and broken UTF-8, since the filters work on bytes that may not decode.
TEST(TextUtility, WhitespaceIsExactlyTheUnicodeSet) {
  int count = 0;
  for (char32_t c = 0; c < 0x10000; ++c)
    if (TextUtility::IsWhitespace(c)) ++count;
  // The sum is 5 for 0x09 to 0x0D, 11 for 0x2000 to 0x200A and 9 single code points. The samples
  // below contain the ends of both ranges and all the single ones.
  EXPECT_EQ(count, 25);
  for (char32_t c : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F,
                     0x205F, 0x3000})
    EXPECT_TRUE(TextUtility::IsWhitespace(c)) << std::hex << static_cast<int>(c);
  // Look-alikes that are not white space.
  for (char32_t c : {0x08, 0x0E, 0x1F, 0x84, 0x180E, 0x200B, 0x2060, 0xFEFF})
    EXPECT_FALSE(TextUtility::IsWhitespace(c)) << std::hex << static_cast<int>(c);
}

TEST(TextUtility, RemoveWhitespacesDropsEveryKind) {
  EXPECT_EQ(TextUtility::RemoveWhitespaces("a b\tc\r\nd\u00A0e\u3000f\u2028g"), "abcdefg");
  EXPECT_EQ(TextUtility::RemoveWhitespaces("Привет, мир"), "Привет,мир");
  EXPECT_EQ(TextUtility::RemoveWhitespaces(" \u2009 "), "");
  // Bytes that are not UTF-8 are kept as they are.
  EXPECT_EQ(TextUtility::RemoveWhitespaces("a \xFF b"), "a\xFF" "b");
}

TEST(TextUtility, RemoveSpecialCharactersKeepsLettersDigitsAndSpaces) {
  // Spaces around a removed character stay: the dash between two words leaves two spaces, and four
  // symbols in a row leave four. Incomplete UTF-8 sequences are dropped, whereas RemoveWhitespaces
  // keeps a stray byte.
  const struct {
    const char* text;
    const char* kept;
  } kCases[] = {
      {"Hello, world! 123.", "Hello world 123"},
      {"Line one;\nline two?", "Line one\nline two"},
      {"Привет, мир! Ça va? Grüße — Ελλάδα", "Привет мир Ça va Grüße  Ελλάδα"},
      {"日本語です。カタカナ、한국어", "日本語ですカタカナ한국어"},
      {"¿Qué tal? «oui» ½ ™ © 😀", "Qué tal oui    "},
      {"١٢٣ digits ٤", "١٢٣ digits ٤"},
      {"tab\tno-break\u00A0ideographic\u3000", "tab\tnobreak\u00A0ideographic\u3000"},
      {"bad\xC3 byte\xE2\x82", "bad byte"},
  };
  for (const auto& c : kCases) EXPECT_EQ(TextUtility::RemoveSpecialCharacters(c.text), c.kept) << c.text;
}

TEST(TextUtility, SplitLinesTakesCrLfAsOneBreakAndKeepsEmptyPieces) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(TextUtility::SplitLines("a\r\nb\rc\nd"), (Pieces{"a", "b", "c", "d"}));
  // The three breaks give four pieces, and the one at the end still yields an empty piece after
  // it.
  EXPECT_EQ(TextUtility::SplitLines("a\n\r\nb\n"), (Pieces{"a", "", "b", ""}));
  // In this order the two characters are two breaks; just "\r\n" is joined into one.
  EXPECT_EQ(TextUtility::SplitLines("\n\r"), (Pieces{"", "", ""}));
  EXPECT_EQ(TextUtility::SplitLines(""), (Pieces{""}));
}

}  // namespace
}  // namespace pl
