// ConversationWatch: following the driver's conversations and answering their offers.
#include "app/conversation_watch.h"

#include "content/libraries.h"
#include "progress/game_state.h"

namespace pl {

ConversationWatch::ConversationWatch(ChatController& driver, Hooks hooks) : hooks_(std::move(hooks)) {
  started_ = driver.OnChatStarted.Connect([this](Chat& chat) { Watch(chat); });
}

void ConversationWatch::Watch(Chat& chat) {
  if (hooks_.started) hooks_.started(chat);
  auto& watched = *watched_.emplace_back(std::make_unique<Watched>(
      Watched{&chat, !chat.Choices().empty(), Connection(), Connection()}));
  watched.added = chat.OnAddMessage.Connect([this, &chat](const Message& message) {
    if (hooks_.delivered) hooks_.delivered(chat, message);
  });
  watched.choices = chat.OnChoicesUpdated.Connect(
      [&watched] { watched.offerPending = !watched.chat->Choices().empty(); });
}

void ConversationWatch::AnswerReady(ChoicePicker& picker, const std::function<bool()>& stop) {
  for (const auto& watched : watched_) {
    Chat& chat = *watched->chat;
    if (!watched->offerPending || !chat.CanAnswer()) continue;
    watched->offerPending = false;
    chat.SelectChoice(picker.Pick(chat.Choices()));
    if (stop && stop()) return;
  }
}

void ConversationWatch::WatchLiveAtOnce(const Message& message) {
  const auto* live = dynamic_cast<const VideoFrames*>(message.attachment);
  if (live && !message.isChoice && AppLibrary::Instance->IsLiveStream(*live))
    GameState::Instance->SetLiveEnded(*live);
}

}  // namespace pl
