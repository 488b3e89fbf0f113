// The running conversation with one contact: walks its dialogue graphs node by node,
// queues the contact's messages and offers the player's replies.
//
// Sections: construction and graph switching · running nodes · answering and delivering ·
// branches · contact summary · restoring earlier messages (chat_restore.cpp).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/language.h"
#include "content/records.h"
#include "conversation/message.h"
#include "platform/core/signal.h"

namespace pl {

class GameState;
class PlayerSettings;

class Chat {
 public:
  // A conversation that records its steps in `progress` and speaks the language of
  // `settings`, read as each text is made; both outlive it. It stays idle until Start.
  Chat(GameState& progress, const PlayerSettings& settings, const ::pl::Actor& actor);
  Chat(const Chat&) = delete;
  Chat& operator=(const Chat&) = delete;

  // Runs the first node: the entry graph's start node when graphName is empty, otherwise the
  // saved node of the saved graph, after rebuilding the messages that led there. A saved
  // graph or node that no longer exists starts the entry graph afresh (with a warning).
  void Start(const std::optional<std::string>& graphName, const std::optional<std::string>& nodeName);

  void SetDialogueGraph(const DSDialogueContainerSO* dialogueGraph,
                        const std::optional<std::string>& savedNode);
  void RunNode(const DSDialogueSO* node);
  // Called by the driver as it delivers the message at the head of the queue: counts it in
  // the record, so that a resumed node restores it instead of delivering it again.
  void CountDelivery();
  void SelectChoice(const DSDialogueChoiceData& choiceData);
  void SetChoices(const std::vector<DSDialogueChoiceData>* choices);
  // Returns the message as delivered, which stays where it is for as long as the chat lives.
  const Message& AddMessage(Message message);
  // True when the branch for `result` leads nowhere yet: ask again later.
  bool BranchChoiceOrRepeat(bool result);
  // Whether BranchChoiceOrRepeat(result) would say to ask again, changing nothing.
  bool BranchWaitsOn(bool result) const;

  ContactContentType GetContactContentType() const;
  std::string GetContactMessage() const;
  const Message* GetLastVisibleMessage() const;

  // The text of a node or a reply in `language`, its English text where that one is blank.
  static std::string GetLocalizedText(const DSDialogueSO& node, Language language);
  static std::string GetLocalizedText(const DSDialogueChoiceData& option, Language language);

  // Restoring (used only by the conversation itself, public for tests).
  std::vector<const DSDialogueContainerSO*> GetGraphsRecursive() const;
  const DSDialogueSO* GetNodeByName(const std::string& nodeName) const;
  const DSDialogueSO* FindNodeRecursive(const std::string& graphName,
                                        const std::string& nodeName) const;
  const DSDialogueSO* GetParentNode(const DSDialogueSO* node,
                                    const DSDialogueContainerSO* inGraph) const;
  // Puts the messages that led to `node` at the front of Messages, already read. The walk
  // goes from parent to parent and ends at a node without a parent or at a node it has
  // visited before, so it always ends, in time linear in the length of the rebuilt path.
  void RestoreNodeHistory(const DSDialogueContainerSO* inGraph, const DSDialogueSO* node,
                          const DSDialogueSO* exclude);

  bool IsActorPrepareMessage() const { return !MessagesQueue.empty(); }
  bool IsActorTypingMessage() const;
  bool CanAnswer() const { return !IsActorPrepareMessage() && !Choices().empty(); }
  bool IsWaitLive() const;
  int UnreadCount() const;
  // The FileName of the graph being walked; empty while there is none (a contact without an
  // entry graph).
  const std::string& CurrentDialogueGraph() const;
  // The reply options offered now: the offering node's own list, or empty.
  const std::vector<DSDialogueChoiceData>& Choices() const;

  Signal<> OnChoicesUpdated;
  Signal<const Message&> OnAddMessage;
  // The record moved on in a way the next message may not follow: a message was added (raised
  // after OnAddMessage), a Relationship node changed the score, or the node an answer leads
  // to ran. The progress service saves.
  Signal<> OnRecordChanged;

  const DSDialogueContainerSO* currentDialogueGraph = nullptr;
  // Messages are kept by value; a deque never moves one that was added at either end.
  std::deque<Message> MessagesQueue;
  std::deque<Message> Messages;  // delivered, oldest first
  const ::pl::Actor& Actor;
  const DSDialogueSO* NextNodeToRun = nullptr;
  const DSDialogueSO* nodeWithChoices = nullptr;
  const DSDialogueSO* currentBranchNode = nullptr;

 private:
  using Graphs = std::vector<const DSDialogueContainerSO*>;
  // SetDialogueGraph and RestoreNodeHistory with the contact's reachable graphs
  // (GetGraphsRecursive) at hand when Start has them: finding them looks at every node, and
  // so does a restore of graphs without parent tables.
  void EnterGraph(const DSDialogueContainerSO* dialogueGraph, const std::optional<std::string>& savedNode,
                  std::optional<Graphs> reachable);
  void RestoreNodeHistory(const DSDialogueContainerSO* inGraph, const DSDialogueSO* node,
                          const DSDialogueSO* exclude, Graphs reachable);
  // Appends the text pieces a node's text becomes, one message each.
  static void SplitLines(std::string_view text, std::vector<std::string_view>& pieces);
  void StartEntryGraphAfresh();
  // A resumed node runs again for what it delivers, but what the record already holds from
  // its first run (a relationship change, made as the node ran) is not applied again.
  enum class NodeRun { Fresh, Resumed };
  void RunNode(const DSDialogueSO* node, NodeRun run);
  // Moves the first `delivered` queued messages of a resumed node to Messages, read;
  // returns how many it moved.
  int RestoreDelivered(int delivered);

  GameState& progress_;
  const PlayerSettings& settings_;
  bool answerUnsaved_ = false;  // an answer was given and the node it leads to has not run

  const std::vector<DSDialogueChoiceData>* choices_ = nullptr;  // none: no options
};

}  // namespace pl
