// `pocketline screenshot`: its options, and a run on the tiny story that writes a picture of
// the chat without any display.
#include "app/screenshot_command.h"

#include "app/command_options.h"
#include "app/command_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

TEST(ScreenshotOptions, ReadsEveryOption) {
  const ScreenshotParse parse = ParseScreenshotOptions(
      {"--out", "a.png", "--content", "story", "--data", "saves", "--language", "russian", "--after", "12.5",
       "--open", "chat:mia", "--pick", "last", "--seed", "7", "--fast", "--until-replies"});
  // Language names are read in any case; the rest of the options as given.
  ASSERT_TRUE(parse.options) << parse.error;
  const ScreenshotOptions& o = *parse.options;
  EXPECT_EQ(o.out, "a.png");
  EXPECT_EQ(o.content, "story");
  EXPECT_EQ(o.data, std::filesystem::path("saves"));
  EXPECT_EQ(o.language, Language::Russian);
  EXPECT_DOUBLE_EQ(o.after, 12.5);
  EXPECT_EQ(o.open, "chat:mia");
  EXPECT_EQ(o.pick, PickPolicy::Last);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.fast);
  EXPECT_TRUE(o.untilReplies);
}

TEST(ScreenshotOptions, OpensEveryAppByName) {
  for (const char* view : {"home", "contacts", "chat:mia", "gallery", "photo:beach", "chapters", "stats",
                           "storage", "settings"}) {
    const ScreenshotParse parse = ParseScreenshotOptions({"--out", "a.png", "--open", view});
    EXPECT_TRUE(parse.options) << view << ": " << parse.error;
  }
}

TEST(ScreenshotOptions, RejectsWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {},                                          // no --out
      {"--out"},                                   // no value
      {"--out", "a.png", "--after", "-1"},
      {"--out", "a.png", "--after", "soon"},
      {"--out", "a.png", "--open", "attic"},
      {"--out", "a.png", "--open", "photo:"},
      {"--out", "a.png", "--open", "chat:"},
      {"--out", "a.png", "--pick", "best"},
      {"--out", "a.png", "--language", "Klingon"},
      {"--out", "a.png", "--seed", "-3"},
      {"--out", "a.png", "--frobnicate"},
      {"--out", "a.png", "--until-replies"},  // needs a chat to wait for
  };
  for (const auto& args : bad) {
    const ScreenshotParse parse = ParseScreenshotOptions(args);
    EXPECT_FALSE(parse.options) << ::testing::PrintToString(args);
    EXPECT_FALSE(parse.error.empty());
  }
}

// The parser puts the option's name before what its reader says, so the reader leaves it out.
TEST(ScreenshotOptions, AWrongTextSizeNamesTheOptionOnce) {
  const ScreenshotParse parse = ParseScreenshotOptions({"--out", "a.png", "--text-size", "110"});
  EXPECT_FALSE(parse.options);
  EXPECT_EQ(parse.error, "--text-size takes 100, 125, 150 or 200, not \"110\"");
}

// Seconds are plain decimals up to a day of virtual play: "0x10" is not sixteen, and a run
// of "1e7" seconds would keep the machine busy for minutes.
TEST(SecondsOption, TakesPlainDecimalsUpToADay) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"0", 0.0},        {"12", 12.0},      {"2.5", 2.5},      {"86400", 86400.0},
      {"0x10", {}},      {"1e7", {}},       {"1e2", {}},       {"86400.5", {}},
      {"inf", {}},       {"nan", {}},       {"-1", {}},        {"+3", {}},
      {" 3", {}},        {"3 ", {}},        {".", {}},         {"3.", {}},
      {"", {}},          {"10000000", {}},
  };
  for (const auto& [text, expected] : cases) {
    double seconds = -1;
    const std::optional<std::string> wrong = SecondsInto(seconds)(text);
    EXPECT_EQ(wrong ? std::nullopt : std::optional<double>(seconds), expected) << text;
    EXPECT_EQ(!wrong, expected.has_value()) << text << ": " << wrong.value_or("");
  }
}

class ScreenshotRun : public ::testing::Test {
 protected:
  const testing::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
};

TEST_F(ScreenshotRun, WritesTheChatOfAContactAsAPortraitPng) {
  const auto out = folder / "chat.png";
  const int rc = RunScreenshotCommand({"--out", out.string(), "--content", testing::FixturePath("tiny").string(),
                                       "--after", "12", "--open", "chat:mia"});
  ASSERT_EQ(rc, 0);
  std::ifstream file(out, std::ios::binary);
  char header[24] = {};
  file.read(header, sizeof header);
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  // Width and height, big-endian, in the IHDR chunk.
  auto number = [&](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(number(16), 540);
  EXPECT_EQ(number(20), 960);
}

// Leo waits on a flag that only Mia's chat sets, and nobody answers Mia once a chat is open:
// the wait for his replies gives up, says so and writes no picture.
TEST_F(ScreenshotRun, UntilRepliesThatNeverComeFailsWithoutAPicture) {
  const auto out = folder / "leo.png";
  std::ostringstream err;
  std::streambuf* const previous = std::cerr.rdbuf(err.rdbuf());
  const int rc = RunScreenshotCommand({"--out", out.string(), "--content", testing::FixturePath("tiny").string(),
                                       "--after", "0", "--open", "chat:leo", "--until-replies"});
  std::cerr.rdbuf(previous);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.str().find("the chat leo offered no replies within 120 seconds"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Writing to /dev/full fails as a full disk does, at the last buffered write.
TEST_F(ScreenshotRun, AFullDiskFails) {
  const LogCapture log;
  std::ostringstream err;
  std::streambuf* const previous = std::cerr.rdbuf(err.rdbuf());
  const int rc = RunScreenshotCommand({"--out", "/dev/full", "--content", testing::FixturePath("tiny").string(),
                                       "--after", "0"});
  std::cerr.rdbuf(previous);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.str().find("cannot write /dev/full"), std::string::npos) << err.str();
  EXPECT_TRUE(log.Contains("cannot save /dev/full: No space left on device"));
}

TEST_F(ScreenshotRun, FailsOnAnUnknownContactOrStory) {
  const auto out = folder / "x.png";
  EXPECT_EQ(RunScreenshotCommand({"--out", out.string(), "--content", testing::FixturePath("tiny").string(),
                                  "--after", "0", "--open", "chat:nobody"}),
            1);
  EXPECT_EQ(RunScreenshotCommand({"--out", out.string(), "--content", testing::FixturePath("tiny").string(),
                                  "--after", "0", "--open", "photo:nothing"}),
            1);
  EXPECT_EQ(RunScreenshotCommand({"--out", out.string(), "--content", (folder / "missing").string()}), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace pl
