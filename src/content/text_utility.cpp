// Text filters over UTF-8 text, with a compact letter table.
//
// Letters come from a range table rather than the C library's wide classification: that one
// depends on which locales the player's machine has installed, and an absent UTF-8 locale
// would make every non-ASCII letter a "special character". The table covers Latin (with
// Latin-1 and the extended blocks), IPA, Greek, Cyrillic, Armenian, Hebrew, Arabic,
// Devanagari, Thai, Georgian, Hangul, kana and the CJK ideographs; letters of scripts
// outside it count as special characters.
#include "content/text_utility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace pl {
namespace {

// Decodes UTF-8 one code point at a time and builds filtering, validation, whitespace and line
// splitting on that, plus a strict integer parser. Both removal methods run through Filter, which
// asks a predicate about each decoded code point and copies the original bytes of those it keeps.
// The predicates consult the sorted range tables by binary search. Line splitting and integer
// parsing work on bytes directly, since the characters they look for are ASCII. Nothing here holds
// state between calls, so the methods can be called in any order.
struct Range {
  char32_t first, last;
};

// InTable's binary search needs these ranges ascending and disjoint, so a new range must go in at
// its sorted place, not at the end. Both bounds are inclusive; a single letter has equal bounds.
constexpr Range kLetters[] = {
    {0x0041, 0x005A},   {0x0061, 0x007A},   {0x00AA, 0x00AA},   {0x00B5, 0x00B5},
    {0x00BA, 0x00BA},   {0x00C0, 0x00D6},   {0x00D8, 0x00F6},   {0x00F8, 0x02C1},
    {0x02C6, 0x02D1},   {0x02E0, 0x02E4},   {0x02EC, 0x02EC},   {0x02EE, 0x02EE},
    {0x0370, 0x0374},   {0x0376, 0x0377},   {0x037A, 0x037D},   {0x037F, 0x037F},
    {0x0386, 0x0386},   {0x0388, 0x038A},   {0x038C, 0x038C},   {0x038E, 0x03A1},
    {0x03A3, 0x03F5},   {0x03F7, 0x0481},   {0x048A, 0x052F},   {0x0531, 0x0556},
    {0x0559, 0x0559},   {0x0560, 0x0588},   {0x05D0, 0x05EA},   {0x05EF, 0x05F2},
    {0x0620, 0x064A},   {0x066E, 0x066F},   {0x0671, 0x06D3},   {0x06D5, 0x06D5},
    {0x06E5, 0x06E6},   {0x06EE, 0x06EF},   {0x06FA, 0x06FC},   {0x06FF, 0x06FF},
    {0x0904, 0x0939},   {0x093D, 0x093D},   {0x0950, 0x0950},   {0x0958, 0x0961},
    {0x0971, 0x0980},   {0x0E01, 0x0E30},   {0x0E32, 0x0E33},   {0x0E40, 0x0E46},
    {0x10A0, 0x10C5},   {0x10C7, 0x10C7},   {0x10CD, 0x10CD},   {0x10D0, 0x10FA},
    {0x10FC, 0x10FF},   {0x1100, 0x11FF},   {0x1C80, 0x1C88},   {0x1D00, 0x1DBF},
    {0x1E00, 0x1F15},   {0x1F18, 0x1F1D},   {0x1F20, 0x1F45},   {0x1F48, 0x1F4D},
    {0x1F50, 0x1F57},   {0x1F59, 0x1F59},   {0x1F5B, 0x1F5B},   {0x1F5D, 0x1F5D},
    {0x1F5F, 0x1F7D},   {0x1F80, 0x1FB4},   {0x1FB6, 0x1FBC},   {0x1FBE, 0x1FBE},
    {0x1FC2, 0x1FC4},   {0x1FC6, 0x1FCC},   {0x1FD0, 0x1FD3},   {0x1FD6, 0x1FDB},
    {0x1FE0, 0x1FEC},   {0x1FF2, 0x1FF4},   {0x1FF6, 0x1FFC},   {0x2071, 0x2071},
    {0x207F, 0x207F},   {0x2090, 0x209C},   {0x2102, 0x2102},   {0x2107, 0x2107},
    {0x210A, 0x2113},   {0x2115, 0x2115},   {0x2119, 0x211D},   {0x2124, 0x2124},
    {0x2126, 0x2126},   {0x2128, 0x2128},   {0x212A, 0x212D},   {0x212F, 0x2139},
    {0x213C, 0x213F},   {0x2145, 0x2149},   {0x214E, 0x214E},   {0x2183, 0x2184},
    {0x2C00, 0x2CE4},   {0x2CEB, 0x2CEE},   {0x2CF2, 0x2CF3},   {0x2D00, 0x2D25},
    {0x2D27, 0x2D27},   {0x2D2D, 0x2D2D},   {0x2D30, 0x2D67},   {0x2D6F, 0x2D6F},
    {0x3005, 0x3006},   {0x3031, 0x3035},   {0x303B, 0x303C},   {0x3041, 0x3096},
    {0x309D, 0x309F},   {0x30A1, 0x30FA},   {0x30FC, 0x30FF},   {0x3105, 0x312F},
    {0x3131, 0x318E},   {0x31A0, 0x31BF},   {0x31F0, 0x31FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA48C},   {0xA4D0, 0xA4FD},   {0xA640, 0xA66E},
    {0xA67F, 0xA69D},   {0xA6A0, 0xA6E5},   {0xA717, 0xA71F},   {0xA722, 0xA788},
    {0xA78B, 0xA7CA},   {0xA7F2, 0xA801},   {0xAB30, 0xAB5A},   {0xAB5C, 0xAB69},
    {0xAC00, 0xD7A3},   {0xF900, 0xFA6D},   {0xFA70, 0xFAD9},   {0xFB00, 0xFB06},
    {0xFB13, 0xFB17},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},
    {0xFB50, 0xFBB1},   {0xFE70, 0xFE74},   {0xFE76, 0xFEFC},   {0xFF21, 0xFF3A},
    {0xFF41, 0xFF5A},   {0xFF66, 0xFFBE},   {0xFFC2, 0xFFC7},   {0xFFCA, 0xFFCF},
    {0xFFD2, 0xFFD7},   {0xFFDA, 0xFFDC},   {0x20000, 0x2A6DF}, {0x2A700, 0x2B739},
    {0x2B740, 0x2B81D}, {0x2B820, 0x2CEA1}, {0x2CEB0, 0x2EBE0}, {0x2F800, 0x2FA1D},
    {0x30000, 0x3134A},
};

