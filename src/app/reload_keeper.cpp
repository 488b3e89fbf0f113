// Keeping the open view and the read messages across a reload of the story.
#include "app/reload_keeper.h"

#include "app/open_view.h"
#include "app/phone_scene.h"
#include "conversation/chat.h"
#include "progress/game_state.h"

namespace pl {

KeptPhone KeepPhone(PhoneScene& scene) {
  KeptPhone kept{ShownView(scene), {}};
  if (const GameState* state = GameState::Instance; state && state->currentState)
    for (const auto& chat : state->currentState->Chats) {
      std::vector<bool>& unread = kept.unread[chat->Actor.assetName];
      for (const Message& message : chat->Messages) unread.push_back(message.isUnread);
    }
  return kept;
}

KeptReading::KeptReading(PhoneScene& scene, const Story& story, KeptPhone kept) : unread_(std::move(kept.unread)) {
  started_ = scene.Session().driver.OnChatStarted.Connect([this](Chat& chat) { Follow(chat); });
  // A record the edit removed leaves the phone on what opened before it.
  OpenView(scene, story, kept.view);
}

void KeptReading::Follow(Chat& chat) {
  const auto it = unread_.find(chat.Actor.assetName);
  if (it == unread_.end()) return;
  const std::vector<bool>& unread = it->second;
  for (std::size_t i = 0; i < chat.Messages.size() && i < unread.size(); ++i) chat.Messages[i].isUnread = unread[i];
  // The edited story may lead elsewhere: past what was delivered before, messages are new.
  added_.push_back(chat.OnAddMessage.Connect([&chat, &unread](const Message&) {
    if (chat.Messages.size() <= unread.size()) chat.Messages.back().isUnread = unread[chat.Messages.size() - 1];
  }));
}

}  // namespace pl
