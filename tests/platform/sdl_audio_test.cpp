// Audio players on the silent backend and on SDL_mixer with the dummy driver, and the idle
// wait of the window loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/sound_header.h"
#include "platform/sdl/idle_policy.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_runtime.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

TEST(SilentAudio, RecordsWhatEachPlayerWasAskedToDo) {
  SilentAudio audio;
  auto loop = audio.CreatePlayer();
  auto effects = audio.CreatePlayer();
  loop->SetClip("loop.ogg");
  loop->SetVolume(0.4f);
  loop->SetLoop(true);
  loop->Play();
  EXPECT_TRUE(loop->IsPlaying());
  loop->SetPosition(2.5);
  loop->Pause();
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_DOUBLE_EQ(loop->Position(), 2.5);
  effects->SetVolume(0.5f);
  effects->PlayOneShot("door.wav", 0.8f);
  audio.PlayOneShot("ping.wav", 1);

  using Call = SilentAudio::Call;
  EXPECT_EQ(audio.CallsOf("Play"), (std::vector<Call>{{1, "Play", "loop.ogg", 0.4f, 0}}));
  EXPECT_EQ(audio.CallsOf("PlayOneShot"),
            (std::vector<Call>{{2, "PlayOneShot", "door.wav", 0.4f, 0}, {0, "PlayOneShot", "ping.wav", 1, 0}}));
  loop->SetClip("other.ogg");  // a new clip stops the old one
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_EQ(audio.Calls().back().action, "Stop");
}

// One second of 16-bit stereo silence at 44.1 kHz.
fs::path WriteWav(const testing::TempFolder& folder) {
  const fs::path path = folder / "tone.wav";
  const std::uint32_t rate = 44100, bytes = rate * 4;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(rate);
  u32(rate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  const std::string silence(bytes, '\0');
  out.write(silence.data(), bytes);
  return path;
}

TEST(MixerAudio, PlaysPausesAndSeeksOnTheDummyDevice) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlRuntime runtime(SdlRuntime::Audio);
  ASSERT_TRUE(runtime.Ok()) << runtime.Error();
  auto audio = MixerAudio::Open();
  if (audio->IsMuted()) GTEST_SKIP() << "no mixer on this machine; the silent backend took over";

  const testing::TempFolder temp;
  auto player = audio->CreatePlayer();
  player->SetClip(WriteWav(temp).string());
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  player->Pause();
  EXPECT_FALSE(player->IsPlaying());
  player->SetPosition(0.5);
  EXPECT_NEAR(player->Position(), 0.5, 1e-9);
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_GE(player->Position(), 0.5);
  player->Stop();
  EXPECT_DOUBLE_EQ(player->Position(), 0);

  auto silentClip = audio->CreatePlayer();
  silentClip->SetClip("no/such/sound.wav");
  silentClip->Play();
  EXPECT_FALSE(silentClip->IsPlaying());
}

// A sound is decoded whole: one over the limit is never read, however it begins.
TEST(MixerAudio, ASoundOverTheSizeLimitStaysSilent) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlRuntime runtime(SdlRuntime::Audio);
  ASSERT_TRUE(runtime.Ok()) << runtime.Error();
  auto audio = MixerAudio::Open();
  if (audio->IsMuted()) GTEST_SKIP() << "no mixer on this machine; the silent backend took over";
  const testing::TempFolder temp;
  const std::filesystem::path huge = WriteWav(temp);
  std::filesystem::resize_file(huge, kMaxSoundBytes + 1);
  const LogCapture log;
  auto player = audio->CreatePlayer();
  player->SetClip(huge.string());
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("sounds may be at most 32 MiB"), std::string::npos);
}

TEST(IdlePolicy, SleepsUntilTheEarliestTimedRoutineAtMost) {
  const struct {
    bool busy;
    std::optional<Micros> due;
    double timeScale, wait;
  } cases[] = {
      {true, 5'000'000, 1, 0},        // something moved: no sleep
      {false, 1'000'000, 1, 0},       // a routine is due now (next frame)
      {false, 1'100'000, 1, 0.1},     // a timed wait 0.1 s ahead
      {false, 1'100'000, 0.5, 0.2},   // app time runs at half speed
      {false, 60'000'000, 1, 0.25},   // far ahead: capped
      {false, std::nullopt, 1, 0.25}, // no routine at all
      {false, 1'100'000, 0, 0.25},    // time stands still
  };
  for (const auto& c : cases)
    EXPECT_NEAR(IdleWaitSeconds(c.busy, c.due, 1'000'000, c.timeScale, 0.25), c.wait, 1e-9);
}

}  // namespace
}  // namespace pl
