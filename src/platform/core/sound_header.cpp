// WAV structure check: the RIFF header and the chain of chunks to the end of the file.
#include "platform/core/sound_header.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace pl {
namespace {

std::uint32_t LittleEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

std::string CheckSound(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "the sound cannot be read";
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  file.seekg(0);
  if (size <= 0) return "the sound is empty";
  if (static_cast<std::uintmax_t>(size) > kMaxSoundBytes)
    return "the sound file holds " + std::to_string(static_cast<std::uintmax_t>(size) >> 20) +
           " MiB; sounds may be at most " + std::to_string(kMaxSoundBytes >> 20) +
           " MiB, as each is decoded whole into memory";

  std::array<unsigned char, 12> riff{};
  file.read(reinterpret_cast<char*>(riff.data()), riff.size());
  const std::string_view kind(reinterpret_cast<const char*>(riff.data()), 4);
  if (kind != "RIFF") return "";  // not a WAV: the decoder judges it
  if (file.gcount() < static_cast<std::streamsize>(riff.size()) ||
      std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
    return "the WAV header is damaged";

  // Each chunk: a 4-byte type, a 4-byte length, the data and a pad byte when the length is odd
  // (a last chunk may lack its pad byte).
  bool format = false, data = false;
  for (std::streamoff at = 12; at + 8 <= size;) {
    std::array<unsigned char, 8> chunk{};
    file.seekg(at);
    file.read(reinterpret_cast<char*>(chunk.data()), chunk.size());
    if (file.gcount() < static_cast<std::streamsize>(chunk.size())) return "the sound cannot be read";
    const std::string_view type(reinterpret_cast<const char*>(chunk.data()), 4);
    const std::uint32_t length = LittleEndian(chunk.data() + 4);
    if (static_cast<std::streamoff>(length) > size - at - 8) return "the sound is cut short";
    if (type == "fmt ") {
      if (length < 16) return "the WAV header is damaged";
      format = true;
    }
    if (type == "data") data = true;
    at += 8 + static_cast<std::streamoff>(length) + (length & 1);
  }
  if (!format) return "the WAV header is damaged";
  if (!data) return "the sound has no data";
  return "";
}

}  // namespace pl
