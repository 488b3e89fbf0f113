// The chapter announcement and the chapter list.
#include <gtest/gtest.h>

#include "phone/phone_fixture.h"
#include "windows/new_chapter_window.h"
#include "windows/progress_window.h"

namespace pl {
namespace {

using testing::FindAsset;

class ChapterWindowsTest : public testing::PhoneTest {
 protected:
  // The fixture's chapters 1 (default) and 2, and a third one appended here.
  void AddThirdChapter() {
    Chapter& third = story->chapters.emplace_back();
    third.assetName = "ch3";
    third.Id = "chapter.3";
    third.Number = "3";
    third.Name = "Night";
    third.Icon = FindAsset(story->chapters, "ch1")->Icon;
    story->chaptersLibrary.Chapters.push_back(&third);
  }
  const Chapter& ChapterOf(std::string_view asset) { return *FindAsset(story->chapters, asset); }

  // The list as read from top to bottom: "N Name" for reached rows, "N (locked)" for locked
  // ones, "|" for the separator.
  std::vector<std::string> ListRows() {
    ProgressWindow& window = scene->Chapters();
    std::vector<std::string> rows;
    for (const auto& child : window.ChaptersRoot->Children()) {
      if (child->IsDestroyed()) continue;
      if (child.get() == window.SecondSeparator) {
        rows.push_back("|");
        continue;
      }
      const auto* row = dynamic_cast<const ProgressItem*>(child.get());
      if (!row) continue;
      // Every chapter of the fixture has an icon; only locked rows show none.
      const bool locked = row->Icon->Picture().empty();
      rows.push_back(row->Number->Text() + (locked ? " (locked)" : " " + row->Name->Text()));
    }
    return rows;
  }
};

TEST_F(ChapterWindowsTest, TheListShowsReachedChaptersInLibraryOrderThenTheSeparatorThenTheLockedOnes) {
  AddThirdChapter();
  Progress().StartChapter(ChapterOf("ch3"));
  scene->OpenApp(PhoneApp::Chapters);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"1 Hello", "3 Night", "|", "2 (locked)"}));
  // Reached rows carry the chapter's icon; a locked one keeps the template's lock and caption.
  EXPECT_EQ(scene->Chapters().spawned[0]->Icon->Picture(), ChapterOf("ch1").Icon);
  EXPECT_EQ(scene->Chapters().spawned[2]->Name->Text(), "Locked");

  // Hiding drops the rows; showing again builds the list once, not twice.
  scene->Chapters().Hide();
  EXPECT_TRUE(scene->Chapters().spawned.empty());
  Progress().StartChapter(ChapterOf("ch2"));
  scene->OpenApp(PhoneApp::Chapters);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"1 Hello", "2 Evening", "3 Night", "|"}));
}

TEST_F(ChapterWindowsTest, WithNoChapterReachedTheSeparatorComesFirst) {
  story->chapters.front().Default = false;
  scene->OpenApp(PhoneApp::Chapters);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"|", "1 (locked)", "2 (locked)"}));
  story->chapters.front().Default = true;
}

TEST_F(ChapterWindowsTest, AnnouncingAChapterTitlesTheModalWithItsNumberAndHoldsTheDriverUntilClosed) {
  NewChapterWindow& window = scene->ChapterWindow();
  Progress().StartChapter(ChapterOf("ch1"));
  Progress().StartChapter(ChapterOf("ch2"));
  // The second announcement replaced the first in the same window.
  EXPECT_TRUE(window.ModalWindow->IsOpen());
  EXPECT_EQ(window.ModalWindow->Title(), "2");
  EXPECT_EQ(window.ModalWindow->Description(), "Evening");
  EXPECT_EQ(window.Icon().Picture(), ChapterOf("ch2").Icon);
  EXPECT_TRUE(scene->IsNewChapterOpen());

  Tap(window.ModalWindow->CloseButton());
  clock.Seconds(1);
  EXPECT_FALSE(window.ModalWindow->IsVisible());
  EXPECT_FALSE(scene->IsNewChapterOpen());
}

TEST_F(ChapterWindowsTest, TheBackKeyClosesTheAnnouncement) {
  Progress().StartChapter(ChapterOf("ch2"));
  clock.Seconds(0.5);
  GetScreen().PressBack();
  clock.Seconds(1);
  EXPECT_FALSE(scene->IsNewChapterOpen());
}

}  // namespace
}  // namespace pl
