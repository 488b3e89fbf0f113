// ChatController, the driver that keeps every conversation moving: one pacing routine per
// opened contact, attachments applied on delivery, branch conditions tested every frame, the
// end of the story detected and the layers under the chat window switched off.
#pragma once

#include <functional>
#include <vector>

#include "content/records.h"
#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"

namespace pl {

class Chat;
class Message;

// What the driver asks of the scene around it. An unset hook does nothing, answers false or
// counts 0.
struct DriverScene {
  std::function<void(Chat&, const Message&)> notify;  // the banner for a delivered message
  std::function<bool()> isNewChapterOpen;              // the chapter announcement's modal
  std::function<bool()> isChatWindowShown;
  std::function<void()> showComingSoon;
  std::function<void(bool)> setLayersEnabled;  // the layers the chat window covers
  std::function<int()> pauseCount;             // the global pause counter of notifications
};

class ChatController : public Component {
 public:
  // Starts the start-up routine at once; its first scan comes one frame later, after the
  // progress service has loaded the automatic slot.
  ChatController(FrameLoop& loop, DriverScene scene);

  void LateUpdate() override;

  // The routines take what they keep by value: they outlive the caller's frame.
  Routine ChatProcessor(Chat* chat);
  Routine RunConditionAttachment(const ContentAsset* attachment, Chat* chat);
  void RunAttachment(const ContentAsset* attachment, Chat& chat);
  static bool CheckVideoOrLive(const VideoFrames& videoFrames);
  static void GameTimeAction(const AttachmentDelay& delay);
  // The branch condition for a BranchChoice node's attachment.
  static bool EvaluateCondition(const ContentAsset* attachment);

  // Raised by a scan for each conversation whose pacing it is about to start, so observers
  // see the conversation (and any rebuilt messages) before its first delivery.
  Signal<Chat&> OnChatStarted;

  std::vector<const Actor*> processed;
  bool gameOverTriggered = false;
  Micros hideAfterTime = 0;  // on the frame clock
  bool hidden = false;

 private:
  Routine StartUp();
  void Scan();
  // The opened contacts whose conversation the driver has not started yet, in list order.
  std::vector<const Actor*> Unstarted() const;
  // IsGameOver, and no opened contact still waits for the scan that starts its conversation.
  bool IsStoryOver() const;
  bool IsNewChapterOpen() const { return scene_.isNewChapterOpen && scene_.isNewChapterOpen(); }
  int PauseCount() const { return scene_.pauseCount ? scene_.pauseCount() : 0; }

  DriverScene scene_;
};

}  // namespace pl
