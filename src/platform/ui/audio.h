// Audio playback behind a small interface: players with a clip, volume, loop, play, pause and
// position, and one-shot effects over whatever plays. A silent backend records every call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pl {

// One voice. Clips are sound file paths; an empty clip plays nothing.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  const std::string& Clip() const { return clip_; }
  // Changing the clip stops what plays.
  void SetClip(std::string clip);
  float Volume() const { return volume_; }
  // Clamped to 0..1; takes effect at once, also while playing.
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) {
    loop_ = loop;
    LoopChanged();
  }

  // Plays the clip; after Pause it continues where it paused.
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // Seconds into the clip.
  virtual double Position() const = 0;
  virtual void SetPosition(double seconds) = 0;
  // Plays `clip` once at `volume` × the player's volume, over anything playing.
  virtual void PlayOneShot(const std::string& clip, float volume) = 0;

 protected:
  virtual void ClipChanged() { Stop(); }
  virtual void VolumeChanged() {}
  virtual void LoopChanged() {}

 private:
  std::string clip_;
  float volume_ = 1;
  bool loop_ = false;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  virtual void PlayOneShot(const std::string& clip, float volume) = 0;
  // Once a frame: finishes what the backend cannot do from its own thread.
  virtual void Update() {}
  // True when nothing can be heard (the silent backend, or no sound device).
  virtual bool IsMuted() const = 0;
  // A voice of its own for speech: mono 16-bit samples at `sampleRate`, played after what
  // the voice still says, whatever the Sounds setting (reading aloud is asked for apart).
  virtual void PlayVoice(std::vector<std::int16_t> samples, int sampleRate) = 0;
  // Silences the voice and forgets what waits to be said.
  virtual void StopVoice() = 0;
};

// Plays nothing and records every call, for tests and machines without sound.
class SilentAudio : public Audio {
 public:
  struct Call {
    int player = 0;  // 0: the backend's own one-shot
    std::string action;  // "Play", "Pause", "Stop", "SetPosition", "PlayOneShot", "PlayVoice", "StopVoice"
    std::string clip;
    float volume = 0;
    double position = 0;
    bool operator==(const Call&) const = default;
  };

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void PlayOneShot(const std::string& clip, float volume) override;
  bool IsMuted() const override { return true; }
  // Recorded as "PlayVoice" with the seconds of sound as position, and "StopVoice".
  void PlayVoice(std::vector<std::int16_t> samples, int sampleRate) override;
  void StopVoice() override;

  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of one action, in order.
  std::vector<Call> CallsOf(const std::string& action) const;
  void Clear() { calls_.clear(); }

 private:
  class Player;
  std::vector<Call> calls_;
  int lastPlayer_ = 0;
};

}  // namespace pl
