// Stories made in code for conversation tests, and the services a conversation runs on
// (registry, progress service, settings, save slots) over a memory store and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/libraries.h"
#include "content/story.h"
#include "conversation/chat.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"

namespace pl::testing {

// Adds records to a Story in a few lines. Records live in the story's deques, so the
// references returned stay valid while more are added.
class StoryBuilder {
 public:
  Story story;

  DSDialogueContainerSO& Graph(const std::string& fileName) {
    auto& graph = story.graphs.emplace_back();
    graph.Initialize(fileName);
    graph.assetName = fileName;
    return graph;
  }

  // The first node added to a graph is its start node.
  DSDialogueSO& Node(DSDialogueContainerSO& graph, const std::string& name,
                     DSDialogueType type = DSDialogueType::SingleChoice,
                     const std::string& text = "", const ContentAsset* attachment = nullptr) {
    auto& node = story.nodes.emplace_back();
    node.assetName = name;
    node.DialogueName = name;
    node.Text = text;
    node.DialogueType = type;
    node.Attachment = attachment;
    node.IsStartingDialogue = graph.UngroupedDialogues.empty();
    graph.UngroupedDialogues.push_back(&node);
    return node;
  }

  static DSDialogueChoiceData& Link(DSDialogueSO& from, const std::string& text,
                                    const DSDialogueSO* to) {
    auto& choice = from.Choices.emplace_back();
    choice.Text = text;
    choice.NextDialogue = to;
    return choice;
  }
  // A SingleChoice or Relationship step: "Next" to the following node.
  static void Then(DSDialogueSO& from, const DSDialogueSO* to) { Link(from, "Next", to); }
  // A BranchChoice node's two ways on.
  static void Branch(DSDialogueSO& from, const DSDialogueSO* ifTrue, const DSDialogueSO* ifFalse) {
    Link(from, "True", ifTrue);
    Link(from, "False", ifFalse);
  }

  Actor& AddActor(const std::string& asset, const DSDialogueContainerSO& entry, bool isDefault = true) {
    auto& actor = story.actors.emplace_back();
    actor.assetName = asset;
    actor.Id = "actor." + asset;
    actor.Name = Capitalised(asset);
    actor.Default = isDefault;
    actor.EntryDialogue = &entry;
    story.actorsLibrary.Actors.push_back(&actor);
    return actor;
  }
  Trigger& AddTrigger(const std::string& asset) {
    return Remember(story.triggers.emplace_back(), asset, "trigger.");
  }
  Chapter& AddChapter(const std::string& asset) {
    auto& chapter = Remember(story.chapters.emplace_back(), asset, "chapter.");
    story.chaptersLibrary.Chapters.push_back(&chapter);
    return chapter;
  }
  Photo& AddPhoto(const std::string& asset) {
    auto& photo = Remember(story.photos.emplace_back(), asset, "photo.");
    story.photoLibrary.Photos.push_back(&photo);
    return photo;
  }
  PhotoGroup& AddPhotoGroup(const std::string& asset, const Photo& first, const Photo& second) {
    auto& group = story.photoGroups.emplace_back();
    group.assetName = asset;
    group.Photo1 = &first;
    group.Photo2 = &second;
    return group;
  }
  PhotoFromPlayer& AddPlayerPhoto(const std::string& asset, const Photo& photo) {
    auto& sent = story.playerPhotos.emplace_back();
    sent.assetName = asset;
    sent.Photo = &photo;
    return sent;
  }
  VideoFrames& AddVideo(const std::string& asset) {
    auto& video = Remember(story.videos.emplace_back(), asset, "video.");
    story.videoLibrary.Videos.push_back(&video);
    return video;
  }
  VideoFrames& AddLive(const std::string& asset) {
    auto& live = Remember(story.lives.emplace_back(), asset, "live.");
    story.liveStreamLibrary.Lives.push_back(&live);
    return live;
  }
  AttachmentDelay& AddDelay(const std::string& asset, int hours, int minutes,
                            NextDayTime nextDay = NextDayTime::None) {
    auto& delay = story.delays.emplace_back();
    delay.assetName = asset;
    delay.Hours = hours;
    delay.Minutes = minutes;
    delay.NextDay = nextDay;
    return delay;
  }

 private:
  template <typename Record>
  static Record& Remember(Record& record, const std::string& asset, const std::string& idPrefix) {
    record.assetName = asset;
    record.Id = idPrefix + asset;
    return record;
  }
  static std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
  }
};

// The services of one running scene over a story: registry, progress (slot 0 loaded) and
// settings, on a memory store. Tests build the story first, then call Start().
class ConversationTest : public ::testing::Test, public StoryBuilder {
 protected:
  void Start() {
    library = std::make_unique<AppLibrary>(story.actorsLibrary, story.chaptersLibrary,
                                           story.photoLibrary, story.videoLibrary,
                                           story.liveStreamLibrary, story.emojiLibrary);
    state = std::make_unique<GameState>(loop, system, *library, settings);
    story.SetProgress(state.get());
  }
  // A new scene over the same store, as after a restart: the conversations are made anew.
  void Restart() {
    story.SetProgress(nullptr);
    state.reset();
    state = std::make_unique<GameState>(loop, system, *library, settings);
    story.SetProgress(state.get());
  }
  void TearDown() override {
    story.SetProgress(nullptr);
    state.reset();
    library.reset();
  }

  GameStateData& Progress() { return *state->currentState; }

  LogCapture log;  // first, so that it outlives whatever writes to it
  FrameLoop loop;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  SaveLoadService::Binding saveBinding{store, system};
  PlayerSettings settings{store};
  std::unique_ptr<AppLibrary> library;
  std::unique_ptr<GameState> state;
};

// One message as a short line: "<- text", "-> text" for answers, "[asset]" for attachments.
inline std::string Describe(const Message& message) {
  std::string line = message.isChoice ? "-> " : "<- ";
  line += message.attachment && !message.isChoice ? "[" + message.attachment->assetName + "]"
                                                  : std::string(message.messageText);
  if (message.isChoice && message.attachment) line += " [" + message.attachment->assetName + "]";
  return line;
}

inline std::vector<std::string> Describe(const std::deque<Message>& messages) {
  std::vector<std::string> lines;
  for (const Message& message : messages) lines.push_back(Describe(message));
  return lines;
}

}  // namespace pl::testing
