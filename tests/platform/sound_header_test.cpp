// The WAV check before decoding: what it lets through and why it refuses the rest.
#include "platform/core/sound_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_story.h"

namespace pl {
namespace {

// Writes the low byte first whatever the machine's own byte order: 0x01020304 becomes 04 03 02 01.
std::string Le32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// The claimed length is separate from the data so that a case can lie about it. No padding is
// added after data of odd length; the caller appends that byte.
std::string Chunk(const std::string& type, const std::string& data, std::uint32_t claimed) {
  return type + Le32(claimed) + data;
}
std::string Chunk(const std::string& type, const std::string& data) {
  return Chunk(type, data, static_cast<std::uint32_t>(data.size()));
}

// The length of 16 is given because the bytes include zeros: without it the string would end at
// the first one.
const std::string kFormat = Chunk("fmt ", std::string("\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 16));

// The RIFF length counts the WAVE tag and the chunks but not its own 8-byte header: a 24-byte
// format chunk and a 12-byte data chunk give 40 in a file of 48 bytes.
std::string Wav(const std::string& chunks) { return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks; }

// Each case rewrites the same file and compares the whole message, so a refusal for the wrong
// reason fails too. Bytes that do not begin with RIFF are accepted, since this check judges only
// WAV files.
TEST(SoundHeader, LetsWholeWavFilesThroughAndRefusesChunksLargerThanTheFile) {
  const struct {
    const char* name;
    std::string bytes;
    std::string problem;  // empty: accepted
  } cases[] = {
      {"a whole WAV", Wav(kFormat + Chunk("data", "abcd")), ""},
      {"a WAV with a list chunk of odd length", Wav(kFormat + Chunk("LIST", "abc") + std::string(1, '\0') + Chunk("data", "ab")), ""},
      {"not a WAV at all", "OggS and whatever follows", ""},
      {"an empty file", "", "the sound is empty"},
      {"a RIFF that is not a wave", "RIFF" + Le32(4) + "AVI ", "the WAV header is damaged"},
      {"a data chunk that claims 4 GB", Wav(kFormat + Chunk("data", "abcd", 0xFFFFFFFFu)), "the sound is cut short"},
      {"a format chunk that claims more than the file", Wav(Chunk("fmt ", "abcd", 1u << 30)), "the sound is cut short"},
      {"a format chunk too short", Wav(Chunk("fmt ", "abcd") + Chunk("data", "ab")), "the WAV header is damaged"},
      {"no data", Wav(kFormat), "the sound has no data"},
      {"no format", Wav(Chunk("data", "abcd")), "the WAV header is damaged"},
  };
  const testing::TempStory folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("s.wav", c.bytes);
    EXPECT_EQ(CheckSound(folder.Root() / "s.wav"), c.problem);
  }
}

}  // namespace
}  // namespace pl
