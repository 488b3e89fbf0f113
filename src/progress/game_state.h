// The progress service: the current record and every query and change on it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/libraries.h"
#include "conversation/message.h"
#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"

namespace pl {

class PlayerSettings;
class PreferencesStore;
class System;
class Chat;

class GameState : public Component, public OpenedRecords {
 public:
  // Loads slot 0 and starts counting play time before the first frame (the start-up routine
  // runs at once up to its first wait). `library`, the story's registry, `settings`, whose
  // language the conversations it makes speak, and `slots`, which it loads and saves, outlive it.
  GameState(FrameLoop& loop, System& system, const AppLibrary& library, const PlayerSettings& settings,
            SaveSlots& slots);
  ~GameState() override;

  static GameState* Instance;
  std::optional<GameStateData> currentState;

  // The registry whose records this progress counts.
  const AppLibrary& Library() const { return library_; }

  // What the phone shows of progress changes; the scene connects them to its views.
  // A chapter started: raised before the chapter counts as opened.
  Signal<const Chapter&> OnChapterStarted;
  // A new wallpaper was chosen (its image). The one saved is WallpaperImage().
  Signal<const ImagePath&> OnWallpaperChanged;
  // A conversation's Relationship node changed the contact's score by the value (never 0).
  Signal<const Actor&, int> OnRelationshipChanged;

  // Conversations and contacts. The contact's conversation, made and its first node run
  // when there is none yet; slot 0 is saved whenever it reports a change to the record.
  Chat& GetOrCreateChatWith(const Actor& actor);
  // The contact's conversation, or none while nothing has made it. The contact summaries
  // below only read: a contact without a conversation shows nothing and no unread messages.
  const Chat* FindChatWith(const Actor& actor) const;
  void AddContact(const Actor& actor);
  bool ContactOpened(const Actor& actor) const override;
  std::optional<ChatState> ContactChatState(const Actor& actor) const;
  void SetChatGraphNode(const Chat& chat, const DSDialogueSO& node);
  // How many messages of the contact's current node were delivered (ChatState::Delivered);
  // 0 for a contact without a position.
  int DeliveredOfNode(const Actor& actor) const;
  void SetDeliveredOfNode(const Actor& actor, int count);
  ContactContentType GetContactContentType(const Actor& actor) const;
  std::string GetContactMessage(const Actor& actor) const;
  int GetUnreadMessagesCount(const Actor& actor) const;
  bool HasUnread() const;
  bool IsGameOver() const;

  // Dialogue history.
  void AddNodeToHistory(const DSDialogueContainerSO& graph, const DSDialogueSO& node);
  bool NodeInHistory(const DSDialogueContainerSO& graph, const DSDialogueSO& node) const;
  const DSDialogueSO* LastNodeInHistory(const DSDialogueContainerSO& graph,
                                        const std::vector<const DSDialogueSO*>& nodes) const;
  void AddSecondChoiceToHistory(const DSDialogueContainerSO& graph, const DSDialogueSO& node);
  bool SecondChoiceInHistory(const DSDialogueContainerSO& graph, const DSDialogueSO& node) const;
  // SecondChoiceInHistory of each (graph, node), in order, asked together (a restore asks
  // thousands).
  using NodeInGraph = std::pair<const DSDialogueContainerSO*, const DSDialogueSO*>;
  std::vector<bool> SecondChoicesInHistory(std::span<const NodeInGraph> asked) const;
  static std::string HistoryKey(const DSDialogueContainerSO& graph, const DSDialogueSO& node);

  // Relationships.
  int GetRelationshipWith(const Actor& actor) const;
  void AddRelationshipWith(const Actor& actor, int value);

  // Unlocks and story state.
  void StartChapter(const Chapter& chapter);
  bool ChapterOpened(const Chapter& chapter) const override;
  void SavePhoto(const Photo& photo);
  void SaveVideoFrames(const VideoFrames& videoFrames);
  bool GalleryOpened(const std::string& id) const override;
  std::vector<std::string> GalleryOpenedKeys() const;
  void AddTrigger(const Trigger& trigger);
  bool TriggerOpened(const Trigger& trigger) const;
  void SetLiveEnded(const VideoFrames& live);
  bool LiveEnded(const VideoFrames& live) const;

  // Clock and play time.
  int GameHours() const;
  int GameMinutes() const;
  void SetGameTime(int hours, int minutes);
  void AddGameTime(int hours, int minutes);
  int Playtime() const;  // at least 60

  int GetPhotosPercent() const;
  int GetVideosPercent() const;
  int GetLiveStreamsPercent() const;
  int GetSmartToyScenesPercent() const { return 0; }

  const Photo* GetStateWallpaper() const;
  // The saved wallpaper's image, or empty when there is none or its photo has no image.
  ImagePath WallpaperImage() const;
  void SetStateWallpaper(const Photo& photo);  // does not save

  // Lifecycle.
  // Returns why the save did not reach storage; empty when it did (SaveSlots::Save).
  std::string SaveState(int slot);
  // What the slot's row shows, read without loading it.
  SaveLoadService::SlotSummary SummarizeSlot(int slot) const;
  // The slot's saved text, read without loading it; none when the slot holds none.
  std::optional<std::string> SlotText(int slot) const;
  void ResetProgress();
  // Copies the slot into slot 0 and restarts; a slot that cannot be read is refused (false),
  // and nothing is written.
  bool ReloadProgress(int slot);

 private:
  Routine StartUp();
  Chat* ChatOf(const Actor& actor) const;
  // The record's lists and maps, made present when a change needs them.
  StringList& List(std::optional<StringList> GameStateData::*field);
  const StringList* FindList(std::optional<StringList> GameStateData::*field) const;

  System& system_;
  const AppLibrary& library_;
  const PlayerSettings& settings_;
  SaveSlots& slots_;
  // What the conversations report, each saved to slot 0.
  std::vector<Connection> chatRecords_;
};

}  // namespace pl