// Decimal digits (Unicode Nd) of the scripts above and their neighbours.
constexpr Range kDigits[] = {
    {0x0030, 0x0039}, {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x07C0, 0x07C9}, {0x0966, 0x096F},
    {0x09E6, 0x09EF}, {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF}, {0x0B66, 0x0B6F}, {0x0BE6, 0x0BEF},
    {0x0C66, 0x0C6F}, {0x0CE6, 0x0CEF}, {0x0D66, 0x0D6F}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9},
    {0x0F20, 0x0F29}, {0x1040, 0x1049}, {0xFF10, 0xFF19},
};

template <std::size_t N>
bool InTable(const Range (&table)[N], char32_t c) {
  // Finds the first range starting beyond `c`, so the one before it is the only range that can
  // hold `c`. For U+00D7 that is 0x00C0 to 0x00D6, which ends too early, so the answer is false.
  const auto* it = std::upper_bound(std::begin(table), std::end(table), c,
                                    [](char32_t value, const Range& r) { return value < r.first; });
  // A `c` below the first range has no predecessor; this test must come before std::prev.
  return it != std::begin(table) && c <= std::prev(it)->last;
}

bool IsLetterOrDigit(char32_t c) { return InTable(kLetters, c) || InTable(kDigits, c); }

// In neither table and not white space, so RemoveSpecialCharacters drops malformed bytes while
// RemoveWhitespaces keeps them.
constexpr char32_t kInvalid = 0xFFFD;

