// The chat window's template choice: one row per kind of message.
#include "phone/bubble_kind.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/story_fixture.h"
#include "support/test_message.h"

namespace pl {
namespace {

// Checks the template choice as a table: each row gives a text, an attachment and a side, and the
// test builds that message and compares the kind chosen. Find looks an asset up by name in one of
// the story's lists and gives null when it is not there. The rows hold small lookup functions
// built on it, which run only once the test has the story. A last test covers a video that belongs
// to no library.
template <typename Record>
const Record* Find(const std::deque<Record>& records, std::string_view asset) {
  for (const auto& record : records)
    if (record.assetName == asset) return &record;
  return nullptr;
}

struct KindCase {
  std::string name;
  std::string text;
  // A function rather than a pointer, because the table is built before the test body fetches its
  // story. Null means a message without an attachment.
  std::function<const ContentAsset*(const Story&)> attachment;
  bool isAnswer;
  // An empty value means that the message gets no bubble at all.
  std::optional<BubbleKind> expected;
};

class BubbleKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(BubbleKindTest, ChoosesTheTemplate) {
  const KindCase& c = GetParam();
  const Story& story = testing::TinyStory();
  const ContentAsset* attachment = c.attachment ? c.attachment(story) : nullptr;
  if (c.attachment) {
    // A misspelt asset name would otherwise pass null on, and the row would quietly test a plain
    // text message instead of its attachment.
    ASSERT_NE(attachment, nullptr);
  }
  const Message message = testing::TestMessage(c.text, attachment, c.isAnswer);
  EXPECT_EQ(ChooseBubbleKind(message, story.videoLibrary, story.liveStreamLibrary), c.expected);
}

const auto kActor = [](const Story& s) -> const ContentAsset* { return Find(s.actors, "zoe"); };
const auto kDelay = [](const Story& s) -> const ContentAsset* { return Find(s.delays, "two_hours"); };
const auto kPhoto = [](const Story& s) -> const ContentAsset* { return Find(s.photos, "beach"); };
const auto kPair = [](const Story& s) -> const ContentAsset* { return Find(s.photoGroups, "pair1"); };
const auto kVideo = [](const Story& s) -> const ContentAsset* { return Find(s.videos, "rain"); };
const auto kLive = [](const Story& s) -> const ContentAsset* { return Find(s.lives, "concert"); };
const auto kSelfie = [](const Story& s) -> const ContentAsset* {
  return Find(s.playerPhotos, "selfie_send");
};
const auto kChapter = [](const Story& s) -> const ContentAsset* { return Find(s.chapters, "ch2"); };
const auto kTrigger = [](const Story& s) -> const ContentAsset* { return Find(s.triggers, "met_mia"); };
const auto kGraph = [](const Story& s) -> const ContentAsset* { return s.FindGraph("mia_evening"); };

// The attachment decides first in these rows: a player photo sent with "Emoji Photo" is a
// PhotoRight and not an emoji, and with any other text, such as "Selfie", it has no template.
// Chapters, triggers and graph jumps give no bubble. Each row's name becomes part of the test's
// name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, BubbleKindTest,
    ::testing::Values(
        KindCase{"TextLeft", "Hi!", nullptr, false, BubbleKind::TextLeft},
        KindCase{"TextRight", "Yes", nullptr, true, BubbleKind::TextRight},
        KindCase{"EmojiLeft", "Emoji Smile", nullptr, false, BubbleKind::EmojiLeft},
        KindCase{"EmojiRight", "Emoji Smile", nullptr, true, BubbleKind::EmojiRight},
        // "Emoji " anywhere in the text, not only at its start.
        KindCase{"EmojiInside", "look: Emoji Smile", nullptr, false, BubbleKind::EmojiLeft},
        // The trailing space is part of the marker.
        KindCase{"EmojiWithoutSpace", "Emoji", nullptr, false, BubbleKind::TextLeft},
        KindCase{"ContactCard", "", kActor, false, BubbleKind::Contact},
        KindCase{"TimeSkip", "", kDelay, false, BubbleKind::Time},
        KindCase{"Photo", "", kPhoto, false, BubbleKind::Photo},
        KindCase{"PhotoPair", "", kPair, false, BubbleKind::Photo},
        KindCase{"Video", "", kVideo, false, BubbleKind::Video},
        KindCase{"Live", "", kLive, false, BubbleKind::Live},
        KindCase{"PlayerPhoto", "Emoji Photo", kSelfie, true, BubbleKind::PhotoRight},
        KindCase{"PlayerPhotoOtherText", "Selfie", kSelfie, true, std::nullopt},
        KindCase{"Chapter", "", kChapter, false, std::nullopt},
        KindCase{"Trigger", "", kTrigger, false, std::nullopt},
        KindCase{"GraphJump", "", kGraph, false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(BubbleKind, UnlistedVideoMakesNoBubble) {
  const Story& story = testing::TinyStory();
  // This record is a video by type but stands in neither library, which shows that the libraries
  // decide and not the type alone.
  VideoFrames stray;
  const Message message = Message::ContactAttachment(stray);
  EXPECT_EQ(ChooseBubbleKind(message, story.videoLibrary, story.liveStreamLibrary), std::nullopt);
}

}  // namespace
}  // namespace pl
