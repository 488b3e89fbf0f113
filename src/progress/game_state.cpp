// The progress service: start-up, play time, and every query and change on the record.
//
// The operations that need the live conversations are in game_state_chats.cpp.
#include "progress/game_state.h"

#include <algorithm>
#include <array>
#include <string>

#include "conversation/chat.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "progress/save_load_service.h"

namespace pl {
namespace {

// 100 × part / whole rounded up, in integers, so that a complete collection gives 100.
int Percent(std::size_t part, std::size_t whole) {
  // An empty collection counts as 0 and never reaches the division.
  if (whole == 0) return 0;
  // Adding whole - 1 before dividing rounds up: 1 of 3 gives (100 + 2) / 3 = 34, and 3 of 3 gives
  // 302 / 3 = 100.
  return static_cast<int>((100 * part + whole - 1) / whole);
}

}  // namespace

GameState* GameState::Instance = nullptr;

GameState::GameState(FrameLoop& loop, System& system, const AppLibrary& library,
                     const PlayerSettings& settings, SaveSlots& slots)
    : Component(loop), system_(system), library_(library), settings_(settings), slots_(slots) {
  // The newest object becomes the Instance, and it does so before its start-up routine is started.
  Instance = this;
  StartRoutine(StartUp());
}

GameState::~GameState() {
  // If a newer GameState was built before this one is destroyed, Instance already points to the
  // newer one and must stay.
  if (Instance == this) Instance = nullptr;
}

Routine GameState::StartUp() {
  // Slot 0 holds the running game. The methods that read or change the record use currentState
  // without a null check, so this load has to come before them.
  currentState = slots_.Load(0);
  // The first minute is counted at once and the loop adds one after each wait, so a started minute
  // counts in full: 90 seconds of running add 120.
  currentState->Playtime = AddClamped(currentState->Playtime, 60);
  // The saved wallpaper is read by the phone as it is built (WallpaperImage).
  while (IsActive()) {
    co_await Wait(60.0);
    currentState->Playtime = AddClamped(currentState->Playtime, 60);
  }
}

// For changes: the member pointer picks a list of the record, which is created if absent. Queries
// use FindList instead, so that asking does not alter the record.
StringList& GameState::List(std::optional<StringList> GameStateData::*field) {
  auto& list = (*currentState).*field;
  if (!list) list.emplace();
  return *list;
}

// Null when the list was never created, which callers treat the same as an empty list.
const StringList* GameState::FindList(std::optional<StringList> GameStateData::*field) const {
  const auto& list = (*currentState).*field;
  return list ? &*list : nullptr;
}

// ----- contacts -----

void GameState::AddContact(const Actor& actor) {
  auto& contacts = currentState->Contacts;
  if (!contacts) contacts.emplace();
  // Only a new contact gets the empty state; setting it again would wipe the chat position of a
  // known one.
  if (!contacts->Contains(actor.Id)) contacts->Set(actor.Id, std::nullopt);
}

bool GameState::ContactOpened(const Actor& actor) const {
  // The entry alone counts, even while it has no chat state.
  return currentState->Contacts && currentState->Contacts->Contains(actor.Id);
}

// Empty in three cases: no contacts at all, an unknown contact, or a contact whose chat has no
// node yet.
std::optional<ChatState> GameState::ContactChatState(const Actor& actor) const {
  if (!currentState->Contacts) return std::nullopt;
  const auto* state = currentState->Contacts->Find(actor.Id);
  return state ? *state : std::nullopt;
}

void GameState::SetChatGraphNode(const Chat& chat, const DSDialogueSO& node) {
  // Creates the contact map if needed, which the unchecked access to Contacts below relies on.
  AddContact(chat.Actor);
  const DSDialogueContainerSO* graph = chat.currentDialogueGraph;
  // Replaces the whole state, so the delivered count of the previous node is not carried over.
  // Without a current graph the graph name is left empty.
  currentState->Contacts->Set(chat.Actor.Id,
                              ChatState(graph ? graph->FileName : std::string(), node.DialogueName));
}

int GameState::DeliveredOfNode(const Actor& actor) const {
  const std::optional<ChatState> state = ContactChatState(actor);
  // A negative count in the record reads as 0.
  return state ? std::max(0, state->Delivered) : 0;
}

void GameState::SetDeliveredOfNode(const Actor& actor, int count) {
  if (!currentState->Contacts) return;
  // The first test is for the contact, the second for its chat state; without both, the count is
  // dropped.
  if (auto* state = currentState->Contacts->Find(actor.Id); state && *state) (*state)->Delivered = count;
}

// ----- dialogue history -----

namespace {

// A node's history key in its pieces, which the lists look up without making a string of them.
std::array<std::string_view, 3> KeyPieces(const DSDialogueContainerSO& graph, const DSDialogueSO& node) {
  // These are views into the names of the graph and node, so they must be used while both exist.
  return {graph.FileName, "_", node.DialogueName};
}

}  // namespace

// Joins the same pieces that the lookups compare, for example Intro, _ and Start into Intro_Start.
// Saved records hold these keys, so another format would no longer match them.
std::string GameState::HistoryKey(const DSDialogueContainerSO& graph, const DSDialogueSO& node) {
  const auto pieces = KeyPieces(graph, node);
  std::string key;
  key.reserve(pieces[0].size() + pieces[1].size() + pieces[2].size());
  for (const std::string_view piece : pieces) key += piece;
  return key;
}

void GameState::AddNodeToHistory(const DSDialogueContainerSO& graph, const DSDialogueSO& node) {
  List(&GameStateData::NodeHistory).AddUnique(HistoryKey(graph, node));
}

bool GameState::NodeInHistory(const DSDialogueContainerSO& graph, const DSDialogueSO& node) const {
  const StringList* history = FindList(&GameStateData::NodeHistory);
  return history && history->IndexOfJoined(KeyPieces(graph, node)) >= 0;
}

const DSDialogueSO* GameState::LastNodeInHistory(
    const DSDialogueContainerSO& graph, const std::vector<const DSDialogueSO*>& nodes) const {
  // With fewer than two candidates there is nothing to compare, and the history is not consulted.
  if (nodes.size() < 2) return nodes.empty() ? nullptr : nodes.front();
  const StringList* history = FindList(&GameStateData::NodeHistory);
  const auto position = [&](const DSDialogueSO* node) -> std::ptrdiff_t {
    return history ? history->IndexOfJoined(KeyPieces(graph, *node)) : -1;
  };
  // Compares the first two candidates by their place in the history, with -1 for absent. Places 4
  // and 7 give the second node, 4 and -1 the first; if neither is there, the second is returned.
  return position(nodes[1]) >= position(nodes[0]) ? nodes[1] : nodes[0];
}

void GameState::AddSecondChoiceToHistory(const DSDialogueContainerSO& graph,
                                         const DSDialogueSO& node) {
  // Uses the same key format as the node history but a separate list, so a node can be in one and
  // not the other.
  List(&GameStateData::SecondChoicesHistory).AddUnique(HistoryKey(graph, node));
}

bool GameState::SecondChoiceInHistory(const DSDialogueContainerSO& graph,
                                      const DSDialogueSO& node) const {
  const StringList* history = FindList(&GameStateData::SecondChoicesHistory);
  return history && history->IndexOfJoined(KeyPieces(graph, node)) >= 0;
}

// Answers for many nodes with one search of the list. The result has one entry for each asked
// node, in the same order.
std::vector<bool> GameState::SecondChoicesInHistory(std::span<const NodeInGraph> asked) const {
  std::vector<bool> chosen(asked.size(), false);
  const StringList* history = FindList(&GameStateData::SecondChoicesHistory);
  if (!history || asked.empty()) return chosen;
  // The keys one after another in one text, viewed once it stops growing.
  std::string joined;
  std::vector<std::size_t> ends;
  ends.reserve(asked.size());
  for (const auto& [graph, node] : asked) {
    for (const std::string_view piece : KeyPieces(*graph, *node)) joined += piece;
    // Records where each key stops, as offsets stay right while the text grows and may move in
    // memory.
    ends.push_back(joined.size());
  }
  std::vector<std::string_view> keys;
  keys.reserve(asked.size());
  // Each key starts where the one before ended. Keys a_b and c_dd join to a_bc_dd with ends 3 and
  // 7, giving the ranges 0 to 3 and 3 to 7.
  for (std::size_t i = 0, start = 0; i < ends.size(); start = ends[i++])
    keys.emplace_back(joined.data() + start, ends[i] - start);
  std::vector<std::ptrdiff_t> positions(keys.size());
  history->IndexOfEach(keys, positions);
  for (std::size_t i = 0; i < positions.size(); ++i) chosen[i] = positions[i] >= 0;
  return chosen;
}

// ----- relationships -----

int GameState::GetRelationshipWith(const Actor& actor) const {
  if (!currentState->Relationships) return 0;
  const std::int32_t* score = currentState->Relationships->Find(actor.Id);
  return score ? *score : 0;
}

void GameState::AddRelationshipWith(const Actor& actor, int value) {
  auto& relationships = currentState->Relationships;
  if (!relationships) relationships.emplace();
  // An actor without a score starts from 0, so adding 3 and then -5 leaves -2. The clamped sum
  // keeps large values from overflowing.
  const std::int32_t score = AddClamped(GetRelationshipWith(actor), value);
  relationships->Set(actor.Id, score);
  Log::Warning(actor.Name + " relationship: " + std::to_string(score));
}

// ----- unlocks and story state -----

void GameState::StartChapter(const Chapter& chapter) {
  // Sent before the chapter is recorded, so a listener cannot count on ChapterOpened being true
  // yet.
  OnChapterStarted.Emit(chapter);
  List(&GameStateData::Chapters).Add(chapter.Id);
}

bool GameState::ChapterOpened(const Chapter& chapter) const {
  const StringList* chapters = FindList(&GameStateData::Chapters);
  return chapters && chapters->Contains(chapter.Id);
}

// Photos and video frames share the Gallery list, which is why GalleryOpened takes a bare id.
void GameState::SavePhoto(const Photo& photo) { List(&GameStateData::Gallery).Add(photo.Id); }

void GameState::SaveVideoFrames(const VideoFrames& videoFrames) {
  List(&GameStateData::Gallery).Add(videoFrames.Id);
}

bool GameState::GalleryOpened(const std::string& id) const {
  const StringList* gallery = FindList(&GameStateData::Gallery);
  return gallery && gallery->Contains(id);
}

// Returns copies, so the result stays valid when the gallery changes later.
std::vector<std::string> GameState::GalleryOpenedKeys() const {
  std::vector<std::string> keys;
  if (const StringList* gallery = FindList(&GameStateData::Gallery)) {
    keys.reserve(gallery->Size());
    // A null element (only an edited save has one) names nothing to show.
    for (const auto& id : gallery->Items())
      if (id) keys.push_back(*id);
  }
  return keys;
}

void GameState::AddTrigger(const Trigger& trigger) {
  List(&GameStateData::Triggers).Add(trigger.Id);
}

bool GameState::TriggerOpened(const Trigger& trigger) const {
  const StringList* triggers = FindList(&GameStateData::Triggers);
  return triggers && triggers->Contains(trigger.Id);
}

void GameState::SetLiveEnded(const VideoFrames& live) {
  // A stream already recorded returns here, so watching it again does not write the save again.
  if (LiveEnded(live)) return;
  List(&GameStateData::LiveEnded).AddUnique(live.Id);
  // Watching a live stream to its end delivers no message that would save it.
  slots_.Save(0, *currentState);
}

bool GameState::LiveEnded(const VideoFrames& live) const {
  const StringList* ended = FindList(&GameStateData::LiveEnded);
  return ended && ended->Contains(live.Id);
}

// ----- clock and play time -----

int GameState::GameHours() const { return currentState->GameHours; }
int GameState::GameMinutes() const { return currentState->GameMinutes; }
void GameState::SetGameTime(int hours, int minutes) { currentState->SetGameTime(hours, minutes); }
void GameState::AddGameTime(int hours, int minutes) { currentState->AddGameTime(hours, minutes); }
// Shows at least one minute, even if the record holds less.
int GameState::Playtime() const { return std::max<std::int32_t>(currentState->Playtime, 60); }

// ----- collection percentages -----

int GameState::GetPhotosPercent() const {
  // The library supplies both the opened items and the full collection, so both sizes must count
  // the same kind of item.
  return Percent(library_.PhotoLibrary.GetOpenedPhotos().size(),
                 library_.PhotoLibrary.Photos.size());
}

int GameState::GetVideosPercent() const {
  return Percent(library_.VideoLibrary.GetOpenedVideos().size(),
                 library_.VideoLibrary.Videos.size());
}

int GameState::GetLiveStreamsPercent() const {
  return Percent(library_.LiveStreamLibrary.GetOpenedLives().size(),
                 library_.LiveStreamLibrary.Lives.size());
}

// ----- wallpaper -----

const Photo* GameState::GetStateWallpaper() const {
  if (!currentState->Wallpaper) return nullptr;
  // The record holds only the photo's id; the photo itself comes from the library.
  return library_.PhotoLibrary.Get(*currentState->Wallpaper);
}

ImagePath GameState::WallpaperImage() const {
  const Photo* wallpaper = GetStateWallpaper();
  return wallpaper ? wallpaper->Image : ImagePath();
}

void GameState::SetStateWallpaper(const Photo& photo) {
  // Changes the record in memory only; it reaches a slot with the next save.
  currentState->Wallpaper = photo.Id;
  OnWallpaperChanged.Emit(photo.Image);
}

// ----- lifecycle -----

std::string GameState::SaveState(int slot) { return slots_.Save(slot, *currentState); }

SaveLoadService::SlotSummary GameState::SummarizeSlot(int slot) const { return slots_.Summarize(slot); }

std::optional<std::string> GameState::SlotText(int slot) const { return slots_.SlotText(slot); }

void GameState::ResetProgress() {
  // The fresh record goes into slot 0 before the restart, because start-up reads that slot.
  // currentState itself is left as it was.
  slots_.Save(0, GameStateData());
  system_.RestartScene();
}

bool GameState::ReloadProgress(int slot) {
  std::optional<GameStateData> data = slots_.TryLoad(slot);
  // A slot that cannot be loaded ends here, with slot 0 unchanged and no restart.
  if (!data) return false;
  // Copied to slot 0, so the chosen slot keeps its own record while play goes on in slot 0.
  slots_.Save(0, *data);
  system_.RestartScene();
  return true;
}

}  // namespace pl
