// LateAudio: an Audio handed out before its sound device opens, so that opening the device
// (a few milliseconds) need not hold back the window's first frame.
//
// Until Open, nothing is heard and nothing is lost: each player keeps its clip, volume, loop,
// place and whether it plays, and the one-shots and spoken lines wait in the order asked. Open
// makes the device's players for the live ones and plays what waits, a frame or two late, as
// a player would rather hear a sound late than not at all; from then on every call goes
// straight to the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/audio.h"

namespace pl {

class LateAudio : public Audio {
 public:
  LateAudio() = default;
  ~LateAudio() override;
  LateAudio(const LateAudio&) = delete;
  LateAudio& operator=(const LateAudio&) = delete;

  // Hands everything over to `device`; only the first call counts.
  void Open(std::unique_ptr<Audio> device);
  // The device once open, or none.
  Audio* Device() const { return device_.get(); }

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void PlayOneShot(const std::string& clip, float volume) override;
  void Update() override;
  // Muted until the device opens, then as the device is.
  bool IsMuted() const override { return !device_ || device_->IsMuted(); }
  void PlayVoice(std::vector<std::int16_t> samples, int sampleRate) override;
  void StopVoice() override;

 private:
  class Player;
  // A one-shot (no samples) or a spoken line, waiting for the device.
  struct Waiting {
    std::string clip;
    float volume = 0;
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
  };
  std::unique_ptr<Audio> device_;
  std::vector<Player*> players_;  // the live players made before the device opened
  std::vector<Waiting> waiting_;
};

}  // namespace pl