template <typename Keep>
std::string Filter(std::string_view text, Keep keep) {
  std::string result;
  // The output is a subset of the input's bytes, so this one allocation suffices.
  result.reserve(text.size());
  while (!text.empty()) {
    const auto [c, length] = TextUtility::DecodeUtf8(text);
    // Copies the source bytes rather than re-encoding `c`, so a malformed byte that is kept stays
    // itself instead of becoming a three-byte U+FFFD.
    if (keep(c)) result.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  return result;
}

}  // namespace

std::pair<char32_t, std::size_t> TextUtility::DecodeUtf8(std::string_view text) {
  // Plain char may be signed, which would turn bytes from 0x80 up into negative values and break
  // the comparisons and shifts below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  // The smallest code point that needs this length; anything below it is an overlong form.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte without a lead (0x80 to 0xBF), or 0xF8 and above, which starts no
    // sequence.
    return {kInvalid, 1};
  }
  // Must precede the loop, which would otherwise read past the end of the view.
  if (text.size() < length) return {kInvalid, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kInvalid, 1};
    // Each continuation byte adds six bits: for C3 A9, 0x03 shifted is 0xC0, and 0x29 makes it
    // U+00E9.
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80; ED A0 80 to the surrogate 0xD800; F4 90 80 80 to 0x110000. All
  // three are refused.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kInvalid, 1};
  return {c, length};
}

bool TextUtility::IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const auto [c, length] = DecodeUtf8(text);
    // A U+FFFD written in the text takes three bytes; a malformed sequence yields it for one.
    if (c == kInvalid && length == 1) return false;
    text.remove_prefix(length);
  }
  return true;
}

// U+200B (zero width space) is outside the set: RemoveWhitespaces keeps it, and
// RemoveSpecialCharacters drops it as no letter either.
bool TextUtility::IsWhitespace(char32_t c) {
  return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string TextUtility::RemoveWhitespaces(std::string_view text) {
  return Filter(text, [](char32_t c) { return !IsWhitespace(c); });
}

std::string TextUtility::RemoveSpecialCharacters(std::string_view text) {
  return Filter(text, [](char32_t c) { return IsLetterOrDigit(c) || IsWhitespace(c); });
}

// The pieces are views into `text`, so its storage must outlive them.
std::vector<std::string_view> TextUtility::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  SplitLines(text, lines);
  return lines;
}

namespace {

// With `keepEmpty`, n breaks give n + 1 pieces, and an empty text gives one empty piece. `pieces`
// is appended to, never cleared.
void Split(std::string_view text, std::vector<std::string_view>& pieces, bool keepEmpty) {
  const auto add = [&](std::string_view piece) {
    if (keepEmpty || !piece.empty()) pieces.push_back(piece);
  };
  // Nearly every text breaks at "\n" alone; searching for one character goes a word at a time.
  const bool hasReturns = text.find('\r') != std::string_view::npos;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = hasReturns ? text.find_first_of("\r\n", start) : text.find('\n', start);
    if (end == std::string_view::npos) break;
    add(text.substr(start, end - start));
    // Steps over "\r\n" as a whole, or it would yield an extra empty piece. "a\r\n\nb" gives "a",
    // "" and "b". compare clamps its count, so a "\r" as the last byte is fine.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  // The rest after the last break; `start` may equal the size here, which substr accepts and
  // answers with an empty view.
  add(text.substr(start));
}

}  // namespace

void TextUtility::SplitLines(std::string_view text, std::vector<std::string_view>& pieces) {
  Split(text, pieces, true);
}

// "a\n\nb\n" adds just "a" and "b"; a text of nothing but breaks adds nothing.
void TextUtility::SplitNonEmptyLines(std::string_view text, std::vector<std::string_view>& pieces) {
  Split(text, pieces, false);
}

std::optional<std::int32_t> TextUtility::ParseInteger(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus; one plus is allowed, and no sign after it.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would lose its plus and be read as -5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in "12a" or "1.5"; `error` covers a missing
  // number and values out of range, such as 2147483648. Chat then logs a warning and leaves the
  // score alone.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace pl
