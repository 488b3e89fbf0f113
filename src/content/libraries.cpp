// The library lookups, the registry's single instance and the nested-graph collection.
#include "content/libraries.h"

#include <algorithm>
#include <set>

namespace pl {
namespace {

// Answers which content is opened by running each library's record list through one filter, which
// keeps list order and returns pointers to the same records. The opened state is asked of the
// progress record at each call, and a library without one reports nothing as opened, leaving just
// the records marked Default where the kind has that mark. AppLibrary ties the libraries together
// under a static pointer that its constructor sets and its destructor clears. The two graph walks
// at the end follow AttachedGraphs from an entry graph: one keeps repeats, the other lists each
// graph once.
template <typename Record, typename IsOpened>
std::vector<const Record*> Filter(const std::vector<const Record*>& records, IsOpened isOpened) {
  std::vector<const Record*> result;
  for (const Record* record : records)
    if (isOpened(*record)) result.push_back(record);
  return result;
}

}  // namespace

bool ActorsLibrary::GetOpened(const Actor& actor) const {
  return progress && progress->ContactOpened(actor);
}

// The Default test comes first, so default contacts are listed even while no progress record is
// attached.
std::vector<const Actor*> ActorsLibrary::GetOpenedActors() const {
  return Filter(Actors, [this](const Actor& a) { return a.Default || GetOpened(a); });
}

std::vector<const Actor*> ActorsLibrary::GetDefaultActors() const {
  return Filter(Actors, [](const Actor& a) { return a.Default; });
}

bool ChaptersLibrary::GetOpened(const Chapter& chapter) const {
  return progress && progress->ChapterOpened(chapter);
}

std::vector<const Chapter*> ChaptersLibrary::GetOpenedChapters() const {
  return Filter(Chapters, [this](const Chapter& c) { return c.Default || GetOpened(c); });
}

std::vector<const Chapter*> ChaptersLibrary::GetDefaultChapters() const {
  return Filter(Chapters, [](const Chapter& c) { return c.Default; });
}

bool PhotoLibrary::GetOpened(const Photo& photo) const {
  return progress && progress->GalleryOpened(photo.Id);
}

std::vector<const Photo*> PhotoLibrary::GetOpenedPhotos() const {
  return Filter(Photos, [this](const Photo& p) { return p.Default || GetOpened(p); });
}

std::vector<const Photo*> PhotoLibrary::GetDefaultPhotos() const {
  return Filter(Photos, [](const Photo& p) { return p.Default; });
}

const Photo* PhotoLibrary::Get(std::string_view id) const {
  // Without this test an empty id would match a photo whose own Id was left empty.
  if (id.empty()) return nullptr;
  for (const Photo* photo : Photos)
    if (photo->Id == id) return photo;
  return nullptr;
}

bool VideoLibrary::GetOpened(const VideoFrames& videoFrames) const {
  return progress && progress->GalleryOpened(videoFrames.Id);
}

// Unlike photos, videos have no Default mark, so the list is empty until progress is attached.
std::vector<const VideoFrames*> VideoLibrary::GetOpenedVideos() const {
  return Filter(Videos, [this](const VideoFrames& v) { return GetOpened(v); });
}

// Compares addresses, not Ids: a copy of a listed record is not found.
bool VideoLibrary::Contains(const VideoFrames* videoFrames) const {
  return videoFrames && std::find(Videos.begin(), Videos.end(), videoFrames) != Videos.end();
}

bool LiveStreamLibrary::GetOpened(const VideoFrames& videoFrames) const {
  return progress && progress->GalleryOpened(videoFrames.Id);
}

std::vector<const VideoFrames*> LiveStreamLibrary::GetOpenedLives() const {
  return Filter(Lives, [this](const VideoFrames& v) { return GetOpened(v); });
}

bool LiveStreamLibrary::Contains(const VideoFrames* videoFrames) const {
  return videoFrames && std::find(Lives.begin(), Lives.end(), videoFrames) != Lives.end();
}

AppLibrary* AppLibrary::Instance = nullptr;

// The registry keeps references, so the six libraries must outlive it.
AppLibrary::AppLibrary(const ::pl::ActorsLibrary& actors, const ::pl::ChaptersLibrary& chapters,
                       const ::pl::PhotoLibrary& photos, const ::pl::VideoLibrary& videos,
                       const ::pl::LiveStreamLibrary& lives, const ::pl::EmojiLibrary& emoji)
    : ActorsLibrary(actors),
      ChaptersLibrary(chapters),
      PhotoLibrary(photos),
      VideoLibrary(videos),
      LiveStreamLibrary(lives),
      EmojiLibrary(emoji) {
  Instance = this;
}

AppLibrary::~AppLibrary() {
  // If registry B was made after A, destroying A must leave Instance pointing at B.
  if (Instance == this) Instance = nullptr;
}

std::vector<const DSDialogueContainerSO*> AppLibrary::GetGraphsRecursive(
    const DSDialogueContainerSO* entry) {
  // A null entry gives a list of one null, whereas UniqueGraphsFrom gives an empty list.
  std::vector<const DSDialogueContainerSO*> result{entry};
  if (!entry) return result;
  std::set<const DSDialogueContainerSO*> processed;
  // Each pass takes every unprocessed graph of the result, repeats included, so a graph
  // listed twice before its pass contributes its nested graphs twice. The passes end
  // because every graph taken is processed and the story has finitely many graphs.
  while (true) {
    // Gathered apart from the result, because appending nested graphs to the result while
    // iterating over it would invalidate the iterators. If A attaches B and C, and both attach D,
    // the passes take A, then B and C, then D twice; the result is A, B, C, D, D.
    std::vector<const DSDialogueContainerSO*> pass;
    for (const auto* graph : result)
      if (!processed.contains(graph)) pass.push_back(graph);
    if (pass.empty()) break;
    for (const auto* graph : pass) {
      for (const auto* nested : graph->AttachedGraphs()) result.push_back(nested);
      processed.insert(graph);
    }
  }
  return result;
}

std::string AppLibrary::DuplicateLine(std::string_view libName, std::string_view id) {
  return std::string(libName) + " " + std::string(id) + " duplicate detected!";
}

std::vector<const DSDialogueContainerSO*> UniqueGraphsFrom(const DSDialogueContainerSO* entry) {
  std::vector<const DSDialogueContainerSO*> result;
  if (!entry) return result;
  // Seeding the set with the entry keeps a cycle back to it from listing it again.
  std::set<const DSDialogueContainerSO*> seen{entry};
  result.push_back(entry);
  // The result doubles as the work queue. It grows inside the loop, so it is walked by index and
  // its size is read anew each time. If A attaches B and C, and both attach D, this gives A, B, C,
  // D.
  for (std::size_t i = 0; i < result.size(); ++i)
    for (const auto* nested : result[i]->AttachedGraphs())
      if (seen.insert(nested).second) result.push_back(nested);
  return result;
}

}  // namespace pl
