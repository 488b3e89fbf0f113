// Keyword matching over asset descriptions and the colour words the descriptions may use.
#include "palette.h"

#include <cctype>
#include <utility>

namespace pl::art {

// Looks up words and colours in short asset descriptions. The text is lower-cased once when
// Keywords is built, so both matchers compare plain lower-case strings and every search word must
// itself be lower case. Any accepts a match where a word begins, while FindColor asks for a whole
// word and keeps the earliest one in the text.
Keywords::Keywords(std::string text) : text_(std::move(text)) {
  for (char& c : text_) c = char(std::tolower(static_cast<unsigned char>(c)));
}

bool Keywords::Any(std::initializer_list<std::string_view> words) const {
  for (std::string_view w : words) {
    const bool whole = !w.empty() && w[0] == '=';
    if (whole) w.remove_prefix(1);
    size_t pos = 0;
    while ((pos = text_.find(w, pos)) != std::string::npos) {
      const size_t end = pos + w.size();
      const bool startOk = pos == 0 || !std::isalpha(static_cast<unsigned char>(text_[pos - 1]));
      const bool endOk = !whole || end >= text_.size() || !std::isalpha(static_cast<unsigned char>(text_[end]));
      if (startOk && endOk) return true;
      // Step on by one character after a rejected hit: in "location cat" the "cat" inside
      // "location" fails the start test and the second one is still found.
      ++pos;
    }
  }
  return false;
}

uint64_t Keywords::Seed() const { return Hash(text_); }

bool FindColor(const std::string& text, Color& out) {
  static const std::pair<const char*, uint32_t> kColors[] = {
      {"red", 0xD9604C},    {"ginger", 0xE07A45}, {"auburn", 0xA8553A}, {"copper", 0xC86B3C},
      {"orange", 0xFFA45C}, {"blonde", 0xF2CF7E}, {"blond", 0xF2CF7E},  {"golden", 0xE9B85C},
      {"yellow", 0xFFD66B}, {"green", 0x8CCB9B},  {"mint", 0x9EE6CF},   {"teal", 0x5FB8B0},
      {"blue", 0x7FB2E8},   {"navy", 0x3E5A8C},   {"purple", 0xA98BD8}, {"violet", 0xA98BD8},
      {"lilac", 0xC9B3EC},  {"pink", 0xF5A3C0},   {"rose", 0xF5A3C0},   {"brown", 0x7A5240},
      {"chestnut", 0x8A553A}, {"black", 0x3A3040}, {"dark", 0x4A3A40},  {"grey", 0xB8B4C0},
      {"gray", 0xB8B4C0},   {"silver", 0xD0D0DA}, {"white", 0xF2F0EE},  {"turquoise", 0x63CFC4},
      {"coral", 0xFF8C7A},  {"peach", 0xFFC39A},  {"lavender", 0xB9A7E8}};
  Keywords k(text);
  size_t best = std::string::npos;
  for (const auto& [name, rgb] : kColors) {
    size_t pos = 0;
    const std::string& t = k.Text();
    while ((pos = t.find(name, pos)) != std::string::npos) {
      const bool startOk = pos == 0 || !std::isalpha(static_cast<unsigned char>(t[pos - 1]));
      const size_t end = pos + std::string_view(name).size();
      const bool endOk = end >= t.size() || !std::isalpha(static_cast<unsigned char>(t[end]));
      // The earliest name wins, not the first table row: "green hat, red scarf" gives green
      // although red is listed first. `out` keeps its old value when nothing is found.
      if (startOk && endOk && pos < best) {
        best = pos;
        out = Hex(rgb);
      }
      ++pos;
    }
  }
  return best != std::string::npos;
}

}  // namespace pl::art
