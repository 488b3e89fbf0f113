// ChatController: the start-up scan, the pacing of each conversation, branch conditions,
// attachments and the layer switching under the chat window.
#include "conversation/chat_controller.h"

#include <algorithm>
#include <memory>

#include "content/libraries.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// All in seconds. The last one goes through ToMicros because LateUpdate compares it with the frame
// clock instead of waiting in a routine.
constexpr double kScanInterval = 1.0;
constexpr double kAfterChapterWindow = 0.15;
constexpr double kGameOverConfirmation = 4.0;
constexpr double kTypingPause = 3.0;
constexpr double kFastTypingPause = 1.5;
constexpr double kLayersOffDelay = 0.5;

}  // namespace

ChatController::ChatController(FrameLoop& loop, GameState& progress, const AppLibrary& library,
                               const PlayerSettings& settings)
    : Component(loop), progress_(progress), library_(library), settings_(settings) {
  StartRoutine(StartUp());
}

// ----- start-up routine and scan -----

Routine ChatController::StartUp() {
  co_await NextFrame();
  while (Enabled()) {
    Scan();
    co_await Wait(kScanInterval);
    co_await WaitUntil([this] { return !IsNewChapterOpen(); });
    co_await Wait(kAfterChapterWindow);
    if (IsStoryOver() && !gameOverTriggered) {
      co_await Wait(kGameOverConfirmation);
      if (IsStoryOver()) {
        gameOverTriggered = true;
        OnStoryOver.Emit();
      }
    }
  }
}

std::vector<const Actor*> ChatController::Unstarted() const {
  std::vector<const Actor*> unstarted;
  for (const Actor* actor : library_.ActorsLibrary.GetOpenedActors())
    if (std::find(processed.begin(), processed.end(), actor) == processed.end())
      unstarted.push_back(actor);
  return unstarted;
}

void ChatController::Scan() {
  for (const Actor* actor : Unstarted()) {
    Chat& chat = progress_.GetOrCreateChatWith(*actor);
    OnChatStarted.Emit(chat);
    StartRoutine(ChatProcessor(&chat));
  }
}

bool ChatController::IsStoryOver() const {
  if (!progress_.IsGameOver()) return false;
  // A contact opened after this cycle's scan (a contact card as someone's last message) has
  // no conversation yet, so the progress service cannot see it; its story is still to come.
  return Unstarted().empty();
}

// ----- pacing one conversation -----

Routine ChatController::ChatProcessor(Chat* chat) {
  Log::Info("Start chat processor with " + chat->Actor.Name);
  processed.push_back(&chat->Actor);
  while (Enabled()) {
    if (chat->IsActorPrepareMessage()) {
      // Fast mode is read as the pause begins: switching it changes the next pause only.
      co_await Wait(settings_.FastMode() ? kFastTypingPause : kTypingPause);
      co_await WaitUntil([this] { return PauseCount() <= 0; });
      if (chat->MessagesQueue.empty()) continue;  // the queue was replaced meanwhile
      Message message = std::move(chat->MessagesQueue.front());
      chat->MessagesQueue.pop_front();
      if (message.isBranch && message.attachment) {
        StartRoutine(RunConditionAttachment(message.attachment, chat));
      } else {
        chat->CountDelivery();
        RunAttachment(message.attachment, *chat);
        const Message& delivered = chat->AddMessage(std::move(message));
        OnMessageDelivered.Emit(*chat, delivered);
      }
      co_await NextFrame();
    } else if (chat->NextNodeToRun) {
      chat->RunNode(chat->NextNodeToRun);
      co_await NextFrame();
    } else {
      // Nothing to do until a reply picked or a branch taken gives the conversation a node
      // to run or messages to deliver.
      co_await WaitUntil([this, chat] {
        return !Enabled() || chat->IsActorPrepareMessage() || chat->NextNodeToRun;
      });
    }
  }
}

// ----- branches -----

