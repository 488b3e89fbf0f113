// Checking a WAV sound's chunks before it is decoded: a small file whose header claims a
// chunk of gigabytes is refused before anything is allocated for it.
#pragma once

#include <filesystem>
#include <string>

namespace pl {

// Why the sound at `path` is not played, or empty when it may be decoded: a WAV file (RIFF)
// must hold a "fmt " and a "data" chunk, and no chunk may claim more bytes than the file has
// after it. Other formats (OGG) are left to the decoder. Reads the chunk headers only.
std::string CheckSound(const std::filesystem::path& path);

}  // namespace pl
