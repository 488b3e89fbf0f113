// The libraries' opened and default lists, the registry and the nested-graph collection.
#include "content/libraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "platform/core/log.h"
#include "support/story_builder.h"

namespace pl {
namespace {

// The progress record as the libraries see it.
struct FakeProgress : OpenedRecords {
  // Tests fill these sets with Ids. One gallery set answers for photos, videos and streams alike,
  // because GalleryOpened gets a bare id and not a record.
  std::set<std::string> contacts, chapters, gallery;
  bool ContactOpened(const Actor& actor) const override { return contacts.contains(actor.Id); }
  bool ChapterOpened(const Chapter& chapter) const override {
    return chapters.contains(chapter.Id);
  }
  bool GalleryOpened(const std::string& id) const override { return gallery.contains(id); }
};

template <typename Record>
std::vector<std::string> IdsOf(const std::vector<const Record*>& records) {
  std::vector<std::string> ids;
  for (const Record* record : records) ids.push_back(record->Id);
  return ids;
}

// Adds a record to the store and returns its address for a library's list. The store is a deque,
// whose emplace_back leaves earlier elements where they are; a vector could move them as it grows
// and leave the lists with dead pointers.
template <typename Record>
const Record* Make(std::deque<Record>& store, const std::string& id, bool isDefault = false) {
  Record& record = store.emplace_back();
  record.Id = id;
  // For a record type without a Default member the assignment is dropped at compile time and
  // isDefault has no effect.
  if constexpr (requires { record.Default; }) record.Default = isDefault;
  return &record;
}

using Ids = std::vector<std::string>;

// The libraries in the tests are locals that hold plain pointers to these records and to
// progress_. Fixture members outlive the test body, so the pointers stay good.
class LibrariesTest : public ::testing::Test {
 protected:
  FakeProgress progress_;
  std::deque<Actor> actors_;
  std::deque<Chapter> chapters_;
  std::deque<Photo> photos_;
  std::deque<VideoFrames> videos_;
};

TEST_F(LibrariesTest, OpenedListsTakeDefaultsAndProgressInOrder) {
  ActorsLibrary actors{{Make(actors_, "a1"), Make(actors_, "a2", true), Make(actors_, "a3")}};
  ChaptersLibrary chapters{{Make(chapters_, "c1", true), Make(chapters_, "c2"), Make(chapters_, "c3")}};
  // Without a progress record nothing is opened but the defaults.
  EXPECT_EQ(IdsOf(actors.GetOpenedActors()), Ids{"a2"});
  // a2 is on the opened list above, yet GetOpened denies it: the list adds the defaults, while the
  // single query does not count them.
  EXPECT_FALSE(actors.GetOpened(*actors.Actors[1]));

  actors.progress = chapters.progress = &progress_;
  progress_.contacts = {"a3"};
  progress_.chapters = {"c3"};
  EXPECT_EQ(IdsOf(actors.GetOpenedActors()), (Ids{"a2", "a3"}));
  EXPECT_EQ(IdsOf(actors.GetDefaultActors()), Ids{"a2"});
  EXPECT_FALSE(actors.GetOpened(*actors.Actors[1]));  // a default is not opened by progress
  EXPECT_TRUE(actors.GetOpened(*actors.Actors[2]));
  EXPECT_EQ(IdsOf(chapters.GetOpenedChapters()), (Ids{"c1", "c3"}));
  EXPECT_EQ(IdsOf(chapters.GetDefaultChapters()), Ids{"c1"});
  // Nothing is cached: the next call asks again.
  progress_.contacts.clear();
  EXPECT_EQ(IdsOf(actors.GetOpenedActors()), Ids{"a2"});
}

TEST_F(LibrariesTest, DefaultPhotoCountsAsReceivedButIsNotOpened) {
  PhotoLibrary photos{{Make(photos_, "p1"), Make(photos_, "home", true)}, &progress_};
  EXPECT_EQ(IdsOf(photos.GetOpenedPhotos()), Ids{"home"});
  EXPECT_FALSE(photos.GetOpened(*photos.Photos[1]));
  EXPECT_EQ(IdsOf(photos.GetDefaultPhotos()), Ids{"home"});
  progress_.gallery = {"home", "p1"};
  EXPECT_TRUE(photos.GetOpened(*photos.Photos[1]));
  // home is now both a default and in the gallery but is listed once, and p1 comes before it: the
  // result keeps the library's order and does not put defaults first.
  EXPECT_EQ(IdsOf(photos.GetOpenedPhotos()), (Ids{"p1", "home"}));
}

TEST_F(LibrariesTest, PhotoLookupByIdFindsTheFirst) {
  // Made first but placed second in the list below. The lookup passes over "other", then takes
  // this record ahead of the later one with the same Id.
  const Photo* first = Make(photos_, "same");
  PhotoLibrary photos{{Make(photos_, "other"), first, Make(photos_, "same")}};
  EXPECT_EQ(photos.Get("same"), first);
  EXPECT_EQ(photos.Get("SAME"), nullptr);  // ordinal comparison
  EXPECT_EQ(photos.Get("missing"), nullptr);
  EXPECT_EQ(photos.Get(""), nullptr);
}

TEST_F(LibrariesTest, VideosAndLivesOpenOnceReceivedAndAreToldApartByMembership) {
  const VideoFrames* rain = Make(videos_, "rain");
  const VideoFrames* concert = Make(videos_, "concert");
  VideoFrames lookalike;
  lookalike.Id = "rain";
  VideoLibrary videos{{rain}, &progress_};
  LiveStreamLibrary lives{{concert}, &progress_};
  EXPECT_TRUE(videos.GetOpenedVideos().empty());
  progress_.gallery = {"concert", "rain"};  // received; the stream was never watched
  EXPECT_EQ(IdsOf(videos.GetOpenedVideos()), Ids{"rain"});
  EXPECT_EQ(IdsOf(lives.GetOpenedLives()), Ids{"concert"});
  EXPECT_TRUE(lives.GetOpened(*concert));
  EXPECT_TRUE(videos.Contains(rain));
  EXPECT_FALSE(videos.Contains(concert));
  EXPECT_FALSE(videos.Contains(&lookalike));  // identity, not Id
  EXPECT_FALSE(videos.Contains(nullptr));
  EXPECT_TRUE(lives.Contains(concert));
}

TEST(AppLibrary, InstanceLivesWithTheNewestRegistry) {
  const ActorsLibrary actors;
  const ChaptersLibrary chapters;
  const PhotoLibrary photos;
  const VideoLibrary videos;
  const LiveStreamLibrary lives;
  const EmojiLibrary emoji;
  // Holds only if no registry from an earlier test is still alive in this process, since Instance
  // is static.
  EXPECT_EQ(AppLibrary::Instance, nullptr);
  {
    // On the heap so that it can be destroyed while the newer one lives; two locals would go in
    // reverse order, newest first.
    auto older = std::make_unique<AppLibrary>(actors, chapters, photos, videos, lives, emoji);
    EXPECT_EQ(AppLibrary::Instance, older.get());
    EXPECT_EQ(&AppLibrary::Instance->PhotoLibrary, &photos);
    AppLibrary newer(actors, chapters, photos, videos, lives, emoji);
    EXPECT_EQ(AppLibrary::Instance, &newer);
    older.reset();  // the older one leaves the newer one in place
    EXPECT_EQ(AppLibrary::Instance, &newer);
  }
  EXPECT_EQ(AppLibrary::Instance, nullptr);
}

std::vector<std::string> FileNames(const std::vector<const DSDialogueContainerSO*>& graphs) {
  std::vector<std::string> names;
  for (const auto* graph : graphs) names.push_back(graph->FileName);
  return names;
}

// A's pass appends B and C and skips the plain node; B's pass appends C again, giving A, B, C, C.
// UniqueGraphsFrom gives the same order with only the first mention of each graph.
TEST(GetGraphsRecursive, PassByPassKeepingRepeats) {
  testing::StoryBuilder build;
  auto& a = build.Graph("A");
  auto& b = build.Graph("B");
  auto& c = build.Graph("C");
  build.Jump(a, b);
  build.Node(a, "plain");
  build.Jump(a, c);
  build.Jump(b, c);
  EXPECT_EQ(FileNames(AppLibrary::GetGraphsRecursive(&a)), (Ids{"A", "B", "C", "C"}));
  EXPECT_EQ(FileNames(UniqueGraphsFrom(&a)), (Ids{"A", "B", "C"}));
  EXPECT_EQ(FileNames(AppLibrary::GetGraphsRecursive(&c)), Ids{"C"});
}

// B's pass appends A again, but A has had its own pass by then and is not searched a second time,
// so the search ends. The repeat stays in the result, as it does for a graph that jumps to itself.
TEST(GetGraphsRecursive, CyclesEnd) {
  testing::StoryBuilder build;
  auto& a = build.Graph("A");
  auto& b = build.Graph("B");
  build.Jump(a, b);
  build.Jump(b, a);
  EXPECT_EQ(FileNames(AppLibrary::GetGraphsRecursive(&a)), (Ids{"A", "B", "A"}));
  EXPECT_EQ(FileNames(UniqueGraphsFrom(&b)), (Ids{"B", "A"}));

  auto& self = build.Graph("S");
  build.Jump(self, self);
  EXPECT_EQ(FileNames(AppLibrary::GetGraphsRecursive(&self)), (Ids{"S", "S"}));
}

// Both mentions of B come from A's one pass, before B has been searched, so each gets a pass and
// each appends C. Code that needs a graph only once must go through UniqueGraphsFrom.
TEST(GetGraphsRecursive, AGraphListedTwiceBeforeItsPassIsSearchedTwice) {
  testing::StoryBuilder build;
  auto& a = build.Graph("A");
  auto& b = build.Graph("B");
  auto& c = build.Graph("C");
  build.Jump(a, b);
  build.Jump(a, b);
  build.Jump(b, c);
  EXPECT_EQ(FileNames(AppLibrary::GetGraphsRecursive(&a)), (Ids{"A", "B", "B", "C", "C"}));
}

TEST(GetGraphsRecursive, GroupedNodesAreNotSearched) {
  testing::StoryBuilder build;
  auto& a = build.Graph("A");
  auto& hidden = build.Graph("Hidden");
  DSDialogueGroupSO group;
  DSDialogueSO jump;
  jump.Attachment = &hidden;
  // The jump sits only in a group and not in UngroupedDialogues, so the search does not reach
  // Hidden.
  a.DialogueGroups.Add(&group, {&jump});
  EXPECT_EQ(FileNames(AppLibrary::GetGraphsRecursive(&a)), Ids{"A"});
}

TEST(CheckDuplicate, WritesOneLinePerRecordOfARepeatedId) {
  std::deque<Photo> store;
  const std::vector<const Photo*> photos{Make(store, "x"), Make(store, "y"), Make(store, "x"),
                                         Make(store, "z")};
  LogCapture log;
  AppLibrary::CheckDuplicate("PhotoLibrary", photos);
  // Both x records are reported, the first as well as the repeat, while y and z give no line.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (Ids{"PhotoLibrary x duplicate detected!", "PhotoLibrary x duplicate detected!"}));
  log.Clear();
  AppLibrary::CheckDuplicate("PhotoLibrary", std::vector<const Photo*>{photos[0], photos[1]});
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace pl
