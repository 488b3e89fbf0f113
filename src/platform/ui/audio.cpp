// The player's shared state and the silent, recording backend.
#include "platform/ui/audio.h"

#include <algorithm>

#include "platform/core/signal.h"

namespace pl {

// Holds the clip and volume common to players, and implements a backend that makes no sound but
// appends playback calls to one list. The setters run their hook only when the value changes. The
// default clip hook is Stop, so changing a silent player's clip records a "Stop" that already
// carries the new clip. Silent players write into the list of the SilentAudio that created them,
// so it must outlive them.
void AudioPlayer::SetClip(std::string clip) {
  if (AssignIfChanged(clip_, std::move(clip))) ClipChanged();
}

void AudioPlayer::SetVolume(float volume) {
  if (AssignIfChanged(volume_, std::clamp(volume, 0.f, 1.f))) VolumeChanged();
}

class SilentAudio::Player : public AudioPlayer {
 public:
  Player(SilentAudio& audio, int id) : audio_(audio), id_(id) {}

  void Play() override {
    // An empty clip is still recorded but does not count as playing.
    playing_ = !Clip().empty();
    Record("Play", Clip(), Volume());
  }
  void Pause() override {
    playing_ = false;
    Record("Pause", Clip(), Volume());
  }
  void Stop() override {
    playing_ = false;
    // Reset before recording, so the "Stop" call carries position 0.
    position_ = 0;
    Record("Stop", Clip(), Volume());
  }
  bool IsPlaying() const override { return playing_; }
  double Position() const override { return position_; }
  void SetPosition(double seconds) override {
    position_ = std::max(0.0, seconds);
    Record("SetPosition", Clip(), Volume());
  }
  void PlayOneShot(const std::string& clip, float volume) override {
    // At 0.5 on a player of volume 0.4 this records 0.2; the player's own state stays as it was.
    Record("PlayOneShot", clip, volume * Volume());
  }

 private:
  void Record(const char* action, const std::string& clip, float volume) {
    audio_.calls_.push_back(Call{id_, action, clip, volume, position_});
  }
  SilentAudio& audio_;
  int id_;
  bool playing_ = false;
  double position_ = 0;
};

std::unique_ptr<AudioPlayer> SilentAudio::CreatePlayer() {
  // The first player gets id 1, which leaves 0 for the backend's own calls.
  return std::make_unique<Player>(*this, ++lastPlayer_);
}

void SilentAudio::PlayOneShot(const std::string& clip, float volume) {
  calls_.push_back(Call{0, "PlayOneShot", clip, volume, 0});
}

void SilentAudio::PlayVoice(std::vector<std::int16_t> samples, int sampleRate) {
  // 24000 samples at 48000 per second give 0.5; a rate of zero or less gives 0 instead of a
  // division.
  const double seconds = sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
  calls_.push_back(Call{0, "PlayVoice", {}, 1, seconds});
}

void SilentAudio::StopVoice() { calls_.push_back(Call{0, "StopVoice", {}, 0, 0}); }

std::vector<SilentAudio::Call> SilentAudio::CallsOf(const std::string& action) const {
  std::vector<Call> found;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
               [&](const Call& c) { return c.action == action; });
  return found;
}

}  // namespace pl