bool ChatController::EvaluateCondition(const ContentAsset* attachment) const {
  switch (BranchConditionOf(attachment)) {
    case BranchCondition::Flag: return progress_.TriggerOpened(*AssetAs<Trigger>(attachment));
    case BranchCondition::Chapter: return progress_.ChapterOpened(*AssetAs<Chapter>(attachment));
    case BranchCondition::Contact: return progress_.ContactOpened(*AssetAs<Actor>(attachment));
    case BranchCondition::Photo: return progress_.GalleryOpened(AssetAs<Photo>(attachment)->Id);
    case BranchCondition::Video: return CheckVideoOrLive(*AssetAs<VideoFrames>(attachment));
    case BranchCondition::Never: return false;
  }
  return false;
}

Routine ChatController::RunConditionAttachment(const ContentAsset* attachment, Chat* chat) {
  // Nothing announces that a condition has come true, so it is asked again each frame.
  while (chat->BranchChoiceOrRepeat(EvaluateCondition(attachment)))
    co_await WaitUntil([this, attachment, chat] { return !chat->BranchWaitsOn(EvaluateCondition(attachment)); });
  co_await NextFrame();
}

bool ChatController::CheckVideoOrLive(const VideoFrames& videoFrames) const {
  if (library_.LiveStreamLibrary.Contains(&videoFrames))
    return progress_.LiveEnded(videoFrames);
  return progress_.GalleryOpened(videoFrames.Id);
}

// ----- attachments -----

void ChatController::RunAttachment(const ContentAsset* attachment, Chat& chat) {
  if (!attachment) return;
  switch (attachment->Kind()) {
    case AssetKind::DialogueGraph:
      chat.SetDialogueGraph(AssetAs<DSDialogueContainerSO>(attachment), std::nullopt);
      break;
    case AssetKind::TimeSkip: GameTimeAction(*AssetAs<AttachmentDelay>(attachment)); break;
    case AssetKind::Chapter: progress_.StartChapter(*AssetAs<Chapter>(attachment)); break;
    case AssetKind::Actor: progress_.AddContact(*AssetAs<Actor>(attachment)); break;
    case AssetKind::Photo: progress_.SavePhoto(*AssetAs<Photo>(attachment)); break;
    case AssetKind::PhotoGroup: {
      const PhotoGroup& group = *AssetAs<PhotoGroup>(attachment);
      if (group.Photo1) progress_.SavePhoto(*group.Photo1);
      if (group.Photo2) progress_.SavePhoto(*group.Photo2);
      break;
    }
    case AssetKind::VideoFrames: progress_.SaveVideoFrames(*AssetAs<VideoFrames>(attachment)); break;
    case AssetKind::Trigger: progress_.AddTrigger(*AssetAs<Trigger>(attachment)); break;
    // The player's photo travels with the reply; the others are no attachment of a node.
    case AssetKind::PlayerPhoto:
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::EmojiLibrary: break;
  }
}

void ChatController::GameTimeAction(const AttachmentDelay& delay) {
  if (delay.NextDay == NextDayTime::None)
    progress_.AddGameTime(delay.Hours, delay.Minutes);
  else
    progress_.SetGameTime(delay.Hours, delay.Minutes);
  Log::Info("Add game time!");
}

// ----- layers under the chat window -----

void ChatController::LateUpdate() {
  if (!IsChatWindowShown()) {
    if (hidden) {
      hidden = false;
      OnLayersUnderChat.Emit(true);
    } else {
      windowAway = true;
    }
    return;
  }
  if (windowAway) {
    // Half a second after the last frame without the window, which is the one before this:
    // frames a headless clock passed over were idle ones, so without it too.
    windowAway = false;
    hideAfterTime = Loop().TimeMicros() - Loop().FrameTimeMicros() + ToMicros(kLayersOffDelay);
  }
  if (!hidden && Loop().TimeMicros() > hideAfterTime) {
    hidden = true;
    OnLayersUnderChat.Emit(false);
  }
}

}  // namespace pl
