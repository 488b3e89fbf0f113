// A generated story for benchmarks that play: four contacts, each a long chain of nodes.
#pragma once

#include <string>

#include "content/story.h"

namespace pl {

// Four contacts, each a chain of nodes with two lines of text; every fifth node asks a
// question with two answers and every ninth sends a photo.
inline Story GeneratedStory(int nodesPerContact) {
  Story story;
  Photo& photo = story.photos.emplace_back();
  photo.assetName = "beach";
  photo.Id = "photo.beach";
  story.photoLibrary.Photos.push_back(&photo);
  for (int c = 0; c < 4; ++c) {
    const std::string name = "contact" + std::to_string(c);
    auto& graph = story.graphs.emplace_back();
    graph.Initialize(name + "_main");
    graph.assetName = graph.FileName;
    DSDialogueSO* previous = nullptr;
    for (int i = 0; i < nodesPerContact; ++i) {
      auto& node = story.nodes.emplace_back();
      node.assetName = node.DialogueName = "n" + std::to_string(i);
      node.Text = "Message " + std::to_string(i) + " from " + name + "\nand its second line";
      node.IsStartingDialogue = i == 0;
      const bool asks = i % 5 == 4 && i + 1 < nodesPerContact;  // the last node ends the chat
      node.DialogueType = asks ? DSDialogueType::MultipleChoice : DSDialogueType::SingleChoice;
      if (i % 9 == 8) node.Attachment = &photo;
      graph.UngroupedDialogues.push_back(&node);
      if (previous) {
        previous->Choices.push_back({.NextDialogue = &node, .Text = "Okay"});
        if (previous->DialogueType == DSDialogueType::MultipleChoice)
          previous->Choices.push_back({.NextDialogue = &node, .Text = "Emoji Smile"});
      }
      previous = &node;
    }
    previous->Choices.push_back({.Text = "Bye"});
    auto& actor = story.actors.emplace_back();
    actor.assetName = name;
    actor.Id = "actor." + name;
    actor.Name = "Contact " + std::to_string(c);
    actor.Default = true;
    actor.EntryDialogue = &graph;
    story.actorsLibrary.Actors.push_back(&actor);
  }
  return story;
}

}  // namespace pl
