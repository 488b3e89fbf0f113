// The shared warm pastel palette and the keyword helpers every picture of the demo story uses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "canvas.h"

namespace pl::art {

namespace pal {
inline const Color kInk = Hex(0x3D3551);        // features, outlines
inline const Color kCream = Hex(0xFFF4E0);
inline const Color kPeach = Hex(0xFFD3A5);
inline const Color kApricot = Hex(0xFFB38A);
inline const Color kCoral = Hex(0xFF8C7A);
inline const Color kRose = Hex(0xF7A1C4);
inline const Color kLavender = Hex(0xB9A7E8);
inline const Color kLilac = Hex(0xD8C8F0);
inline const Color kSky = Hex(0x9CCFF0);
inline const Color kSkyDeep = Hex(0x6FA8DC);
inline const Color kMint = Hex(0x9EE6CF);
inline const Color kSage = Hex(0xA8D5BA);
inline const Color kLeaf = Hex(0x7FB59A);
inline const Color kPine = Hex(0x4F8A78);
inline const Color kSand = Hex(0xF6D7A7);
inline const Color kMustard = Hex(0xFFCF6B);
inline const Color kNight = Hex(0x2B3160);
inline const Color kNightDeep = Hex(0x1D2145);
inline const Color kDusk = Hex(0x7B6DB5);
inline const Color kWhite = Hex(0xFFFFFF);
inline const Color kSnow = Hex(0xF4F7FF);
inline const Color kWood = Hex(0xC98B62);
inline const Color kBerry = Hex(0xE0607E);

// Background colours of portraits, chapter badges and other per-item accents.
inline const Color kAccents[] = {Hex(0xFFB38A), Hex(0xB9A7E8), Hex(0x9EE6CF), Hex(0xF7A1C4),
                                 Hex(0x9CCFF0), Hex(0xFFCF6B), Hex(0xA8D5BA), Hex(0xFF8C7A)};
inline constexpr int kAccentCount = 8;
}  // namespace pal

// Lower-case words describing one asset: its name, its path and its `art` description.
class Keywords {
 public:
  Keywords() = default;
  explicit Keywords(std::string text);
  // True when one of the words starts a word of the text ("cat" matches "cats", not "location");
  // a leading '=' asks for the whole word ("=sea" does not match "seamless").
  bool Any(std::initializer_list<std::string_view> words) const;
  const std::string& Text() const { return text_; }
  uint64_t Seed() const;

 private:
  std::string text_;
};

// A named colour mentioned in the text ("red", "green", "blonde"...), if any.
bool FindColor(const std::string& text, Color& out);

}  // namespace pl::art
