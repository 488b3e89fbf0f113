// What rows and banners show for a message: the engine's words stand in for the engine's texts.
#include "phone/message_preview.h"

#include <gtest/gtest.h>

#include "conversation/message.h"
#include "phone/phone_fixture.h"

namespace pl {
namespace {

class MessagePreviewTest : public testing::PhoneTest {};

TEST_F(MessagePreviewTest, AnEmojiShowsItsPictureAndWordAndAnAttachmentItsWordInTheLanguage) {
  const std::string smile = story->root.string() + "/images/emoji_smile_big.png";  // its sticker
  const struct {
    Language language;
    std::string message, text, picture;
  } cases[] = {
      {Language::English, "Hey, it's Leo.", "Hey, it's Leo.", ""},
      {Language::English, "Emoji Smile", "Emoji", smile},
      {Language::Russian, "Emoji Smile", "Эмодзи", smile},
      {Language::English, "Emoji Unknown", "Emoji", ""},  // a name the library lacks: the word alone
      {Language::English, Message::DefaultText, story->ui.Label("preview.attachment").Text, ""},
      {Language::Russian, Message::DefaultText, story->ui.Label("preview.attachment").Russian, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + " in " + std::string(LanguageName(c.language)));
    Settings().SetLocale(c.language);
    const MessagePreview preview = PreviewOf(c.message, scene->Look(), story->emojiLibrary);
    EXPECT_EQ(preview.text, c.text);
    EXPECT_EQ(preview.picture, c.picture);
  }
}

}  // namespace
}  // namespace pl
