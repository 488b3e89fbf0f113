// The story loader: the tiny fixture as loaded, and one broken story per kind of error.
#include "content/story_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/json.h"
#include "support/story_fixture.h"
#include "content/temp_story.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using testing::TinyStory;

TEST(StoryLoader, TinyFixtureLoadsCleanly) {
  const StoryLoadResult result = LoadStory(testing::FixturePath("tiny"));
  for (const auto& issue : result.errors) ADD_FAILURE() << FormatIssue(issue);
  for (const auto& issue : result.warnings) ADD_FAILURE() << FormatIssue(issue);
  ASSERT_NE(result.story, nullptr);
}

TEST(StoryLoader, TinyFixtureRecordsAndReferences) {
  const Story& story = TinyStory();
  EXPECT_EQ(story.title, "Tiny test story");

  ASSERT_EQ(story.actorsLibrary.Actors.size(), 3u);
  const Actor& mia = *story.actorsLibrary.Actors[0];
  EXPECT_EQ(mia.assetName, "mia");
  EXPECT_EQ(mia.Id, "actor.mia");
  EXPECT_EQ(mia.Name, "Mia");
  EXPECT_TRUE(mia.Default);
  EXPECT_EQ(mia.Avatar, (story.root / "images/mia.png").string());
  EXPECT_EQ(mia.EntryDialogue, story.FindGraph("mia_main"));
  EXPECT_FALSE(story.FindActor("zoe")->Default);

  const DSDialogueContainerSO& main = *mia.EntryDialogue;
  EXPECT_EQ(main.assetName, "mia_main");
  EXPECT_EQ(main.GetUngroupedDialogueNames(false),
            (std::vector<std::string>{"hello", "glad", "pair", "card", "flag", "jump"}));
  const DSDialogueSO& hello = *main.UngroupedDialogues[0];
  EXPECT_EQ(hello.assetName, "hello");
  EXPECT_EQ(hello.DialogueType, DSDialogueType::MultipleChoice);
  EXPECT_TRUE(hello.IsStartingDialogue);
  EXPECT_EQ(hello.Text, "Hi!\nDid you get my photo?");
  EXPECT_EQ(hello.Russian, "Привет!\nТы получил моё фото?");
  EXPECT_EQ(hello.Attachment, story.photoLibrary.Get("photo.beach"));
  ASSERT_EQ(hello.Choices.size(), 2u);
  EXPECT_EQ(hello.Choices[0].German, "Ja");
  EXPECT_EQ(hello.Choices[1].NextDialogue, main.UngroupedDialogues[1]);

  // Attachments of every kind resolve to the records of that kind.
  EXPECT_EQ(main.UngroupedDialogues[2]->Attachment, &story.photoGroups[0]);
  EXPECT_EQ(main.UngroupedDialogues[3]->Attachment, story.FindActor("zoe"));
  EXPECT_EQ(main.UngroupedDialogues[4]->Attachment, &story.triggers[0]);
  EXPECT_EQ(main.UngroupedDialogues[5]->Attachment, story.FindGraph("mia_evening"));
  EXPECT_EQ(main.UngroupedDialogues[5]->Choices[0].NextDialogue, nullptr);
  const DSDialogueContainerSO& evening = *story.FindGraph("mia_evening");
  EXPECT_EQ(evening.UngroupedDialogues[0]->Attachment, &story.delays[0]);
  EXPECT_EQ(story.delays[0].NextDay, NextDayTime::NextMorning);
  EXPECT_EQ(story.delays[0].Hours, 8);
  EXPECT_EQ(story.delays[1].NextDay, NextDayTime::None);
  EXPECT_EQ(evening.UngroupedDialogues[1]->Attachment, story.chaptersLibrary.Chapters[1]);
  EXPECT_EQ(evening.UngroupedDialogues[2]->Attachment, story.videoLibrary.Videos[0]);
  EXPECT_EQ(evening.UngroupedDialogues[3]->Attachment, story.liveStreamLibrary.Lives[0]);
  EXPECT_EQ(evening.UngroupedDialogues[5]->Attachment, &story.playerPhotos[0]);
  EXPECT_EQ(story.playerPhotos[0].Photo, story.photoLibrary.Get("photo.selfie"));
  EXPECT_EQ(story.photoGroups[0].Photo1, story.photoLibrary.Get("photo.sunset"));
  EXPECT_EQ(story.photoGroups[0].Photo2, story.photoLibrary.Get("photo.city"));

  // The group keeps its own nodes, outside the ungrouped list.
  EXPECT_EQ(evening.GetDialogueGroupNames(), std::vector<std::string>{"Drafts"});
  EXPECT_EQ(evening.GetGroupedDialogueNames(evening.DialogueGroups.Keys()[0], false),
            std::vector<std::string>{"draft_idea"});
  EXPECT_EQ(story.nodes.size(), 6u + 8u + 3u + 2u);
}

TEST(StoryLoader, TinyFixtureMediaAndInterfaceTexts) {
  const Story& story = TinyStory();
  const VideoFrames& rain = *story.videoLibrary.Videos[0];
  EXPECT_EQ(rain.Frames.size(), 3u);
  EXPECT_EQ(rain.Frames[2], (story.root / "images/frame2.png").string());
  EXPECT_EQ(rain.Sound, (story.root / "sounds/loop.wav").string());
  EXPECT_FLOAT_EQ(rain.EndVolume, 0.8f);
  EXPECT_FLOAT_EQ(rain.Speed, 4.4f);  // omitted: the value of a new record
  ASSERT_EQ(rain.SoundEffects.size(), 1u);
  EXPECT_FLOAT_EQ(rain.SoundEffects[0].Volume, 0.7f);

  const VideoFrames& concert = *story.liveStreamLibrary.Lives[0];
  EXPECT_FLOAT_EQ(concert.SoundEffects[0].Volume, 0.5f);
  ASSERT_EQ(concert.Subtitles.size(), 2u);
  EXPECT_EQ(concert.Subtitles[1].FrameNumber, 2);
  EXPECT_EQ(concert.Subtitles[1].Message, "Ready?");
  ASSERT_EQ(concert.Choices.size(), 1u);
  ASSERT_EQ(concert.Choices[0].Choices.size(), 2u);
  EXPECT_EQ(concert.Choices[0].Choices[1].Russian, "Пока");
  EXPECT_EQ(concert.Choices[0].Choices[1].GoToFrame, -2);

  ASSERT_EQ(story.emojiLibrary.Preview.size(), 2u);
  EXPECT_EQ(story.emojiLibrary.Templates.size(), 1u);
  EXPECT_EQ(story.emojiLibrary.FindTemplate("Emoji Smile")->path,
            (story.root / "images/emoji_smile_big.png").string());
  EXPECT_EQ(story.emojiLibrary.FindTemplate("Emoji Photo"), nullptr);

  EXPECT_EQ(story.ui.Label("contacts.title").French, "Discussions");
  EXPECT_EQ(story.ui.Label("no.such.key").Text, "");
  EXPECT_EQ(story.ui.English.HoursLater, "{0} hours later");
  EXPECT_EQ(story.ui.Russian.MinutesLater, "{0} минут спустя");
}

}  // namespace
}  // namespace pl
