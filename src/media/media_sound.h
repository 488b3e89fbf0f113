// MediaSound: the two voices of a media player, its loop and its one-shot frame effects.
// A player who switched the Sounds setting off hears neither; without an audio backend both
// stay silent.
#pragma once

#include <memory>

#include "content/records.h"
#include "platform/ui/audio.h"

namespace pl {

class PlayerSettings;

class MediaSound {
 public:
  // `audio` may be null: nothing plays. `settings` outlives it.
  MediaSound(Audio* audio, const PlayerSettings& settings);

  // Reads the Sounds setting (it cannot change while a player covers the phone) and sets
  // the loop's clip and volume; the loop starts with StartLoop.
  void Open(const SoundPath& loop, float volume);
  // Plays the loop, from where it paused, when there is a clip and sounds are on.
  void StartLoop();
  // Stops both voices.
  void Close();

  void SetLoopVolume(float volume);
  void PauseLoop();
  void SetLoopPosition(double seconds);
  // One-shot over whatever plays, effects may overlap.
  void PlayEffect(const SoundPath& clip, float volume);

  // The voices, for tests; null without an audio backend.
  AudioPlayer* AudioMainLoop() const { return loop_.get(); }
  AudioPlayer* AudioFrameEffect() const { return effect_.get(); }
  bool Enabled() const { return enabled_; }

 private:
  std::unique_ptr<AudioPlayer> loop_;
  std::unique_ptr<AudioPlayer> effect_;
  const PlayerSettings& settings_;
  bool enabled_ = false;
};

}  // namespace pl
