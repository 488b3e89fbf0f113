// VideoMessage: a video's preview tile with a play mark; a tap opens the video player.
#pragma once

#include "phone/base_message.h"
#include "phone/photo_message.h"

namespace pl {

class VideoMessage : public BaseMessage {
 public:
  VideoMessage(Screen& screen, const PhoneLook& look);

  void SetContent(const Message& message) override;
  void OnVideoClicked(const VideoFrames& videoFrames);

  PhotoMessageContent* ContentTemplate;

 private:
  Connection tap_;
};

// A round dark mark with a play icon (or a drawn triangle glyph), centred on its parent.
View& AddPlayMark(View& parent, const PhoneLook& look, float size);

}  // namespace pl
