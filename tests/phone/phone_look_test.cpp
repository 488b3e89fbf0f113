// The story's interface sounds are found as WAV, else as OGG (the web build's copy).
#include "phone/phone_look.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace pl {
namespace {

TEST(PhoneSoundsTest, FindsEachSoundAsWavElseAsOgg) {
  testing::TempFolder story;
  std::filesystem::create_directories(story / "sounds");
  for (const char* name : {"answer.wav", "answer.ogg", "chat.ogg"}) std::ofstream(story / "sounds" / name) << "clip";

  const PhoneSounds sounds = PhoneSounds::Find(story.Path());
  EXPECT_EQ(sounds.answer, (story / "sounds/answer.wav").string());
  EXPECT_EQ(sounds.chat, (story / "sounds/chat.ogg").string());
  EXPECT_EQ(sounds.notification, "");
}

}  // namespace
}  // namespace pl
