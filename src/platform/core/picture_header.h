// Reading a picture's size from its header, without decoding its pixels, so a small file that
// claims an enormous picture is refused before anything is allocated for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pl {

// The largest picture side the game decodes: 4096 × 4096 pixels are 64 MB once decoded, more
// than any phone-sized picture needs.
inline constexpr int kMaxPictureSide = 4096;

struct PictureHeader {
  int width = 0;
  int height = 0;
};

struct PictureCheck {
  std::optional<PictureHeader> header;  // set when the picture may be decoded
  std::string problem;                  // otherwise why not, e.g. "the picture is cut short"
};

// Checks that `path` holds a PNG (story pictures are PNG) whose chunks are all present, up to
// its end marker, and whose sides are at most kMaxPictureSide. Reads the chunk headers only.
PictureCheck CheckPicture(const std::filesystem::path& path);

}  // namespace pl
