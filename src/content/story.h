// A loaded story: owns every record and library of one story folder.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/libraries.h"
#include "content/records.h"

namespace pl {

// One text of the interface in the six languages (`text` is English and the fallback).
struct LocalizedText {
  std::string Text, Russian, French, German, Portuguese, Spanish;
};

// The texts a time-skip bubble chooses from, one group per language.
struct DelayTextGroup {
  std::string NextMorning, NextDay, NextEvening, HoursLater, OneHourLater, MinutesLater,
      OneMinuteLater, SomeTimeLater;
};

// ui.json: the interface texts of the story.
struct UiTexts {
  std::map<std::string, LocalizedText> labels;  // by label key, e.g. "contacts.title"
  DelayTextGroup English, Russian, French, German, Portuguese, Spanish;
  // The label's text, or an empty record when the story has none of that key.
  const LocalizedText& Label(const std::string& key) const;
  // Every label key the interface shows (the table of docs/STORY_FORMAT.md).
  static std::span<const std::string_view> LabelKeys();
};

struct Story {
  Story() = default;
  // The libraries and references point into the deques below: a copy would point into the
  // original. Moving keeps every record where it is, so a story can move.
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;
  Story(Story&&) = default;
  Story& operator=(Story&&) = default;

  std::filesystem::path root;  // the story folder; every path below lies inside it
  std::string title;

  // Records in authored order; deques keep their addresses stable while loading.
  std::deque<DSDialogueContainerSO> graphs;
  std::deque<DSDialogueGroupSO> groups;
  std::deque<DSDialogueSO> nodes;
  std::deque<Actor> actors;
  std::deque<Chapter> chapters;
  std::deque<Photo> photos;
  std::deque<PhotoGroup> photoGroups;
  std::deque<PhotoFromPlayer> playerPhotos;
  std::deque<VideoFrames> videos;
  std::deque<VideoFrames> lives;
  std::deque<AttachmentDelay> delays;
  std::deque<Trigger> triggers;

  ActorsLibrary actorsLibrary;
  ChaptersLibrary chaptersLibrary;
  PhotoLibrary photoLibrary;
  VideoLibrary videoLibrary;
  LiveStreamLibrary liveStreamLibrary;
  EmojiLibrary emojiLibrary;
  UiTexts ui;

  const DSDialogueContainerSO* FindGraph(std::string_view fileName) const;
  const Actor* FindActor(std::string_view assetName) const;
  // Points every library at the progress record it asks (none: nothing is opened).
  void SetProgress(const OpenedRecords* progress);
};

}  // namespace pl
