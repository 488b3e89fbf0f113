// A bare screen on a manual clock with silent, recording audio and a memory settings store,
// for the media players; videos are built in a few lines by MakeVideo.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/interface_texts.h"
#include "content/records.h"
#include "media/media_look.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/screen.h"
#include "progress/game_settings.h"
#include "support/manual_clock.h"

namespace pl::testing {

// A video of `frames` pictures named f0.png, f1.png... with the values of a new record.
inline VideoFrames MakeVideo(int frames, std::string asset = "clip") {
  VideoFrames video;
  video.assetName = asset;
  video.Id = "video." + asset;
  for (int i = 0; i < frames; ++i) video.Frames.push_back("f" + std::to_string(i) + ".png");
  return video;
}

class MediaTest : public ::testing::Test {
 protected:
  MediaTest() {
    look.audio = &audio;
    look.texts = &texts;
  }

  LogCapture log;
  FrameLoop loop;
  ManualClock clock{loop};
  MemoryPreferencesStore store;
  PlayerSettings settings{store};
  SilentAudio audio;
  // As in the game: the texts follow the settings' language, and setting it tells them.
  InterfaceTexts texts{[this] { return settings.Locale(); }};
  MediaLook look;
  // Declared last, so destroyed first, while the loop, audio and texts its widgets use remain.
  std::unique_ptr<Screen> screen = std::make_unique<Screen>(loop);
};

}  // namespace pl::testing
