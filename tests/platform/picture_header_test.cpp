// The picture check before decoding: what it lets through and why it refuses the rest.
#include "platform/core/picture_header.h"

#include <gtest/gtest.h>

#include "support/temp_story.h"
#include "support/tiny_media.h"

namespace pl {
namespace {

// The 1×1 PNG of the stories tests write, with its sides set to `width` × `height`.
std::string Png(std::uint32_t width = 1, std::uint32_t height = 1) {
  // A PNG starts with an 8-byte signature, then the header chunk's length and type, so the width
  // is at bytes 16 to 19 and the height at 20 to 23, highest byte first: 4096 becomes 0, 0, 16, 0.
  // The chunk's checksum is not recomputed, so the accepted cases with changed sides rely on
  // CheckPicture not verifying it.
  std::string bytes = testing::TinyPng();
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return bytes;
}

TEST(PictureHeader, ReadsTheSidesAndRefusesWhatIsNotAWholePicture) {
  const struct {
    const char* name;
    std::string bytes;
    std::string problem;  // empty: accepted
  } cases[] = {
      {"a whole PNG", Png(), ""},
      {"the largest side allowed", Png(4096, 2), ""},
      {"an empty file", "", "the picture is empty"},
      {"a text file", "just some words\n", "the file is not a PNG picture"},
      {"a PNG cut in its data", Png().substr(0, 50), "the picture is cut short"},
      {"a PNG cut in its signature", Png().substr(0, 5), "the file is not a PNG picture"},
      {"a header of no pixels", Png(0, 10), "the PNG header is damaged"},
      {"a small file that claims 20000 x 20000", Png(20000, 20000),
       "the picture is 20000 x 20000 pixels; pictures may be at most 4096 on a side"},
      {"one side too long", Png(1, 4097),
       "the picture is 1 x 4097 pixels; pictures may be at most 4096 on a side"},
  };
  const testing::TempStory folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("p.png", c.bytes);
    const PictureCheck check = CheckPicture(folder.Root() / "p.png");
    EXPECT_EQ(check.problem, c.problem);
    // A header comes back exactly when there is no problem, so callers may test either.
    EXPECT_EQ(check.header.has_value(), c.problem.empty());
  }
  // The comma operator finishes the write before the path is built and checked. Unequal sides
  // would show width and height swapped.
  const PictureCheck whole = CheckPicture((folder.Write("p.png", Png(3, 2)), folder.Root() / "p.png"));
  ASSERT_TRUE(whole.header);
  EXPECT_EQ(whole.header->width, 3);
  EXPECT_EQ(whole.header->height, 2);
}

}  // namespace
}  // namespace pl
