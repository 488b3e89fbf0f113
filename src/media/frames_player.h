// FramesPlayer: plays a frame video inside the video window. Each frame holds, then
// cross-fades into the next; after the last comes the first again, for as long as the window
// is shown, over a looping sound with one-shot effects tied to single frames. A play button
// pauses the holds (a fade under way runs to its end), a sound button mutes, and a progress
// bar estimates how far one pass has come.
#pragma once

#include "content/records.h"
#include "media/frame_stage.h"
#include "media/media_look.h"
#include "media/media_sound.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"

namespace pl {

class FramesPlayer : public View {
 public:
  // `settings` (the Sounds setting) outlives the player.
  FramesPlayer(Screen& screen, const MediaLook& look, const PlayerSettings& settings);

  // The video to play; written before the window is shown.
  const ::pl::VideoFrames* VideoFrames = nullptr;

  Image& CurrentFrame() const { return stage_->CurrentFrame(); }
  Image& NextFrame() const { return stage_->NextFrame(); }
  FrameStage& Stage() const { return *stage_; }
  const MediaSound& Sound() const { return sound_; }
  std::string PlayIcon, PauseIcon;
  Button* PlayButton;
  Button* SoundButton;
  Panel* MutedMark;  // the badge on SoundButton, shown while muted
  // Only written by the player: nothing reads it back.
  Slider* PlaySlider;

  int frameNumber = 0;
  float value = 0;
  double waitToTime = 0;
  bool isPaused = false;
  bool isMuted = false;
  CameraShaker* cameraShaker;

  void TogglePause();
  void ToggleMute();

 protected:
  void OnShow() override;
  void OnHide() override;
  void Update() override;
  void LayoutChildren() override;

 private:
  int FrameAfter(int frame) const;
  void SetFrame();
  void ShowPlayIcon();
  void ShowSoundState();

  const MediaLook& look_;
  FrameStage* stage_;
  View* controls_;
  MediaSound sound_;
  Connection playTap_, soundTap_;
};

}  // namespace pl
