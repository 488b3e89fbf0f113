// The progress record's live conversations: finding or making them (and saving what they
// report), and the questions the contacts list, the unread marker and the driver ask.
#include <algorithm>

#include "conversation/chat.h"
#include "progress/game_state.h"
#include "progress/game_state_data.h"

namespace pl {

Chat* GameState::ChatOf(const Actor& actor) const {
  for (const auto& chat : currentState->Chats)
    if (&chat->Actor == &actor) return chat.get();
  return nullptr;
}

const Chat* GameState::FindChatWith(const Actor& actor) const { return ChatOf(actor); }

Chat& GameState::GetOrCreateChatWith(const Actor& actor) {
  if (Chat* found = ChatOf(actor)) return *found;

  std::optional<std::string> graphName, nodeName;
  if (const auto& contacts = currentState->Contacts)
    if (const auto* state = contacts->Find(actor.Id); state && *state) {
      graphName = (*state)->Graph;
      nodeName = (*state)->Node;
    }
  auto chat = std::make_unique<Chat>(*this, settings_, actor);
  // Slot 0 follows every change the conversation reports, the first node's included.
  chatRecords_.push_back(chat->OnRecordChanged.Connect([this] { SaveState(0); }));
  // Running the first node may change this record (history, contacts) but never Chats, so
  // the new conversation is appended afterwards.
  chat->Start(graphName, nodeName);
  currentState->Chats.push_back(std::move(chat));
  return *currentState->Chats.back();
}

ContactContentType GameState::GetContactContentType(const Actor& actor) const {
  const Chat* chat = FindChatWith(actor);
  return chat ? chat->GetContactContentType() : ContactContentType::None;
}

std::string GameState::GetContactMessage(const Actor& actor) const {
  const Chat* chat = FindChatWith(actor);
  return chat ? chat->GetContactMessage() : std::string();
}

int GameState::GetUnreadMessagesCount(const Actor& actor) const {
  const Chat* chat = FindChatWith(actor);
  return chat ? chat->UnreadCount() : 0;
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
