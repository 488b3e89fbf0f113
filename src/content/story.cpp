// Lookups of a loaded story and its interface texts.
#include "content/story.h"

#include <algorithm>

namespace pl {

const LocalizedText& UiTexts::Label(const std::string& key) const {
  // Static because the function returns a reference: every miss shares this one empty record,
  // which outlives the call.
  static const LocalizedText kNone;
  const auto it = labels.find(key);
  return it == labels.end() ? kNone : it->second;
}

const DelayTextGroup& UiTexts::TimeSkips(Language language) const {
  return FieldOf(*this, English, language);
}

DelayTextGroup& UiTexts::TimeSkips(Language language) {
  return FieldOf(*this, English, language);
}

void UiTexts::ApplyTo(InterfaceTexts& texts) const {
  for (const auto& [key, text] : labels) texts.Override(key, text);
  // Labels are overridden only where the story has an entry, but time skips are handed over for
  // each language, even when the story left the group blank.
  for (const Language language : kLanguages) texts.OverrideTimeSkips(language, TimeSkips(language));
}

bool IsStoryVersion(std::string_view version) {
  // Spelled-out ASCII ranges do not depend on the locale, and bytes of non-ASCII characters fail
  // them all.
  const auto allowed = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
           c == '~';
  };
  // The empty test must come first, since front() needs a character. "1.2~rc1" passes; "v1.2"
  // fails on its first character and "1-2" on the hyphen.
  return !version.empty() && version.size() <= 32 && version.front() >= '0' && version.front() <= '9' &&
         std::all_of(version.begin(), version.end(), allowed);
}

const DSDialogueContainerSO* Story::FindGraph(std::string_view fileName) const {
  // A linear scan in authored order, so the first of two graphs with the same name wins.
  for (const auto& graph : graphs)
    if (graph.FileName == fileName) return &graph;
  return nullptr;
}

const Actor* Story::FindActor(std::string_view assetName) const { return FindNamed(actors, assetName); }

std::string_view Story::AttachmentKey(const ContentAsset& asset) const {
  switch (asset.Kind()) {
    case AssetKind::Photo: return "photo";
    case AssetKind::PhotoGroup: return "photoGroup";
    case AssetKind::PlayerPhoto: return "playerPhoto";
    // Videos and live streams share one record type and kind, so only membership of the live
    // library tells them apart; it must be filled before this is asked.
    case AssetKind::VideoFrames: return liveStreamLibrary.Contains(AssetAs<VideoFrames>(&asset)) ? "live" : "video";
    case AssetKind::Actor: return "actor";
    case AssetKind::TimeSkip: return "delay";
    case AssetKind::Chapter: return "chapter";
    case AssetKind::Trigger: return "trigger";
    case AssetKind::DialogueGraph: return "graph";
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::EmojiLibrary: break;  // never attached
  }
  return {};
}

// The libraries keep the bare pointer, so the record must outlive their use of it or be replaced
// by another call.
void Story::SetProgress(const OpenedRecords* progress) {
  actorsLibrary.progress = progress;
  chaptersLibrary.progress = progress;
  photoLibrary.progress = progress;
  videoLibrary.progress = progress;
  liveStreamLibrary.progress = progress;
}

}  // namespace pl
