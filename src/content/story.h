// A loaded story: owns every record and library of one story folder.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/interface_texts.h"
#include "content/libraries.h"
#include "content/localized_text.h"
#include "content/record_store.h"
#include "content/records.h"

namespace pl {

// ui.json: the interface texts the story sets in place of the engine's own.
struct UiTexts {
  std::map<std::string, LocalizedText> labels;  // by label key, e.g. "contacts.title"
  DelayTextGroup English, Russian, French, German, Portuguese, Spanish;
  // The group of a language: the member of that language's name.
  const DelayTextGroup& TimeSkips(Language language) const;
  DelayTextGroup& TimeSkips(Language language);
  // The label's text, or an empty record when the story has none of that key.
  const LocalizedText& Label(const std::string& key) const;
  // Puts the story's texts in place of the engine's.
  void ApplyTo(InterfaceTexts& texts) const;
};

// One key of the home screen's temperature curve.
struct TemperatureKey {
  float hour = 0;
  float celsius = 0;
  // The widget has room for two digits and a sign; no weather on a phone's screen lies
  // beyond them.
  static constexpr float kMostCelsius = 99;
};

// ui.json's settings of the phone shell.
struct ShellSettings {
  std::vector<TemperatureKey> temperatureCurve;  // by hour; empty: the engine's curve
  // The makers' pages; empty: the buttons do nothing.
  std::string patreonLink, itchLink;
};

// A version as a story and its packages carry it: 1 to 32 characters, a digit first, then
// digits, ASCII letters, '.', '+' and '~' (what a Debian package's version and a file name
// both take).
bool IsStoryVersion(std::string_view version);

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
  std::string version;  // the story's own version ("1.2"); empty when story.json gives none

  // Records in authored order; deques keep their addresses stable while loading. The nodes,
  // by far the most, lie one after another (a deque would give each a block of its own).
  std::deque<DSDialogueContainerSO> graphs;
  std::deque<DSDialogueGroupSO> groups;
  RecordStore<DSDialogueSO> nodes;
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
  ShellSettings shell;

  const DSDialogueContainerSO* FindGraph(std::string_view fileName) const;
  const Actor* FindActor(std::string_view assetName) const;
  // The key of a graph file's attachment object that names `asset` ("photo", "live", ...);
  // empty for the records nothing attaches.
  std::string_view AttachmentKey(const ContentAsset& asset) const;
  // Points every library at the progress record it asks (none: nothing is opened).
  void SetProgress(const OpenedRecords* progress);
};

}  // namespace pl
