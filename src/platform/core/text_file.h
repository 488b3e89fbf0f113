// Reading a whole file as bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace pl {

// The file's bytes, or nothing when it cannot be opened.
inline std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// A file a user hands a command, read whole. It is checked first, so that a folder, a
// device, a pipe, a symbolic-link loop or a file over `maxBytes` is refused with its cause
// before a byte is read (and a file that grows meanwhile is cut off at the limit and
// refused). `holds` names what the file should hold ("a saved text") for the messages.
std::optional<std::string> ReadUserFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string_view holds, std::string& error);

}  // namespace pl
