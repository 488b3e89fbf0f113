// Checking a WAV sound's chunks before it is decoded: a small file whose header claims a
// chunk of gigabytes is refused before anything is allocated for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pl {

// A sound is decoded whole into memory before it plays (a compressed one grows some tenfold),
// so files are held to 32 MiB: three minutes of CD-quality WAV, far more than a sound effect
// or a stream's loop needs.
inline constexpr std::uintmax_t kMaxSoundBytes = 32 * 1024 * 1024;

// Why the sound at `path` is not played, or empty when it may be decoded: it is at most
// kMaxSoundBytes, and a WAV file (RIFF) must hold a "fmt " and a "data" chunk, and no chunk
// may claim more bytes than the file has after it. Other formats (OGG) are left to the
// decoder. Reads the chunk headers only.
std::string CheckSound(const std::filesystem::path& path);

}  // namespace pl
