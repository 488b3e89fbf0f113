// Names for the cases of parametrized tests, so that ctest lists
// "Table/BubbleKindTest.ChoosesTheTemplate/TextLeft" rather than a dump of the case's bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pl::testing {

// `text` as a test name: letters and digits kept, '+' and '-' spelt Plus and Minus, every
// other run of characters one '_' ("Empty" when nothing is left).
inline std::string TestNameOf(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    else if (c == '+') name += "Plus";
    else if (c == '-') name += "Minus";
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "Empty" : name;
}

}  // namespace pl::testing
