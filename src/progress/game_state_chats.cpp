// The progress record's live conversations: finding or making them, and the questions the
// contacts list, the unread marker and the driver ask about them.
#include <algorithm>

#include "conversation/chat.h"
#include "progress/game_state.h"
#include "progress/game_state_data.h"

namespace pl {

Chat& GameStateData::GetChatWith(const Actor& actor) {
  for (const auto& chat : Chats)
    if (&chat->Actor == &actor) return *chat;

  std::optional<std::string> graphName, nodeName;
  if (Contacts)
    if (const auto* state = Contacts->Find(actor.Id); state && *state) {
      graphName = (*state)->Graph;
      nodeName = (*state)->Node;
    }
  // Making the conversation runs its first node, which may change this record (history,
  // contacts) but never Chats, so the new conversation is appended afterwards.
  auto chat = std::make_unique<Chat>(actor, graphName, nodeName);
  Chats.push_back(std::move(chat));
  return *Chats.back();
}

Chat& GameState::GetChatWith(const Actor& actor) { return currentState->GetChatWith(actor); }

ContactContentType GameState::GetContactContentType(const Actor& actor) {
  return GetChatWith(actor).GetContactContentType();
}

std::string GameState::GetContactMessage(const Actor& actor) {
  return GetChatWith(actor).GetContactMessage();
}

int GameState::GetUnreadMessagesCount(const Actor& actor) {
  return GetChatWith(actor).UnreadCount();
}

bool GameState::HasUnread() const {
  const auto& chats = currentState->Chats;
  return std::any_of(chats.begin(), chats.end(),
                     [](const auto& chat) { return chat->UnreadCount() > 0; });
}

bool GameState::IsGameOver() const {
  const auto& chats = currentState->Chats;
  return std::none_of(chats.begin(), chats.end(), [](const auto& chat) {
    return chat->IsWaitLive() || chat->IsActorPrepareMessage() || !chat->Choices().empty();
  });
}

}  // namespace pl
