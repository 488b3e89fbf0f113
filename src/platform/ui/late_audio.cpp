// LateAudio: players that keep what they were asked until the device's own take over.
#include "platform/ui/late_audio.h"

#include <algorithm>
#include <utility>

namespace pl {

// A player with two stages: until Open it only records what it was asked, afterwards it forwards
// to device_. audio_ is set only while the player is listed in its LateAudio's players_. paused_
// is set only on top of playing_, so a paused player has both flags true.
class LateAudio::Player : public AudioPlayer {
 public:
  explicit Player(LateAudio& audio) : audio_(&audio) { audio_->players_.push_back(this); }
  ~Player() override {
    // After Open or Orphan there is no list left to leave.
    if (audio_) std::erase(audio_->players_, this);
  }

  // The device's player takes the clip, volume, loop, place and state asked so far.
  void Open(Audio& device) {
    audio_ = nullptr;
    device_ = device.CreatePlayer();
    device_->SetClip(Clip());
    device_->SetVolume(Volume());
    device_->SetLoop(Loop());
    // The place is set after the clip it belongs to, and before Play, so that the sound starts
    // from there.
    if (position_ > 0) device_->SetPosition(position_);
    if (!playing_) return;
    device_->Play();
    // A paused player is started and then paused, so that a later Play on the device's player
    // resumes it.
    if (paused_) device_->Pause();
  }
  // Its LateAudio is gone first: nothing is handed over any more.
  void Orphan() { audio_ = nullptr; }

  void Play() override {
    if (device_) return device_->Play();
    // Play resumes a paused player, starts a stopped one only if it has a clip, and changes
    // nothing on one that is playing.
    if (paused_)
      paused_ = false;
    else if (!playing_)
      playing_ = !Clip().empty();
  }
  void Pause() override {
    if (device_) return device_->Pause();
    if (IsPlaying()) paused_ = true;
  }
  void Stop() override {
    if (device_) return device_->Stop();
    playing_ = paused_ = false;
    position_ = 0;
  }
  bool IsPlaying() const override { return device_ ? device_->IsPlaying() : playing_ && !paused_; }
  // Before the device opens, time does not move on for a clip: it starts there once heard.
  double Position() const override { return device_ ? device_->Position() : position_; }
  void SetPosition(double seconds) override {
    if (device_) return device_->SetPosition(seconds);
    position_ = std::max(0.0, seconds);
  }
  void PlayOneShot(const std::string& clip, float volume) override {
    if (device_) return device_->PlayOneShot(clip, volume);
    // The sound waits in the LateAudio's queue, so it is still played if this player is destroyed
    // first. The player's volume is multiplied in now: 0.5 at a player volume of 0.8 waits as 0.4,
    // whatever the volume becomes later. An orphaned player drops the sound.
    if (audio_) audio_->waiting_.push_back({clip, volume * Volume(), {}, 0});
  }

 protected:
  void ClipChanged() override {
    if (device_) return device_->SetClip(Clip());
    // A new clip begins stopped and at 0, so Play has to be asked again.
    Stop();
  }
  void VolumeChanged() override {
    // Nothing to record before the device opens, as Open reads Volume() then; the loop flag works
    // the same way.
    if (device_) device_->SetVolume(Volume());
  }
  void LoopChanged() override {
    if (device_) device_->SetLoop(Loop());
  }

 private:
  LateAudio* audio_;  // until the device opens
  std::unique_ptr<AudioPlayer> device_;
  bool playing_ = false, paused_ = false;
  double position_ = 0;
};

LateAudio::~LateAudio() {
  // Players may outlive this object; clearing their pointer keeps their destructors from reaching
  // into a list that is gone.
  for (Player* player : players_) player->Orphan();
}

void LateAudio::Open(std::unique_ptr<Audio> device) {
  if (device_ || !device) return;
  device_ = std::move(device);
  // The list is emptied before the loop, as the players leave it for good once they have the
  // device's own.
  for (Player* player : std::exchange(players_, {})) player->Open(*device_);
  for (Waiting& sound : std::exchange(waiting_, {})) {
    // Empty samples mark a one-shot; PlayVoice queues no line without samples, so the two can't be
    // confused.
    if (sound.samples.empty())
      device_->PlayOneShot(sound.clip, sound.volume);
    else
      device_->PlayVoice(std::move(sound.samples), sound.sampleRate);
  }
}

std::unique_ptr<AudioPlayer> LateAudio::CreatePlayer() {
  // Once the device is open its own player is handed out directly, with no wrapper around it.
  if (device_) return device_->CreatePlayer();
  return std::make_unique<Player>(*this);
}

void LateAudio::PlayOneShot(const std::string& clip, float volume) {
  if (device_) return device_->PlayOneShot(clip, volume);
  waiting_.push_back({clip, volume, {}, 0});
}

void LateAudio::Update() {
  if (device_) device_->Update();
}

void LateAudio::PlayVoice(std::vector<std::int16_t> samples, int sampleRate) {
  if (device_) return device_->PlayVoice(std::move(samples), sampleRate);
  if (samples.empty() || sampleRate <= 0) return;
  waiting_.push_back({"", 0, std::move(samples), sampleRate});
}

void LateAudio::StopVoice() {
  if (device_) return device_->StopVoice();
  // Only spoken lines are removed; the waiting one-shots keep their order.
  std::erase_if(waiting_, [](const Waiting& sound) { return !sound.samples.empty(); });
}

}  // namespace pl
