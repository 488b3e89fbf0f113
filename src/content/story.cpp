// Lookups of a loaded story and its interface texts.
#include "content/story.h"

namespace pl {

const LocalizedText& UiTexts::Label(const std::string& key) const {
  static const LocalizedText kNone;
  const auto it = labels.find(key);
  return it == labels.end() ? kNone : it->second;
}

std::span<const std::string_view> UiTexts::LabelKeys() {
  static constexpr std::string_view kKeys[] = {
      "app.messages", "app.gallery", "app.chapters", "app.statistics", "app.storage",
      "app.settings", "contacts.title", "chat.back", "chat.typing", "relationship.notice",
      "comingSoon.title", "comingSoon.text", "live.watch", "live.ended", "video.title",
      "live.title", "gallery.title", "photo.setWallpaper", "chapters.title", "chapters.locked",
      "chapter.new", "statistics.title", "statistics.playtime", "statistics.photos",
      "statistics.videos", "statistics.lives", "statistics.scenes", "statistics.relationships",
      "storage.title", "storage.current", "storage.slot", "storage.empty", "storage.save",
      "storage.load", "storage.reset", "settings.title", "settings.language",
      "settings.sounds", "settings.vibration", "settings.limitFps", "settings.fastMode",
      "settings.showClock", "settings.resetProgress", "common.close",
  };
  return kKeys;
}

const DSDialogueContainerSO* Story::FindGraph(std::string_view fileName) const {
  for (const auto& graph : graphs)
    if (graph.FileName == fileName) return &graph;
  return nullptr;
}

const Actor* Story::FindActor(std::string_view assetName) const {
  for (const auto& actor : actors)
    if (actor.assetName == assetName) return &actor;
  return nullptr;
}

void Story::SetProgress(const OpenedRecords* progress) {
  actorsLibrary.progress = progress;
  chaptersLibrary.progress = progress;
  photoLibrary.progress = progress;
  videoLibrary.progress = progress;
  liveStreamLibrary.progress = progress;
}

}  // namespace pl
