// Reading a file a user hands a command, refusing what is not one.
#include "platform/core/text_file.h"

namespace pl {

std::optional<std::string> ReadUserFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string_view holds, std::string& error) {
  const std::string name = "\"" + file.string() + "\"";
  const std::string limit = std::string(holds) + " is at most " + std::to_string(maxBytes >> 20) + " MiB";
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(file, code);
  if (code || !std::filesystem::exists(status)) {
    error = "cannot read " + name + ": " + (code ? code.message() : "there is no such file");
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    error = name + " is a folder; give the file that holds " + std::string(holds);
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = name + " is not a regular file (a device, a pipe or a socket); give the file that holds " +
            std::string(holds);
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (!code && size > maxBytes) {
    error = name + " holds " + std::to_string(size) + " bytes; " + limit;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) {
    text.resize(static_cast<std::size_t>(maxBytes) + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (!in.is_open() || in.bad()) {
    error = "cannot read " + name;
    return std::nullopt;
  }
  if (text.size() > maxBytes) {
    error = name + " holds more than " + std::to_string(maxBytes >> 20) + " MiB; " + limit;
    return std::nullopt;
  }
  return text;
}

}  // namespace pl
