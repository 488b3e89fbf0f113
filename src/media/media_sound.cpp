// MediaSound: the Sounds setting in front of the two voices.
#include "media/media_sound.h"

#include "progress/game_settings.h"

namespace pl {

// Both voices are created together or not at all, so enabled_, which Open sets only when loop_
// exists, also vouches for effect_; until the first Open it is false and nothing plays.
MediaSound::MediaSound(Audio* audio, const PlayerSettings& settings) : settings_(settings) {
  if (!audio) return;
  loop_ = audio->CreatePlayer();
  loop_->SetLoop(true);
  effect_ = audio->CreatePlayer();
}

void MediaSound::Open(const SoundPath& loop, float volume) {
  enabled_ = loop_ && settings_.Sounds();
  if (!loop_) return;
  // With sounds off, an empty path replaces the clip of the previous opening.
  loop_->SetClip(enabled_ ? loop : SoundPath());
  loop_->SetVolume(volume);
}

void MediaSound::Close() {
  if (loop_) loop_->Stop();
  if (effect_) effect_->Stop();
}

void MediaSound::SetLoopVolume(float volume) {
  if (loop_) loop_->SetVolume(volume);
}

void MediaSound::PauseLoop() {
  if (enabled_ && loop_->IsPlaying()) loop_->Pause();
}

void MediaSound::StartLoop() {
  // A video without a loop sound stops here, though its effects can still play.
  if (enabled_ && !loop_->Clip().empty()) loop_->Play();
}

void MediaSound::SetLoopPosition(double seconds) {
  if (enabled_) loop_->SetPosition(seconds);
}

void MediaSound::PlayEffect(const SoundPath& clip, float volume) {
  if (enabled_ && !clip.empty()) effect_->PlayOneShot(clip, volume);
}

}  // namespace pl
