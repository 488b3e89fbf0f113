// The content libraries and AppLibrary, the registry through which every part reaches them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/records.h"

namespace pl {

// What the libraries ask of the progress record. The progress service implements it; the
// libraries ask at every call and cache nothing.
class OpenedRecords {
 public:
  virtual ~OpenedRecords() = default;
  virtual bool ContactOpened(const Actor& actor) const = 0;
  virtual bool ChapterOpened(const Chapter& chapter) const = 0;
  virtual bool GalleryOpened(const std::string& id) const = 0;
};

struct ActorsLibrary {
  std::vector<const Actor*> Actors;
  const OpenedRecords* progress = nullptr;

  bool GetOpened(const Actor& actor) const;
  std::vector<const Actor*> GetOpenedActors() const;
  std::vector<const Actor*> GetDefaultActors() const;
};

struct ChaptersLibrary {
  std::vector<const Chapter*> Chapters;
  const OpenedRecords* progress = nullptr;

  bool GetOpened(const Chapter& chapter) const;
  std::vector<const Chapter*> GetOpenedChapters() const;
  std::vector<const Chapter*> GetDefaultChapters() const;
};

struct PhotoLibrary {
  std::vector<const Photo*> Photos;
  const OpenedRecords* progress = nullptr;

  bool GetOpened(const Photo& photo) const;
  std::vector<const Photo*> GetOpenedPhotos() const;
  std::vector<const Photo*> GetDefaultPhotos() const;
  // The first photo with this Id (ordinal comparison), or none; an empty id finds none.
  const Photo* Get(std::string_view id) const;
};

struct VideoLibrary {
  std::vector<const VideoFrames*> Videos;
  const OpenedRecords* progress = nullptr;

  bool GetOpened(const VideoFrames& videoFrames) const;
  std::vector<const VideoFrames*> GetOpenedVideos() const;
  bool Contains(const VideoFrames* videoFrames) const;
};

struct LiveStreamLibrary {
  std::vector<const VideoFrames*> Lives;
  const OpenedRecords* progress = nullptr;

  // A live stream counts as opened once received, watched to its end or not.
  bool GetOpened(const VideoFrames& videoFrames) const;
  std::vector<const VideoFrames*> GetOpenedLives() const;
  bool Contains(const VideoFrames* videoFrames) const;
};

// The registry: one per running scene, reachable as AppLibrary::Instance while it exists.
class AppLibrary {
 public:
  AppLibrary(const ::pl::ActorsLibrary& actors, const ::pl::ChaptersLibrary& chapters,
             const ::pl::PhotoLibrary& photos, const ::pl::VideoLibrary& videos,
             const ::pl::LiveStreamLibrary& lives, const ::pl::EmojiLibrary& emoji);
  ~AppLibrary();
  AppLibrary(const AppLibrary&) = delete;
  AppLibrary& operator=(const AppLibrary&) = delete;

  static AppLibrary* Instance;

  const ::pl::ActorsLibrary& ActorsLibrary;
  const ::pl::ChaptersLibrary& ChaptersLibrary;
  const ::pl::PhotoLibrary& PhotoLibrary;
  const ::pl::VideoLibrary& VideoLibrary;
  const ::pl::LiveStreamLibrary& LiveStreamLibrary;
  const ::pl::EmojiLibrary& EmojiLibrary;

  // Listed as a live stream and not as a video: a record in both lists plays as a video.
  bool IsLiveStream(const VideoFrames& frames) const {
    return !VideoLibrary.Contains(&frames) && LiveStreamLibrary.Contains(&frames);
  }

  // `entry`, then every graph reached through graph attachments of ungrouped nodes, pass by
  // pass in order of discovery; a graph reached twice stands twice. Always ends.
  static std::vector<const DSDialogueContainerSO*> GetGraphsRecursive(
      const DSDialogueContainerSO* entry);
  // Writes "{libName} {Id} duplicate detected!" at error level once for every record whose
  // Id occurs more than once in the list.
  template <typename Record>
  static void CheckDuplicate(std::string_view libName, const std::vector<const Record*>& records);
  // "{libName} {Id} duplicate detected!"
  static std::string DuplicateLine(std::string_view libName, std::string_view id);
};

// Every graph reached from `entry` through graph attachments, each once (used by tools).
std::vector<const DSDialogueContainerSO*> UniqueGraphsFrom(const DSDialogueContainerSO* entry);

}  // namespace pl

#include "content/libraries_inl.h"
