// JSON for the whole project: nlohmann-json, keeping object members in insertion order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pl {

using Json = nlohmann::ordered_json;

// `base` and one more step of a JSON pointer: a member name ("~" and "/" escaped) or an index.
inline std::string JsonPointer(std::string_view base, std::string_view key) {
  std::string result(base);
  result += '/';
  for (const char c : key) {
    if (c == '~')
      result += "~0";
    else if (c == '/')
      result += "~1";
    else
      result += c;
  }
  return result;
}

inline std::string JsonPointer(std::string_view base, std::size_t index) {
  return std::string(base) + "/" + std::to_string(index);
}

}  // namespace pl
