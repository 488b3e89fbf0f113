// PNG structure check: the signature, the IHDR chunk's size, and the chain of chunks to IEND.
#include "platform/core/picture_header.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace pl {
namespace {

// Walks a PNG by seeking from one chunk header to the next, leaving pixel data and checksums
// unexamined. CheckPicture matches the signature, takes the sides from the first chunk, then
// checks that each chunk fits in the file until IEND. A failure returns through Problem with no
// header; success returns the header and an empty problem.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a signed
// int. Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

PictureCheck Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

PictureCheck CheckPicture(const std::filesystem::path& path) {
  // Unbuffered: the walk reads 8 bytes a chunk, where a buffer would read the whole file
  // again, a block after each seek.
  std::ifstream file;
  // This must come before open: libstdc++ ignores the request once the file is open.
  file.rdbuf()->pubsetbuf(nullptr, 0);
  file.open(path, std::ios::binary);
  if (!file) return Problem("the picture cannot be read");
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  file.seekg(0);
  // tellg gives -1 on failure, which this test also catches.
  if (size <= 0) return Problem("the picture is empty");

  std::array<unsigned char, 8> signature{};
  file.read(reinterpret_cast<char*>(signature.data()), signature.size());
  if (file.gcount() < static_cast<std::streamsize>(signature.size()) || signature != kSignature)
    return Problem("the file is not a PNG picture");

  // Each chunk: a 4-byte length, a 4-byte type, the data, a 4-byte checksum.
  std::streamoff at = 8;
  PictureHeader header;
  bool first = true, hasData = false;
  while (true) {
    std::array<unsigned char, 8> chunk{};
    file.seekg(at);
    file.read(reinterpret_cast<char*>(chunk.data()), chunk.size());
    if (file.gcount() < static_cast<std::streamsize>(chunk.size()))
      return Problem("the picture is cut short");
    const std::uint32_t length = BigEndian(chunk.data());
    const std::string_view type(reinterpret_cast<const char*>(chunk.data() + 4), 4);
    // The 12 covers length, type and checksum. In a 57-byte file the chunk at 8 may claim up to 37
    // bytes. The subtraction is signed, so a negative remainder still counts as too short.
    if (length > 0x7FFFFFFFu || size - at - 12 < static_cast<std::streamoff>(length))
      return Problem("the picture is cut short");
    if (first) {
      std::array<unsigned char, 8> sides{};
      file.read(reinterpret_cast<char*>(sides.data()), sides.size());
      if (type != "IHDR" || length != 13 || file.gcount() < 8)
        return Problem("the PNG header is damaged");
      const std::uint32_t width = BigEndian(sides.data()), height = BigEndian(sides.data() + 4);
      if (width == 0 || height == 0) return Problem("the PNG header is damaged");
      if (width > kMaxPictureSide || height > kMaxPictureSide)
        return Problem("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; pictures may be at most " + std::to_string(kMaxPictureSide) +
                       " on a side");
      // The limit check above keeps both sides within int range.
      header = {static_cast<int>(width), static_cast<int>(height)};
      first = false;
    }
    if (type == "IDAT") hasData = true;
    // From 8, a 13-byte IHDR leads to 33. Each pass advances at least 12 bytes, so the walk ends
    // at IEND or at a failed check.
    at += 12 + static_cast<std::streamoff>(length);
    if (type == "IEND") break;
  }
  if (!hasData) return Problem("the picture has no pixel data");
  return {header, ""};
}

}  // namespace pl
