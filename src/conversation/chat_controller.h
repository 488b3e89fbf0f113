// ChatController, the driver that keeps every conversation moving: one pacing routine per
// opened contact, attachments applied on delivery, branch conditions tested every frame, the
// end of the story detected, and the moments the layers under the chat window go off and on.
#pragma once

#include <vector>

#include "content/records.h"
#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"

namespace pl {

class AppLibrary;
class Chat;
class GameState;
class Message;
class PlayerSettings;

// What the driver asks of the phone around it. The phone scene answers from its views, and a
// headless run answers for itself.
class DriverQueries {
 public:
  // The chapter announcement is on screen: the scans wait until it has gone.
  virtual bool IsNewChapterOpen() const = 0;
  // The global pause counter of notifications: deliveries wait while it is above 0.
  virtual int PauseCount() const = 0;
  // The chat window is shown: the layers it covers are switched off (OnLayersUnderChat).
  virtual bool IsChatWindowShown() const = 0;

 protected:
  ~DriverQueries() = default;
};

class ChatController : public Component {
 public:
  // Starts the start-up routine at once; its first scan comes one frame later, after the
  // progress service has loaded the automatic slot. `progress`, `library` and `settings`
  // (whose fast mode sets the typing pauses) outlive it.
  ChatController(FrameLoop& loop, GameState& progress, const AppLibrary& library, const PlayerSettings& settings);

  // The phone the driver asks; none (the default) holds nothing and shows no chat window.
  // The owner of `phone` unsets it before `phone` goes.
  void SetPhone(const DriverQueries* phone) { phone_ = phone; }

  void LateUpdate() override;
  // While no chat window shows over layers that are on, a step only notes that it is away.
  bool Idle() const override { return !hidden && !IsChatWindowShown(); }

  // The branch condition for a BranchChoice node's attachment.
  bool EvaluateCondition(const ContentAsset* attachment) const;
  // A time skip: sets or advances the in-game clock.
  void GameTimeAction(const AttachmentDelay& delay);

  // For tests: the contacts whose pacing has started, in order, and whether OnStoryOver was
  // raised.
  const std::vector<const Actor*>& Started() const { return processed; }
  bool StoryOverRaised() const { return gameOverTriggered; }

  // Raised by a scan for each conversation whose pacing it is about to start, so observers
  // see the conversation (and any rebuilt messages) before its first delivery.
  Signal<Chat&> OnChatStarted;
  // A message was delivered (added to its conversation, so saved): the banner's cue.
  Signal<Chat&, const Message&> OnMessageDelivered;
  // Every conversation stayed idle through the confirmation wait: the story has run out for
  // now. Raised once per run.
  Signal<> OnStoryOver;
  // The layers the chat window covers: off (false) half a second after it appeared, on again
  // (true) in the first frame after it is gone.
  Signal<bool> OnLayersUnderChat;

 private:
  Routine StartUp();
  void Scan();
  // The routines take what they keep by value: they outlive the caller's frame.
  Routine ChatProcessor(Chat* chat);
  Routine RunConditionAttachment(const ContentAsset* attachment, Chat* chat);
  void RunAttachment(const ContentAsset* attachment, Chat& chat);
  bool CheckVideoOrLive(const VideoFrames& videoFrames) const;
  // The opened contacts whose conversation the driver has not started yet, in list order.
  std::vector<const Actor*> Unstarted() const;
  // IsGameOver, and no opened contact still waits for the scan that starts its conversation.
  bool IsStoryOver() const;
  bool IsNewChapterOpen() const { return phone_ && phone_->IsNewChapterOpen(); }
  int PauseCount() const { return phone_ ? phone_->PauseCount() : 0; }
  bool IsChatWindowShown() const { return phone_ && phone_->IsChatWindowShown(); }

  GameState& progress_;
  const AppLibrary& library_;
  const PlayerSettings& settings_;
  const DriverQueries* phone_ = nullptr;
  std::vector<const Actor*> processed;
  bool gameOverTriggered = false;
  Micros hideAfterTime = 0;  // on the frame clock
  bool windowAway = false;   // the last step saw no chat window over layers that were on
  bool hidden = false;
};

}  // namespace pl
