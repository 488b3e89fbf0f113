// The demo story as shipped: the texts of its live streams in every language, and the media
// features authors look to it for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "content/language.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The six texts of a subtitle or an option, English first.
template <typename Record>
std::vector<const std::string*> SixTexts(const Record& record) {
  std::vector<const std::string*> texts{&record.Message};
  for (auto field : kTranslationFields<Record>) texts.push_back(&(record.*field));
  return texts;
}

// The demo is loaded once for the suite; its load errors fail the suite.
class DemoStory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { demo_ = testing::LoadDemoStory(); }
  static void TearDownTestSuite() { demo_.reset(); }
  const Story& Demo() const { return *demo_; }

  void SetUp() override { ASSERT_NE(demo_, nullptr); }

 private:
  static inline std::unique_ptr<Story> demo_;
};

// An option label does not fall back to English: a blank one is an empty button.
TEST_F(DemoStory, EveryLiveSubtitleAndOptionIsWrittenInAllSixLanguages) {
  for (const VideoFrames& live : Demo().lives) {
    for (const VideoSubtitle& subtitle : live.Subtitles)
      for (std::size_t i = 0; const std::string* text : SixTexts(subtitle))
        EXPECT_FALSE(Blank(*text)) << live.assetName << " subtitle on frame " << subtitle.FrameNumber << " in "
                                   << kLanguageTable[i++].name;
    for (const VideoFrameChoices& entry : live.Choices)
      for (const VideoChoice& option : entry.Choices)
        for (std::size_t i = 0; const std::string* text : SixTexts(option))
          EXPECT_FALSE(Blank(*text)) << live.assetName << " option on frame " << entry.FrameNumber << " in "
                                     << kLanguageTable[i++].name;
  }
}

TEST_F(DemoStory, ItsStreamsJumpAndEndAtOnceAndAVideoResetsItsLoopWithFrameEffects) {
  ASSERT_FALSE(Demo().lives.empty());
  for (const VideoFrames& live : Demo().lives) {
    bool jumps = false, endsAtOnce = false;
    for (const VideoFrameChoices& entry : live.Choices)
      for (const VideoChoice& option : entry.Choices) {
        jumps |= option.GoToFrame >= 0;
        endsAtOnce |= option.GoToFrame == -2;
      }
    EXPECT_TRUE(jumps) << live.assetName << " has no option that jumps to a frame";
    EXPECT_TRUE(endsAtOnce) << live.assetName << " has no option that ends it at once";
  }
  EXPECT_TRUE(std::any_of(Demo().videos.begin(), Demo().videos.end(), [](const VideoFrames& video) {
    return video.ResetOnReplay && video.ResetToTime > 0 && video.SoundEffects.size() >= 2;
  }));
}

}  // namespace
}  // namespace pl
