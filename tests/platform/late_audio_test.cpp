// LateAudio: what is asked before the sound device opens, handed over once it does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/late_audio.h"

namespace pl {
namespace {

using Call = SilentAudio::Call;

TEST(LateAudio, WhatWasAskedBeforeTheDeviceOpensIsHandedOverInOrderAndThenGoesStraightThrough) {
  LateAudio late;
  auto music = late.CreatePlayer();
  music->SetClip("music.ogg");
  music->SetVolume(0.5f);
  music->SetLoop(true);
  music->Play();
  auto gone = late.CreatePlayer();  // played and dropped before the device opens: never heard
  gone->SetClip("gone.ogg");
  gone->Play();
  gone.reset();
  auto video = late.CreatePlayer();
  video->SetClip("video.ogg");
  video->SetPosition(2);
  video->Play();
  video->Pause();
  auto silent = late.CreatePlayer();
  silent->Play();  // no clip: nothing to play
  late.PlayOneShot("tap.ogg", 0.8f);
  music->PlayOneShot("ding.ogg", 0.5f);
  late.PlayVoice(std::vector<std::int16_t>(800, 1), 8000);
  late.StopVoice();  // forgets the line waiting to be said
  // 16000 samples at 16000 Hz last one second, the 1 that ends the PlayVoice entry below; the
  // forgotten line would have given 0.1.
  late.PlayVoice(std::vector<std::int16_t>(16000, 1), 16000);

  EXPECT_TRUE(late.IsMuted());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_FALSE(silent->IsPlaying());
  EXPECT_EQ(video->Position(), 2);
  EXPECT_EQ(late.Device(), nullptr);

  auto device = std::make_unique<SilentAudio>();
  // Taken before the move empties the pointer; the object itself stays where it is, so its calls
  // can still be read once LateAudio owns it.
  SilentAudio& heard = *device;
  late.Open(std::move(device));
  EXPECT_EQ(late.Device(), &heard);
  // Each entry is player number, call, clip, volume and position, with 0 for calls that belong to
  // no player. The dropped player takes no number, so video is 2. The ding's 0.25 is its own 0.5
  // times the music's volume of 0.5. The Stop entries come from SetClip.
  const std::vector<Call> handedOver = {
      {1, "Stop", "music.ogg", 1, 0},          {1, "Play", "music.ogg", 0.5f, 0},
      {2, "Stop", "video.ogg", 1, 0},          {2, "SetPosition", "video.ogg", 1, 2},
      {2, "Play", "video.ogg", 1, 2},          {2, "Pause", "video.ogg", 1, 2},
      {0, "PlayOneShot", "tap.ogg", 0.8f, 0}, {0, "PlayOneShot", "ding.ogg", 0.25f, 0},
      {0, "PlayVoice", "", 1, 1},
  };
  EXPECT_EQ(heard.Calls(), handedOver);

  heard.Clear();
  video->Play();
  music->SetClip("other.ogg");
  late.PlayOneShot("tap.ogg", 1);
  // It gets number 4, which leaves 3 for the silent player, though that one caused no calls.
  auto later = late.CreatePlayer();  // the device's own
  later->SetClip("later.ogg");
  later->Play();
  late.StopVoice();
  const std::vector<Call> straight = {
      {2, "Play", "video.ogg", 1, 2},   {1, "Stop", "other.ogg", 0.5f, 0}, {0, "PlayOneShot", "tap.ogg", 1, 0},
      {4, "Stop", "later.ogg", 1, 0},   {4, "Play", "later.ogg", 1, 0},    {0, "StopVoice", "", 0, 0},
  };
  EXPECT_EQ(heard.Calls(), straight);
  EXPECT_TRUE(video->IsPlaying());
}

// The player must keep clip and playing state by itself: once the LateAudio is destroyed, any call
// back into it would use freed memory.
TEST(LateAudio, APlayerOutlivingAnUnopenedLateAudioAsksNothingOfIt) {
  auto late = std::make_unique<LateAudio>();
  auto player = late->CreatePlayer();
  late.reset();
  player->SetClip("x.ogg");
  player->Play();
  player->PlayOneShot("y.ogg", 1);
  EXPECT_TRUE(player->IsPlaying());
}

}  // namespace
}  // namespace pl
