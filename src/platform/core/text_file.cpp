// Reading a file a user hands a command, refusing what is not one.
#include "platform/core/text_file.h"

#include <algorithm>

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
  // Read up to one byte past the limit, in steps sized by the file, not by the limit: a
  // buffer of the limit would be hundreds of MiB for a file of a few KiB. The size found above
  // is only where to start, as a file may grow meanwhile.
  const std::size_t past = static_cast<std::size_t>(maxBytes) + 1;
  std::size_t step = code ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1;
  while (in && text.size() < past) {
    const std::size_t at = text.size();
    text.resize(std::min(past, at + step));
    in.read(text.data() + at, static_cast<std::streamsize>(text.size() - at));
    text.resize(at + static_cast<std::size_t>(in.gcount()));
    step = std::max(step, text.size());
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
