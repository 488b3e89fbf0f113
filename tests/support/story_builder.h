// Stories made in code for tests: a StoryBuilder adds records to a Story in a few lines, and
// writes the story out as a story folder for the tests that need one on disk.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/story.h"
#include "platform/core/json.h"

namespace pl::testing {

// A story's files as JSON: what StoryBuilder::Files gives, for tests of what the loader makes
// of a particular text; such a test changes the keys it is about, then writes the folder.
struct StoryFiles {
  Json story;                          // story.json
  std::map<std::string, Json> graphs;  // graphs/NAME.json, by the graph's file name
  Json ui;                             // ui.json
  // The pictures and sounds the records name, relative to the folder.
  std::vector<std::string> pictures, sounds;

  // Writes the files into the story folder `root`, and a small valid PNG or WAV for every
  // picture and sound named that is not there yet (a path outside the folder is left to
  // the loader to refuse).
  void Write(const std::filesystem::path& root) const;
};

// Adds records to `story` as the loader would make them: each kind in its deque and in its
// library, the remembered ones with the Id "KIND.ASSET" (photo.beach). Records live in the
// story's deques, so the references returned stay valid while more are added; a test sets
// any other member on the record returned. Paths are relative to the story folder.
class StoryBuilder {
 public:
  Story story;

  DSDialogueContainerSO& Graph(const std::string& fileName);
  // The first node added to a graph is its start node.
  DSDialogueSO& Node(DSDialogueContainerSO& graph, const std::string& name,
                     DSDialogueType type = DSDialogueType::SingleChoice, const std::string& text = "",
                     const ContentAsset* attachment = nullptr);
  // A node whose attachment is `to`: the conversation goes on in that graph.
  DSDialogueSO& Jump(DSDialogueContainerSO& from, const DSDialogueContainerSO& to);

  // A reply of `from` leading to `to` (null: nowhere).
  static DSDialogueChoiceData& Link(DSDialogueSO& from, const std::string& text, const DSDialogueSO* to);
  // A SingleChoice or Relationship step: "Next" to the following node.
  static void Then(DSDialogueSO& from, const DSDialogueSO* to) { Link(from, "Next", to); }
  // A BranchChoice node's two ways on.
  static void Branch(DSDialogueSO& from, const DSDialogueSO* ifTrue, const DSDialogueSO* ifFalse);

  // A contact named after its asset ("mia": Mia) whose conversation starts in `entry`.
  Actor& AddActor(const std::string& asset, const DSDialogueContainerSO& entry, bool isDefault = true);
  // A contact without a conversation (tests of progress alone); no folder loads without one.
  Actor& AddActor(const std::string& asset);
  Trigger& AddTrigger(const std::string& asset);
  Chapter& AddChapter(const std::string& asset);
  // A photo whose image is images/ASSET.png.
  Photo& AddPhoto(const std::string& asset);
  PhotoGroup& AddPhotoGroup(const std::string& asset, const Photo& first, const Photo& second);
  PhotoFromPlayer& AddPlayerPhoto(const std::string& asset, const Photo& photo);
  VideoFrames& AddVideo(const std::string& asset);
  VideoFrames& AddLive(const std::string& asset);
  AttachmentDelay& AddDelay(const std::string& asset, int hours, int minutes, NextDayTime nextDay = NextDayTime::None);

  // The story's files, in the story format, keys with a new record's value left out.
  StoryFiles Files() const;
  // Files().Write(root).
  void Write(const std::filesystem::path& root) const;
};

// A small story that loads cleanly: a default contact "mia" (avatar images/a.png) whose graph
// "main" starts at the MultipleChoice node "hello" ("Hi", the reply "Hello" to "bye") and
// ends with the SingleChoice node "bye"; a photo "beach" on images/a.png; the title "Small".
StoryBuilder SmallStory();

}  // namespace pl::testing
