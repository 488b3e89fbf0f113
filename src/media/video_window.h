// VideoWindow: the window over the phone that plays one frame video, reused for every video.
// Callers hand it the video (SetFrames) and show it; its close control and the back key
// hide it, which stops the player.
#pragma once

#include "media/frames_player.h"
#include "platform/ui/label.h"

namespace pl {

class VideoWindow : public View {
 public:
  // Starts hidden, covering the whole screen on top of everything. `settings` outlives it.
  VideoWindow(Screen& screen, const MediaLook& look, const PlayerSettings& settings);

  void SetFrames(const VideoFrames& videoFrames) { FramesPlayer->VideoFrames = &videoFrames; }
  // SetFrames, then Show.
  void Open(const VideoFrames& videoFrames);

  ::pl::FramesPlayer* FramesPlayer;
  Label& TitleLabel() const { return *title_; }
  Button& CloseButton() const { return *close_; }

 protected:
  void LayoutChildren() override;
  bool AcceptsTap() const override { return true; }

 private:
  View* shade_;
  Label* title_;
  Button* close_;
  Connection closeTap_;
};

// A round close control in the top-right corner, the story's close icon or a cross.
Button& AddCloseControl(View& parent, const MediaLook& look);

}  // namespace pl
