// LiveMessage: the invitation to a live stream. Before the stream was ever opened it offers
// the live button; from the first opening on (or once it has ended) it shows the replay
// button with the ended caption.
#pragma once

#include "phone/base_message.h"
#include "phone/flow_row.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "progress/game_services.h"

namespace pl {

class LiveMessage : public BaseMessage {
 public:
  LiveMessage(Screen& screen, const PhoneLook& look, const GameServices& services);

  void SetContent(const Message& message) override;
  void OpenAgain();
  void OpenFirstTimes();

  Button* LiveButton;
  Button* EndedButton;
  Label* LiveEndedText;
  const VideoFrames* currentVideoFrames = nullptr;

 private:
  void ShowEnded(bool ended);
  Image* preview_;
  FlowRow* endedRow_;
  Connection liveTap_, endedTap_;
  const GameServices services_;
};

}  // namespace pl
