// The story loader: the tiny fixture as loaded, and one broken story per kind of error.
#include "content/story_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "content/language.h"
#include "content/localized_text.h"
#include "platform/core/json.h"
#include "support/story_builder.h"
#include "support/story_fixture.h"
#include "support/temp_story.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using testing::TinyStory;

// Both lists are printed through ADD_FAILURE, which does not stop the test, so all issues show up
// before the fatal null check ends it. A warning fails this test as well, although a story with
// warnings alone still loads, so the fixture must hold no unknown keys.
TEST(StoryLoader, TinyFixtureLoadsCleanly) {
  const StoryLoadResult result = LoadStory(testing::FixturePath("tiny"));
  for (const auto& issue : result.errors) ADD_FAILURE() << FormatIssue(issue);
  for (const auto& issue : result.warnings) ADD_FAILURE() << FormatIssue(issue);
  ASSERT_NE(result.story, nullptr);
}

// The references are compared by address, not by name: an attachment passes only if it points at
// the very record held by the story, so a copy with equal fields would fail. The positions follow
// the fixture's own order, and reordering its records or nodes means changing the indices here.
TEST(StoryLoader, TinyFixtureRecordsAndReferences) {
  const Story& story = TinyStory();
  EXPECT_EQ(story.title, "Tiny test story");
  EXPECT_EQ(story.version, "0.3");

  // The size check is fatal because the next line indexes the list; with EXPECT, an empty list
  // would lead to reading past its end.
  ASSERT_EQ(story.actorsLibrary.Actors.size(), 3u);
  const Actor& mia = *story.actorsLibrary.Actors[0];
  EXPECT_EQ(mia.assetName, "mia");
  EXPECT_EQ(mia.Id, "actor.mia");
  EXPECT_EQ(mia.Name, "Mia");
  EXPECT_TRUE(mia.Default);
  // Media paths are written relative to the story folder and come back joined to the root, so
  // "images/mia.png" is expected as the full path under story.root.
  EXPECT_EQ(mia.Avatar, (story.root / "images/mia.png").string());
  EXPECT_EQ(mia.EntryDialogue, story.FindGraph("mia_main"));
  EXPECT_FALSE(story.FindActor("zoe")->Default);

  const DSDialogueContainerSO& main = *mia.EntryDialogue;
  EXPECT_EQ(main.assetName, "mia_main");
  // The argument asks for starting nodes alone when true. With false all ungrouped nodes are
  // listed, in file order, and the indices 0 to 5 used below follow this list: hello is 0, glad 1,
  // pair 2, card 3, flag 4, jump 5.
  EXPECT_EQ(main.GetUngroupedDialogueNames(false),
            (std::vector<std::string>{"hello", "glad", "pair", "card", "flag", "jump"}));
  const DSDialogueSO& hello = *main.UngroupedDialogues[0];
  EXPECT_EQ(hello.assetName, "hello");
  EXPECT_EQ(hello.DialogueType, DSDialogueType::MultipleChoice);
  EXPECT_TRUE(hello.IsStartingDialogue);
  EXPECT_EQ(hello.Text, "Hi!\nDid you get my photo?");
  EXPECT_EQ(hello.Russian, "Привет!\nТы получил моё фото?");
  // The story file names a photo by its asset name while Get takes the Id, so this also ties the
  // two ways of naming one record together.
  EXPECT_EQ(hello.Attachment, story.photoLibrary.Get("photo.beach"));
  ASSERT_EQ(hello.Choices.size(), 2u);
  EXPECT_EQ(hello.Choices[0].German, "Ja");
  // The link is held as a pointer to the node itself. Index 1 is glad, which comes after hello in
  // the list, so a link may lead to a node further down the file.
  EXPECT_EQ(hello.Choices[1].NextDialogue, main.UngroupedDialogues[1]);
  // Each node's parents by place, hello's two choices to glad making one.
  EXPECT_EQ(main.ParentStart, (std::vector<std::uint32_t>{0, 0, 1, 2, 3, 4, 5}));
  // The parents of node i are the entries of ParentList from ParentStart[i] up to but not
  // including ParentStart[i + 1], which is why six nodes need seven starts. hello has 0 to 0, so
  // none; glad has 0 to 1, which holds 0, hello; jump has 4 to 5, which holds 4, flag.
  EXPECT_EQ(main.ParentList, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));

  // Attachments of every kind resolve to the records of that kind.
  EXPECT_EQ(main.UngroupedDialogues[2]->Attachment, &story.photoGroups[0]);
  EXPECT_EQ(main.UngroupedDialogues[3]->Attachment, story.FindActor("zoe"));
  EXPECT_EQ(main.UngroupedDialogues[4]->Attachment, &story.triggers[0]);
  EXPECT_EQ(main.UngroupedDialogues[5]->Attachment, story.FindGraph("mia_evening"));
  // The way into the other graph is held by the attachment, not by the reply: a null NextDialogue
  // means that the reply leads to no node in this graph.
  EXPECT_EQ(main.UngroupedDialogues[5]->Choices[0].NextDialogue, nullptr);
  const DSDialogueContainerSO& evening = *story.FindGraph("mia_evening");
  // The attachment is the address of the record inside the story, so the records must stay where
  // they are once nodes refer to them.
  EXPECT_EQ(evening.UngroupedDialogues[0]->Attachment, &story.delays[0]);
  EXPECT_EQ(story.delays[0].NextDay, NextDayTime::NextMorning);
  EXPECT_EQ(story.delays[0].Hours, 8);
  EXPECT_EQ(story.delays[1].NextDay, NextDayTime::None);
  // The second chapter is expected here, not the first, so a lookup that took the first record of
  // the right kind would be caught.
  EXPECT_EQ(evening.UngroupedDialogues[1]->Attachment, story.chaptersLibrary.Chapters[1]);
  EXPECT_EQ(evening.UngroupedDialogues[2]->Attachment, story.videoLibrary.Videos[0]);
  EXPECT_EQ(evening.UngroupedDialogues[3]->Attachment, story.liveStreamLibrary.Lives[0]);
  EXPECT_EQ(evening.UngroupedDialogues[5]->Attachment, &story.playerPhotos[0]);
  EXPECT_EQ(story.playerPhotos[0].Photo, story.photoLibrary.Get("photo.selfie"));
  EXPECT_EQ(story.photoGroups[0].Photo1, story.photoLibrary.Get("photo.sunset"));
  EXPECT_EQ(story.photoGroups[0].Photo2, story.photoLibrary.Get("photo.city"));

  // The group keeps its own nodes, outside the ungrouped list.
  EXPECT_EQ(evening.GetDialogueGroupNames(), std::vector<std::string>{"Drafts"});
  // Groups are the keys of a map from group to nodes, so the group itself is fetched first and
  // then used to ask for its node names. As above, false lists all of them and not just starting
  // nodes.
  EXPECT_EQ(evening.GetGroupedDialogueNames(evening.DialogueGroups.Keys()[0], false),
            std::vector<std::string>{"draft_idea"});
  // The nodes of all graphs share one list, 6 + 8 + 3 + 2 = 19 in the fixture. The 6 matches the
  // names listed for mia_main; a node added to any fixture graph changes this sum.
  EXPECT_EQ(story.nodes.size(), 6u + 8u + 3u + 2u);
}

// Omitted keys and written ones are checked side by side, since a default that overwrote a written
// value would show only where the two differ.
TEST(StoryLoader, TinyFixtureMediaAndInterfaceTexts) {
  const Story& story = TinyStory();
  const VideoFrames& rain = *story.videoLibrary.Videos[0];
  EXPECT_EQ(rain.Frames.size(), 3u);
  // The last of three frames is checked by place, so the order of the frames in the file has to
  // survive loading, not just their number.
  EXPECT_EQ(rain.Frames[2], (story.root / "images/frame2.png").string());
  EXPECT_EQ(rain.Sound, (story.root / "sounds/loop.wav").string());
  // Volumes are floats read from decimal text, and 0.8 has no exact binary form, so the comparison
  // allows a few units in the last place.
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
  // A negative goToFrame reaches the record unchanged. The loader neither rejects it nor clamps it
  // to the range of the frames.
  EXPECT_EQ(concert.Choices[0].Choices[1].GoToFrame, -2);

  // There are two previews against one template, so an emoji may have the first without the
  // second, and the two lists cannot be matched by index.
  ASSERT_EQ(story.emojiLibrary.Preview.size(), 2u);
  EXPECT_EQ(story.emojiLibrary.Templates.size(), 1u);
  EXPECT_EQ(story.emojiLibrary.FindTemplate("Emoji Smile")->path,
            (story.root / "images/emoji_smile_big.png").string());
  // A name without a template gives null and no issue, so code that uses FindTemplate has to test
  // the result before reading its path.
  EXPECT_EQ(story.emojiLibrary.FindTemplate("Emoji Photo"), nullptr);

  EXPECT_EQ(story.ui.Label("contacts.title").French, "Discussions");
  // Label hands back a text record for an unknown key too, so a caller can read its fields without
  // testing whether the key exists.
  EXPECT_EQ(story.ui.Label("no.such.key").Text, "");
  // The loader keeps the {0} as written; the number is put in later, by whoever shows the text.
  EXPECT_EQ(story.ui.English.HoursLater, "{0} hours later");
  EXPECT_EQ(story.ui.Russian.MinutesLater, "{0} минут спустя");
}

// One broken story per kind of error, each written into a fresh folder. The loader reports
// exactly that one error, at its file and place, and returns no story.
struct BrokenCase {
  // Shown through SCOPED_TRACE with a failure, and so the way to tell which row of the table went
  // wrong.
  const char* name;
  // Edits the JSON of the small story in memory, before anything is on disk. May be null when the
  // fault cannot be expressed as a JSON value, such as malformed text or a missing file.
  std::function<void(testing::StoryFiles&)> change;
  std::function<void(const testing::TempStory&)> files;  // after the JSON was written
  // File, place and message are compared together. The place is a JSON pointer such as
  // /actors/0/name, a line and column when the text cannot be parsed, or blank when the fault is
  // the file as a whole.
  ContentIssue expected;
};

Json& Actor0(testing::StoryFiles& json) { return json.story["actors"][0]; }
// The first node of the graph called main, written as graphs/main.json. In the small story it is
// hello, a MultipleChoice node, which several expected messages below depend on.
Json& Node0(testing::StoryFiles& json) { return json.graphs["main"]["dialogues"][0]; }

// A row holds the name, the JSON edit, the file step and the expected issue, and each edit must
// cause just one loader error. In the malformed case the third line is "  oops": two blanks put
// the bad character at column 3. That text is written by the file step because a Json value cannot
// hold broken syntax.
const BrokenCase kBrokenCases[] = {
    {"malformed JSON", nullptr,
     [](const testing::TempStory& s) { s.Write("story.json", std::string("{\n  \"format\": 1,\n  oops\n}")); },
     {"story.json", "line 3, column 3",
      "malformed JSON: syntax error while parsing object key - invalid literal; expected string "
      "literal"}},
    {"missing required key", [](auto& j) { Actor0(j).erase("name"); }, nullptr,
     {"story.json", "/actors/0/name", "required key is missing"}},
    {"wrong type", [](auto& j) { Actor0(j)["default"] = "yes"; }, nullptr,
     {"story.json", "/actors/0/default", "expected true or false, found a string"}},
    {"not a whole number",
     [](auto& j) { j.story["delays"] = Json::parse(R"([{"asset": "d", "hours": 1.5}])"); }, nullptr,
     {"story.json", "/delays/0/hours", "expected a whole number, found a number"}},
    {"a text that is not text", [](auto& j) { Node0(j)["text"] = Json::array({"a", 2}); }, nullptr,
     {"graphs/main.json", "/dialogues/0/text/1", "expected a string, found a number"}},
    {"unsupported format", [](auto& j) { j.story["format"] = 2; }, nullptr,
     {"story.json", "/format", "unsupported format 2 (this version reads format 1)"}},
    {"version not for packages", [](auto& j) { j.story["version"] = "v1.0"; }, nullptr,
     {"story.json", "/version",
      "the version \"v1.0\" must start with a digit and hold only digits, letters, '.', '+' and '~' (at most "
      "32 characters)"}},
    {"missing story.json", nullptr,
     [](const testing::TempStory& s) { std::filesystem::remove(s.Root() / "story.json"); },
     {"story.json", "", "missing file"}},
    {"unknown attachment target", [](auto& j) { Node0(j)["attachment"] = {{"photo", "nope"}}; },
     nullptr, {"graphs/main.json", "/dialogues/0/attachment/photo", "no photo named \"nope\""}},
    {"attachment of two kinds",
     [](auto& j) { Node0(j)["attachment"] = {{"photo", "beach"}, {"actor", "mia"}}; }, nullptr,
     {"graphs/main.json", "/dialogues/0/attachment",
      "an attachment names exactly one kind, found 2 keys"}},
    {"unknown attachment kind", [](auto& j) { Node0(j)["attachment"] = {{"sticker", "x"}}; },
     nullptr,
     {"graphs/main.json", "/dialogues/0/attachment/sticker",
      "unknown attachment kind \"sticker\" (expected photo, photoGroup, playerPhoto, video, "
      "live, actor, delay, chapter, trigger or graph)"}},
    {"unknown entry graph", [](auto& j) { Actor0(j)["entryDialogue"] = "elsewhere"; }, nullptr,
     {"story.json", "/actors/0/entryDialogue", "no graph named \"elsewhere\""}},
    {"unknown photo of a group",
     [](auto& j) {
       // photo1 names the photo the small story has, so it resolves, and photo2 alone is left to
       // fail. That keeps the case to a single error and shows that the place names the right key.
       j.story["photoGroups"] = Json::parse(R"([{"asset": "g", "photo1": "beach", "photo2": "x"}])");
     },
     nullptr, {"story.json", "/photoGroups/0/photo2", "no photo named \"x\""}},
    {"unknown next node", [](auto& j) { Node0(j)["choices"][0]["next"] = "nowhere"; }, nullptr,
     {"graphs/main.json", "/dialogues/0/choices/0/next",
      "no node named \"nowhere\" in this graph"}},
    {"two photos of one name",
     [](auto& j) {
       // Only the asset name repeats; the Id is a new one and the image exists. The small story
       // has one photo, so the added one is at index 1, and the later of the two is blamed while
       // the message points back to the first.
       j.story["photos"].push_back(
           Json::parse(R"({"asset": "beach", "id": "photo.other", "image": "images/a.png"})"));
     },
     nullptr,
     {"story.json", "/photos/1/asset", "duplicate photo name \"beach\" (first defined at /photos/0)"}},
    {"two nodes of one name", [](auto& j) {
       // The graph already has two nodes, so the third lands at index 2, where the error is
       // expected. Its type is valid, which leaves the name as the sole fault.
       j.graphs["main"]["dialogues"].push_back(Json::parse(R"({"name": "hello", "type": "SingleChoice"})"));
     },
     nullptr,
     {"graphs/main.json", "/dialogues/2/name",
      "duplicate node name \"hello\" in this graph (first defined at /dialogues/0)"}},
    {"two graphs of one fileName", nullptr,
     [](const testing::TempStory& s) {
       // The file name differs and the fileName inside it clashes: a graph is known by the key,
       // not by the file it is stored in. The graph read second gets the error.
       s.WriteJson("graphs/other.json", Json::parse(R"({"fileName": "main", "dialogues": []})"));
     },
     {"graphs/other.json", "/fileName",
      "duplicate graph name \"main\" (first defined in graphs/main.json)"}},
    {"absolute path", [](auto& j) { Actor0(j)["avatar"] = "/etc/hostname"; }, nullptr,
     {"story.json", "/actors/0/avatar",
      "path \"/etc/hostname\" must be relative to the story folder"}},
    {"path leaving the folder", [](auto& j) { Actor0(j)["avatar"] = "images/../../a.png"; },
     nullptr, {"story.json", "/actors/0/avatar", "path \"images/../../a.png\" leaves the story folder"}},
    {"link leading outside", [](auto& j) { Actor0(j)["avatar"] = "images/link.png"; },
     [](const testing::TempStory& s) {
       // The link's target exists and the path text holds no "..", so neither a missing-file check
       // nor a look at the text would find this. The loader has to resolve links before it decides
       // whether the path stays inside the folder.
       std::filesystem::create_symlink(s.WriteOutside("a.png", "not inside"),
                                       s.Root() / "images/link.png");
     },
     {"story.json", "/actors/0/avatar", "path \"images/link.png\" leaves the story folder"}},
    {"graph file linked from outside", nullptr,
     [](const testing::TempStory& s) {
       // Nothing in story.json mentions this file: the loader finds graphs by listing the graphs
       // folder, so the check on links has to cover the files it finds there as well as the paths
       // written in JSON. The content is a valid graph, leaving the link as the one fault.
       std::filesystem::create_symlink(
           s.WriteOutside("graph.json", R"({"fileName": "x", "dialogues": []})"),
           s.Root() / "graphs/outside.json");
     },
     {"graphs/outside.json", "", "path \"graphs/outside.json\" leaves the story folder"}},
    {"missing image", [](auto& j) { j.story["photos"][0]["image"] = "images/none.png"; }, nullptr,
     {"story.json", "/photos/0/image", "file \"images/none.png\" does not exist"}},
    {"missing sound",
     [](auto& j) {
       // The frame is an image that exists, so the sound is the one missing file. No file step
       // creates s.wav.
       j.story["videos"] = Json::parse(
           R"([{"asset": "v", "id": "video.v", "frames": ["images/a.png"], "sound": "s.wav"}])");
     },
     nullptr, {"story.json", "/videos/0/sound", "file \"s.wav\" does not exist"}},
    {"sound whose data chunk claims 4 GB",
     [](auto& j) {
       // The same record as in the missing-sound case, but here the file step writes s.wav, so the
       // path check passes and the content of the file is what fails.
       j.story["videos"] = Json::parse(
           R"([{"asset": "v", "id": "video.v", "frames": ["images/a.png"], "sound": "s.wav"}])");
     },
     [](const testing::TempStory& s) {
       // The length 20 is given because the text holds NUL bytes, and without it the string would
       // end at the first one. Counted out: RIFF 4, its size 4, WAVE 4, data 4, its size 4. The
       // last field claims 4,294,967,295 bytes and the file ends right after it, so the claim has
       // to be held against the real length.
       s.Write("s.wav", std::string("RIFF\x04\0\0\0WAVEdata\xff\xff\xff\xff", 20));
     },
     {"story.json", "/videos/0/sound", "sound \"s.wav\": the sound is cut short"}},
    {"unknown node type", [](auto& j) { Node0(j)["type"] = "Choice"; }, nullptr,
     {"graphs/main.json", "/dialogues/0/type",
      "unknown node type \"Choice\" (expected SingleChoice, MultipleChoice, BranchChoice or "
      "Relationship)"}},
    {"unknown nextDay",
     [](auto& j) { j.story["delays"] = Json::parse(R"([{"asset": "d", "nextDay": "Tomorrow"}])"); },
     nullptr,
     {"story.json", "/delays/0/nextDay",
      "unknown nextDay value \"Tomorrow\" (expected None, NextMorning, NextDay or NextEvening)"}},
    {"empty Id", [](auto& j) { Actor0(j)["id"] = ""; }, nullptr,
     {"story.json", "/actors/0/id", "must not be empty"}},
    {"live option without goToFrame",
     [](auto& j) {
       // The JSON key for the inner list is "options", though the record calls both levels
       // Choices. The option has a message but no goToFrame, which is a required key and has no
       // default.
       j.story["lives"] = Json::parse(R"([{"asset": "l", "id": "live.l", "frames": ["images/a.png"],
           "choices": [{"frame": 0, "options": [{"message": "Go"}]}]}])");
     },
     nullptr, {"story.json", "/lives/0/choices/0/options/0/goToFrame", "required key is missing"}},
    {"temperature key past midnight",
     [](auto& j) { j.ui["temperatureCurve"] = Json::parse(R"([{"hour": 25, "celsius": 3}])"); }, nullptr,
     {"ui.json", "/temperatureCurve/0/hour", "an hour from 0 to 24 is needed"}},
    {"a link a shell would read",
     [](auto& j) { j.ui["itchLink"] = "https://x.example/$(id)"; }, nullptr,
     {"ui.json", "/itchLink",
      "a link must be an http:// or https:// address without spaces or quotes"}},
    {"a link to a local file",
     [](auto& j) { j.ui["patreonLink"] = "file:///etc/passwd"; }, nullptr,
     {"ui.json", "/patreonLink",
      "a link must be an http:// or https:// address without spaces or quotes"}},
};

// Valid values are read here; the table above holds the rejected ones, an hour past 24 and links
// that are not plain web addresses.
TEST(StoryLoader, ReadsThePhoneShellSettingsOfUiJson) {
  const testing::TempStory folder;
  testing::StoryFiles json = testing::SmallStory().Files();
  // Hour 0 is the lowest hour allowed, and a temperature may be negative and have a fraction.
  json.ui["temperatureCurve"] = Json::parse(R"([{"hour": 0, "celsius": -4.5}, {"hour": 14, "celsius": 8}])");
  json.ui["patreonLink"] = "https://example.org/makers";
  json.Write(folder.Root());
  const StoryLoadResult result = LoadStory(folder.Root());
  ASSERT_NE(result.story, nullptr);
  const ShellSettings& shell = result.story->shell;
  ASSERT_EQ(shell.temperatureCurve.size(), 2u);
  // -4.5 is exact in binary, so a plain comparison is enough here, unlike for values such as 0.8.
  EXPECT_EQ(shell.temperatureCurve[0].celsius, -4.5f);
  EXPECT_EQ(shell.temperatureCurve[1].hour, 14);
  EXPECT_EQ(shell.patreonLink, "https://example.org/makers");
  EXPECT_EQ(shell.itchLink, "");
}

// Each case is loaded twice. LoadStory proves that the story is refused, and LoadStoryDraft, which
// leaves the checker out, proves that the loader itself found one error and no more.
TEST(StoryLoader, ReportsEachKindOfErrorAtItsPlace) {
  for (const BrokenCase& broken : kBrokenCases) {
    SCOPED_TRACE(broken.name);
    // The folder and the JSON are made anew in each round, so the damage of one case cannot reach
    // the next.
    const testing::TempStory folder;
    testing::StoryFiles json = testing::SmallStory().Files();
    // Either step may be null, and calling an empty std::function throws, hence the test before
    // each call.
    if (broken.change) broken.change(json);
    // The write has to come between the two steps: the edit changes what is written, while the
    // file step removes, replaces or adds to what is then on disk. In the other order a file
    // removed by a case would be written again.
    json.Write(folder.Root());
    if (broken.files) broken.files(folder);
    EXPECT_EQ(LoadStory(folder.Root()).story, nullptr);
    // The loader's own finding; the checker may add what follows from it.
    const StoryDraft result = LoadStoryDraft(folder.Root());
    // A fatal check inside the loop ends the whole test, so the cases after a failing one do not
    // run. It guards the index on the next line.
    ASSERT_EQ(result.errors.size(), 1u) << FormatIssue(result.errors.front());
    EXPECT_EQ(result.errors[0], broken.expected) << FormatIssue(result.errors[0]);
  }
}

// Faults the JSON reads fine with but that play would stall on: the checker finds them, and a
// story with any of them does not load, whichever command asks.
TEST(StoryLoader, AStoryTheCheckerRejectsDoesNotLoad) {
  // The faults are set on the builder's records, not in JSON, so the files written are well formed
  // and pass the loader; just the checker has something to say about them.
  const struct {
    const char* name;
    std::function<void(testing::StoryBuilder&)> change;
    // The whole line as FormatIssue gives it: file, place and message joined by a colon and a
    // space.
    std::string expected;
  } cases[] = {
      {"a MultipleChoice without choices", [](auto& b) { b.story.nodes[0].Choices.clear(); },
       "graphs/main.json: /dialogues/0/choices: a MultipleChoice node needs a choice"},
      {"no start node", [](auto& b) { b.story.nodes[0].IsStartingDialogue = false; },
       "graphs/main.json: /dialogues: the graph has no start node among its dialogues"},
      {"a video without frames", [](auto& b) { b.AddVideo("v"); },
       "story.json: /videos/0/frames: a video needs at least one frame"},
      {"a Relationship number of 20 digits",
       [](auto& b) {
         // All 20 characters are digits, yet the number is larger than 9,223,372,036,854,775,807,
         // the highest signed 64-bit value. A check that looked at the characters alone would let
         // it through, so the range has to be checked too.
         b.story.nodes[0].DialogueType = DSDialogueType::Relationship;
         b.story.nodes[0].Text = "12345678901234567890";
       },
       "graphs/main.json: /dialogues/0/text: a Relationship text must be a whole number such as 5 "
       "or -3, found \"12345678901234567890\""},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.name);
    const testing::TempStory folder;
    testing::StoryBuilder story = testing::SmallStory();
    broken.change(story);
    story.Write(folder.Root());
    // This has to be LoadStory, not the draft: the draft is what the loader alone makes, and it
    // would not show the checker's findings.
    const StoryLoadResult result = LoadStory(folder.Root());
    EXPECT_EQ(result.story, nullptr);
    std::vector<std::string> lines;
    for (const auto& issue : result.errors) lines.push_back(FormatIssue(issue));
    // The expected line has to be among the errors but need not be the only one, since one fault
    // can lead the checker to further findings. On failure the full list is printed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), broken.expected), lines.end())
        << ::testing::PrintToString(lines);
  }
}

// A photo whose image is images/b.png, written by the case.
void PhotoOnB(testing::StoryFiles& json) { json.story["photos"][0]["image"] = "images/b.png"; }

// images/b.png as the 1×1 PNG with its header claiming `side` × `side`: a few bytes on disk.
void WriteBomb(const testing::TempStory& folder, std::uint32_t side) {
  // Starts from a valid picture so that the patched size is the one thing wrong with the header
  // fields that follow.
  folder.WriteImage("images/b.png");
  // Opening for both reading and writing keeps the existing content; opening for output alone
  // would empty the file. Binary mode keeps the bytes from being translated.
  std::fstream png(folder.Root() / "images/b.png", std::ios::in | std::ios::out | std::ios::binary);
  // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
  // so the width is at 8 + 4 + 4 = 16 and the height four bytes later, at 20.
  for (const std::streamoff at : {16, 20}) {
    png.seekp(at);
    // PNG numbers have their highest byte first, so the shifts run 24, 16, 8, 0. For 20000, which
    // is 0x4E20, the bytes are 00 00 4E 20. The chunk's checksum stays as it was, so the expected
    // message about the size requires the size to be judged before the checksum.
    for (int i = 0; i < 4; ++i) png.put(static_cast<char>(side >> (24 - 8 * i)));
  }
}

// Pictures are checked from their header before any is decoded, and a folder, FIFO or NUL
// where a file is named reads as what it is, not as a missing file.
TEST(StoryLoader, PicturesAndFilesThatAreNotWhatTheyClaim) {
  // PhotoOnB points the photo at images/b.png, which the file step alone creates, so images/a.png
  // stays intact for other uses. The NUL case gives its length, 12 for images/a.png, 1 for the NUL
  // and 4 for .txt, 17 in all; a path cut at the NUL would find the existing images/a.png and
  // load. Decoded at four bytes a pixel, the 20000 by 20000 picture would take 1.6 GB.
  const BrokenCase cases[] = {
      {"a picture bomb", PhotoOnB, [](const auto& s) { WriteBomb(s, 20000); },
       {"story.json", "/photos/0/image",
        "picture \"images/b.png\": the picture is 20000 x 20000 pixels; pictures may be at most "
        "4096 on a side"}},
      {"a text file as a picture", PhotoOnB, [](const auto& s) { s.Write("images/b.png", "hello"); },
       {"story.json", "/photos/0/image", "picture \"images/b.png\": the file is not a PNG picture"}},
      {"an empty picture", PhotoOnB, [](const auto& s) { s.Write("images/b.png", ""); },
       {"story.json", "/photos/0/image", "picture \"images/b.png\": the picture is empty"}},
      {"a folder as a picture", PhotoOnB,
       [](const auto& s) { fs::create_directories(s.Root() / "images/b.png"); },
       {"story.json", "/photos/0/image", "\"images/b.png\" is a folder, not a file"}},
      {"a FIFO as a picture", PhotoOnB,
       [](const auto& s) { ASSERT_EQ(::mkfifo((s.Root() / "images/b.png").c_str(), 0600), 0); },
       {"story.json", "/photos/0/image",
        "\"images/b.png\" is not a regular file (a FIFO, socket or device)"}},
      {"a NUL in a picture path",
       [](auto& j) { j.story["photos"][0]["image"] = std::string("images/a.png\0.txt", 17); },
       nullptr, {"story.json", "/photos/0/image", "the path contains a NUL character"}},
      {"a folder as story.json", nullptr,
       [](const auto& s) {
         // The regular file has to go first, as a folder cannot be created under a name that a
         // file still holds.
         fs::remove(s.Root() / "story.json");
         fs::create_directory(s.Root() / "story.json");
       },
       {"story.json", "", "\"story.json\" is a folder, not a file"}},
      {"a FIFO as ui.json", nullptr,
       [](const auto& s) {
         // mkfifo fails when the path exists, so the written ui.json is removed before it.
         fs::remove(s.Root() / "ui.json");
         // Opening a FIFO for reading waits until someone writes to it, and nobody does here. The
         // loader must therefore look at the kind of file before opening it, or this test would
         // hang. The mode lets the owner read it, so permissions are not what makes it fail.
         ASSERT_EQ(::mkfifo((s.Root() / "ui.json").c_str(), 0600), 0);
       },
       {"ui.json", "", "\"ui.json\" is not a regular file (a FIFO, socket or device)"}},
      {"a folder as a graph", nullptr,
       [](const auto& s) { fs::create_directories(s.Root() / "graphs/extra.json"); },
       {"graphs/extra.json", "", "\"graphs/extra.json\" is a folder, not a file"}},
  };
  for (const BrokenCase& broken : cases) {
    SCOPED_TRACE(broken.name);
    const testing::TempStory folder;
    testing::StoryFiles json = testing::SmallStory().Files();
    if (broken.change) broken.change(json);
    json.Write(folder.Root());
    if (broken.files) broken.files(folder);
    // The draft is enough here: these faults belong to the loader, and the checker's findings
    // would blur the count of one.
    const StoryDraft result = LoadStoryDraft(folder.Root());
    ASSERT_EQ(result.errors.size(), 1u) << FormatIssue(result.errors.front());
    EXPECT_EQ(result.errors[0], broken.expected) << FormatIssue(result.errors[0]);
  }
}

TEST(StoryLoader, CollectsEveryErrorInFileOrder) {
  const testing::TempStory folder;
  testing::StoryFiles json = testing::SmallStory().Files();
  // The graph is damaged first and story.json after it, while the expected list has story.json
  // first. The order must come from the files, not from the order of the edits.
  Node0(json)["type"] = "Choice";
  Actor0(json).erase("name");
  // This name can be judged only once the graphs are known, yet its error is expected before the
  // one in graphs/main.json. Errors found late still have to be put in their file's place.
  Actor0(json)["entryDialogue"] = "elsewhere";
  json.Write(folder.Root());
  const StoryLoadResult result = LoadStory(folder.Root());
  std::vector<std::string> lines;
  for (const auto& issue : result.errors) lines.push_back(FormatIssue(issue));
  // The whole list is compared, so a missing line, an extra one or a different order each fail.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "story.json: /actors/0/name: required key is missing",
                       "story.json: /actors/0/entryDialogue: no graph named \"elsewhere\"",
                       "graphs/main.json: /dialogues/0/type: unknown node type \"Choice\" "
                       "(expected SingleChoice, MultipleChoice, BranchChoice or Relationship)",
                   }));
}

// A graph file's nodes are read while it is parsed; what the file says counts as it would
// read whole: its own keys' issues come before its nodes' wherever they are written, a list
// given twice is the later one, and a file that turns out malformed leaves no node behind.
TEST(StoryLoader, AGraphReadAsItIsParsedReadsAsAWholeFile) {
  // Used in all three cases, and its length enters the last one's expected column. There the text
  // before it has 35 characters, the node 84, and the rest up to the closing quote of the
  // misplaced "type" 23: 35 + 84 + 23 = 142. Changing this text moves that number.
  const std::string node = R"({"name": "hello", "type": "SingleChoice", "start": true, "choices": [{"text": "x"}]})";
  const struct {
    const char* name;
    // Raw text, not a Json value, because two of the cases could not be expressed as one: a key
    // given twice and a missing comma. The order of the keys matters as well.
    std::string graph;
    // All of the draft's errors in order. In the second case the list is empty although ghost has
    // an unknown type: issues of the replaced list must go together with its nodes.
    std::vector<std::string> errors;
    // The names of the nodes left in the draft. Nodes with errors stay, as bye does in the first
    // case, while a malformed file loses even hello, which was read before the fault.
    std::vector<std::string> nodes;
  } cases[] = {
      {"the graph's keys after its nodes",
       R"({"dialogues": [)" + node +
           R"(, {"name": "bye", "type": "Plain", "choices": [{"text": "y", "next": "nowhere"}]}], "fileName": ""})",
       {"story.json: /actors/0/entryDialogue: no graph named \"main\"",
        "graphs/main.json: /fileName: must not be empty",
        "graphs/main.json: /dialogues/1/type: unknown node type \"Plain\" (expected SingleChoice, "
        "MultipleChoice, BranchChoice or Relationship)",
        "graphs/main.json: /dialogues/1/choices/0/next: no node named \"nowhere\" in this graph"},
       {"hello", "bye"}},
      {"the list given twice",
       R"({"fileName": "main", "dialogues": [{"name": "ghost", "type": "Plain"}], "dialogues": [)" + node + "]}",
       {},
       {"hello"}},
      {"malformed after a node",
       R"({"fileName": "main", "dialogues": [)" + node + R"(, {"name": "bye" "type": 1}]})",
       {"story.json: /actors/0/entryDialogue: no graph named \"main\"",
        "graphs/main.json: line 1, column 142: malformed JSON: syntax error while parsing object - "
        "unexpected string literal; expected '}'"},
       {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const testing::TempStory folder;
    // The full small story is written first, then its graph is replaced. story.json still names
    // main as the actor's entry, hence the "no graph named" error in the cases where no graph of
    // that name comes about.
    testing::SmallStory().Write(folder.Root());
    folder.Write("graphs/main.json", test.graph);
    const StoryDraft draft = LoadStoryDraft(folder.Root());
    std::vector<std::string> errors, nodes;
    for (const ContentIssue& issue : draft.errors) errors.push_back(FormatIssue(issue));
    // The draft holds a story even when there are errors, so it can be read here without a null
    // check; LoadStory gives null in that situation.
    for (const DSDialogueSO& read : draft.story->nodes) nodes.push_back(read.DialogueName);
    EXPECT_EQ(errors, test.errors);
    EXPECT_EQ(nodes, test.nodes);
    // Every node and reply read has its place, and no other record does.
    std::size_t places = draft.story->graphs.size() + draft.story->actors.size() + draft.story->photos.size();
    for (const DSDialogueSO& read : draft.story->nodes) {
      // One place for the node and one for each of its replies: hello with its single reply adds 1
      // + 1 = 2.
      places += 1 + read.Choices.size();
      // The place is looked up by the node's address, so it has to be recorded for the node where
      // it finally lives, not for a temporary used while parsing.
      EXPECT_TRUE(draft.PlaceOf(&read));
    }
    // The equal count catches places left behind by nodes that were thrown away, such as ghost or
    // the hello of the malformed file. If the small story gained another kind of record with a
    // place, the sum above would need a term for it.
    EXPECT_EQ(draft.origins.size(), places);
  }
}

TEST(StoryLoader, UnknownKeysAreWarningsOnly) {
  const testing::TempStory folder;
  testing::StoryFiles json = testing::SmallStory().Files();
  Actor0(json)["nickname"] = "M";
  // An unknown key deep inside a graph file, to show that nested records are searched too and that
  // the warning carries the full path to the key.
  Node0(json)["choices"][0]["mood"] = 1;
  // The label's own key is free to choose and gives no warning; the unknown language inside it
  // does.
  json.ui["labels"]["chat.back"] = {{"text", "Back"}, {"klingon", "x"}};
  // "art" is a key the loader knows and passes over: it is missing from the expected warnings, and
  // so is the path used as a key inside it.
  json.story["art"] = {{"images/a.png", "authoring note, read by the art tools only"}};
  json.Write(folder.Root());
  const StoryLoadResult result = LoadStory(folder.Root());
  EXPECT_TRUE(result.errors.empty());
  ASSERT_NE(result.story, nullptr);
  // Warnings are compared as a whole list, in the order story.json, graph, ui.json, so a warning
  // for "art" would fail here.
  EXPECT_EQ(result.warnings,
            (std::vector<ContentIssue>{
                {"story.json", "/actors/0/nickname", "unknown key \"nickname\""},
                {"graphs/main.json", "/dialogues/0/choices/0/mood", "unknown key \"mood\""},
                {"ui.json", "/labels/chat.back/klingon", "unknown key \"klingon\""},
            }));
}

TEST(StoryLoader, OmittedKeysTakeTheValuesOfNewRecords) {
  const testing::TempStory folder;
  testing::StoryFiles json = testing::SmallStory().Files();
  json.story["videos"] = Json::parse(R"([{"asset": "v", "id": "video.v"}])");
  // The sound effect gives a frame and a sound but no volume, the value looked at below. The test
  // reads values and not the draft's list of issues.
  json.story["lives"] = Json::parse(R"([{"asset": "l", "id": "live.l",
      "soundEffects": [{"frame": 0, "sound": "images/a.png"}]}])");
  json.story["delays"] = Json::parse(R"([{"asset": "d"}])");
  json.Write(folder.Root());
  // A video without frames is an error, so the values are read off the loader's draft.
  const StoryDraft result = LoadStoryDraft(folder.Root());
  // Read from the draft's own records, by their order in the file.
  const VideoFrames& video = result.story->videos[0];
  EXPECT_TRUE(video.HasIntermediateFrames);
  EXPECT_FLOAT_EQ(video.Speed, 4.4f);
  EXPECT_FLOAT_EQ(video.WaitTime, 0.15f);
  EXPECT_FLOAT_EQ(video.WaitOddFrameTime, 1.0f);
  EXPECT_FLOAT_EQ(video.StartVolume, 0.5f);
  EXPECT_FLOAT_EQ(video.EndVolume, 0.5f);
  EXPECT_FALSE(video.ResetOnReplay);
  EXPECT_FALSE(video.PlayEffectsOnce);
  EXPECT_FLOAT_EQ(video.ResetToTime, 0.0f);
  EXPECT_TRUE(video.Frames.empty() && video.SoundEffects.empty() && video.Subtitles.empty() &&
              video.Choices.empty());
  EXPECT_EQ(video.Preview, "");
  EXPECT_EQ(video.Sound, "");
  // A sound effect has a default volume of its own, set although the record around it was written
  // in the file.
  EXPECT_FLOAT_EQ(result.story->lives[0].SoundEffects[0].Volume, 0.5f);
  // With nothing but a name, a delay is no wait at all: zero hours, zero minutes and no jump to
  // another day.
  const AttachmentDelay& delay = result.story->delays[0];
  EXPECT_EQ(delay.Hours, 0);
  EXPECT_EQ(delay.Minutes, 0);
  EXPECT_EQ(delay.NextDay, NextDayTime::None);
  // A photo without its own preview shows its full picture on bubbles.
  EXPECT_EQ(result.story->photos[0].Preview, result.story->photos[0].Image);
  // The round avatar stays empty when it is left out. Unlike the photo's preview above, it is not
  // filled in from another picture, so a view has to test for it.
  EXPECT_FALSE(result.story->actors[0].AvatarRound.size());
}

// Tests write the stories they build in code through StoryBuilder: every kind of record it
// writes comes back from the folder as it was built.
TEST(StoryLoader, ReadsBackEveryKindOfRecordAStoryBuilderWrites) {
  testing::StoryBuilder built;
  // The builder hands out references to records it owns, and they are used long after more records
  // were added: sunset and city go into a photo group further down. The builder's containers must
  // therefore keep elements in place as they grow.
  Chapter& chapter = built.AddChapter("ch1");
  chapter.Number = "1";
  chapter.Name = "Arrival";
  chapter.Russian = "Прибытие";
  chapter.Icon = "images/ch1.png";
  chapter.Default = true;
  Photo& sunset = built.AddPhoto("sunset");
  // sunset gets a preview of its own and city does not, so that both the written value and the
  // fallback to the full image are covered when the photos are read back.
  sunset.Preview = "images/sunset_small.png";
  sunset.Landscape = true;
  const Photo& city = built.AddPhoto("city");
  VideoFrames& rain = built.AddVideo("rain");
  rain.Frames = {"images/rain0.png", "images/rain1.png"};
  rain.Sound = "sounds/rain.wav";
  // Speed is set while WaitTime is left alone, so the read-back shows a changed value next to an
  // untouched default.
  rain.Speed = 2;
  rain.SoundEffects.push_back({.FrameNumber = 1, .Sound = "sounds/drop.wav", .Volume = 0.25f});
  rain.Subtitles.push_back({.FrameNumber = 0, .Message = "Hi!", .Russian = "Привет!"});
  VideoFrames& concert = built.AddLive("concert");
  concert.Frames = {"images/live0.png", "images/live1.png", "images/live2.png"};
  concert.Choices.push_back({.FrameNumber = 2, .Choices = {{.Message = "Again", .GoToFrame = 0}}});
  const Trigger& met = built.AddTrigger("met");
  built.story.emojiLibrary.Preview.push_back({"Emoji Smile", "images/smile.png"});
  built.story.emojiLibrary.Templates.push_back({"Emoji Smile", "images/smile_big.png"});
  auto& main = built.Graph("main");
  auto& later = built.Graph("later");
  // The order in this array fixes the order of the nodes made from it and, with that, the indices
  // in the read-back. The trigger and the graph are missing here because they go on the branch and
  // the jump nodes.
  const ContentAsset* attachments[] = {&built.AddPhotoGroup("pair", sunset, city), &built.AddPlayerPhoto("selfie", city),
                                       &rain, &concert, &chapter, &built.AddDelay("night", 8, 30, NextDayTime::NextMorning)};
  DSDialogueSO* previous = &built.Node(main, "hello", DSDialogueType::MultipleChoice, "Hi!\nLook");
  // Link returns the choice it made, so the translation can be set on it directly.
  built.Link(*previous, "Hello", nullptr).German = "Hallo";
  // Builds a chain: each new node is named after its attachment and linked from the one before it,
  // which explains names such as pair, selfie and ch1 in the expected list.
  for (const ContentAsset* attachment : attachments) {
    auto& next = built.Node(main, attachment->assetName, DSDialogueType::SingleChoice, "", attachment);
    built.Then(*previous, &next);
    previous = &next;
  }
  auto& wait = built.Node(main, "wait", DSDialogueType::BranchChoice, "", &met);
  built.Then(*previous, &wait);
  auto& jump = built.Jump(main, later);
  // The first target becomes choice 0 and the second choice 1; the null one is a branch that leads
  // to no node. Both are checked after loading.
  built.Branch(wait, &jump, nullptr);
  built.Then(jump, nullptr);
  // The score is kept as text, "-2", also after loading; the checker demands that it reads as a
  // whole number.
  built.Then(built.Node(later, "score", DSDialogueType::Relationship, "-2"), nullptr);
  Actor& mia = built.AddActor("mia", main);
  mia.French = "Mia F";
  mia.AvatarRound = "images/mia_round.png";
  built.AddActor("leo", later, false);

  const testing::TempStory folder;
  // The test creates no picture or sound itself, and yet the load must come back without issues,
  // so Write has to put the media files in place along with the JSON.
  built.Write(folder.Root());
  const StoryLoadResult result = LoadStory(folder.Root());
  for (const auto& issue : result.errors) ADD_FAILURE() << FormatIssue(issue);
  for (const auto& issue : result.warnings) ADD_FAILURE() << FormatIssue(issue);
  ASSERT_NE(result.story, nullptr);
  const Story& story = *result.story;
  // The builder was given relative paths and the loader returns them joined to the story folder,
  // so expected paths are built the same way.
  const auto path = [&](const char* relative) { return (folder.Root() / relative).string(); };

  ASSERT_EQ(story.actors.size(), 2u);
  EXPECT_EQ(story.actors[0].Id, "actor.mia");
  EXPECT_EQ(story.actors[0].Name, "Mia");
  EXPECT_EQ(story.actors[0].French, "Mia F");
  EXPECT_EQ(story.actors[0].AvatarRound, path("images/mia_round.png"));
  EXPECT_TRUE(story.actors[0].Default);
  EXPECT_FALSE(story.actors[1].Default);
  EXPECT_EQ(story.actors[1].EntryDialogue, story.FindGraph("later"));
  // at() throws on an empty list, which gtest reports as a failure, so no size check is needed
  // before it.
  const Chapter& readChapter = story.chapters.at(0);
  // The five fields are compared in one go through a tuple of references. The Id was never set by
  // hand: the builder made "chapter.ch1" from the name "ch1".
  EXPECT_EQ(std::tie(readChapter.Id, readChapter.Number, readChapter.Name, readChapter.Russian, readChapter.Default),
            std::make_tuple("chapter.ch1", "1", "Arrival", "Прибытие", true));
  EXPECT_EQ(readChapter.Icon, path("images/ch1.png"));
  ASSERT_EQ(story.photos.size(), 2u);
  EXPECT_EQ(story.photos[0].Image, path("images/sunset.png"));
  EXPECT_EQ(story.photos[0].Preview, path("images/sunset_small.png"));
  EXPECT_TRUE(story.photos[0].Landscape);
  EXPECT_EQ(story.photos[1].Preview, story.photos[1].Image);
  // The pointers must lead to the loaded photos, not to the builder's: index 1 is city, the second
  // one added.
  EXPECT_EQ(story.photoGroups.at(0).Photo2, &story.photos[1]);
  EXPECT_EQ(story.playerPhotos.at(0).Photo, &story.photos[1]);
  const VideoFrames& readRain = *story.videoLibrary.Videos.at(0);
  EXPECT_EQ(readRain.Frames, (std::vector<ImagePath>{path("images/rain0.png"), path("images/rain1.png")}));
  EXPECT_EQ(readRain.Sound, path("sounds/rain.wav"));
  EXPECT_FLOAT_EQ(readRain.Speed, 2);
  EXPECT_FLOAT_EQ(readRain.WaitTime, 0.15f);
  ASSERT_EQ(readRain.SoundEffects.size(), 1u);
  EXPECT_FLOAT_EQ(readRain.SoundEffects[0].Volume, 0.25f);
  EXPECT_EQ(readRain.Subtitles.at(0).Russian, "Привет!");
  const VideoFrames& readConcert = *story.liveStreamLibrary.Lives.at(0);
  EXPECT_EQ(readConcert.Choices.at(0).FrameNumber, 2);
  EXPECT_EQ(readConcert.Choices[0].Choices.at(0).Message, "Again");
  EXPECT_EQ(readConcert.Choices[0].Choices[0].GoToFrame, 0);
  EXPECT_EQ(story.delays.at(0).NextDay, NextDayTime::NextMorning);
  EXPECT_EQ(story.delays[0].Minutes, 30);
  EXPECT_EQ(story.emojiLibrary.FindTemplate("Emoji Smile")->path, path("images/smile_big.png"));
  EXPECT_EQ(story.emojiLibrary.FindPreview("Emoji Smile")->path, path("images/smile.png"));

  // The graph: a node per attachment kind in order, the branch, the jump and the score.
  const DSDialogueContainerSO& readMain = *story.FindGraph("main");
  EXPECT_EQ(readMain.GetUngroupedDialogueNames(false),
            (std::vector<std::string>{"hello", "pair", "selfie", "rain", "concert", "ch1", "night", "wait", "to_later"}));
  // The test never marks a start node, so hello, the first one in its graph, was marked by the
  // builder.
  EXPECT_EQ(readMain.GetUngroupedDialogueNames(true), std::vector<std::string>{"hello"});
  EXPECT_EQ(readMain.UngroupedDialogues[0]->Text, "Hi!\nLook");
  EXPECT_EQ(readMain.UngroupedDialogues[0]->Choices.at(0).German, "Hallo");
  const std::vector<const ContentAsset*> readAttachments = {
      &story.photoGroups[0], &story.playerPhotos[0], &readRain, &readConcert, &readChapter, &story.delays[0],
      &story.triggers.at(0), story.FindGraph("later")};
  // The shift by one skips hello, which has no attachment. So entry 0, the photo group, belongs to
  // node 1, pair, entry 6, the trigger, to node 7, wait, and entry 7, the graph, to node 8,
  // to_later.
  for (std::size_t i = 0; i < readAttachments.size(); ++i)
    EXPECT_EQ(readMain.UngroupedDialogues[i + 1]->Attachment, readAttachments[i]) << i;
  // Node 7 is wait and node 8 the jump, matching the targets given to Branch.
  EXPECT_EQ(readMain.UngroupedDialogues[7]->Choices.at(0).NextDialogue, readMain.UngroupedDialogues[8]);
  EXPECT_EQ(readMain.UngroupedDialogues[7]->Choices.at(1).NextDialogue, nullptr);
  const DSDialogueSO& score = *story.FindGraph("later")->UngroupedDialogues.at(0);
  EXPECT_EQ(score.DialogueType, DSDialogueType::Relationship);
  EXPECT_EQ(score.Text, "-2");
}

TEST(StoryLoader, MissingFolderAndMissingUiFile) {
  // With no folder there is a single error for the folder itself, not a series of missing files.
  const StoryLoadResult none = LoadStory("/nonexistent/pocketline/story");
  ASSERT_EQ(none.errors.size(), 1u);
  EXPECT_EQ(none.errors[0].message, "story folder \"/nonexistent/pocketline/story\" does not exist");

  const testing::TempStory folder;
  testing::SmallStory().Write(folder.Root());
  // ui.json is optional: a story without it loads with no error and no warning, while a missing
  // story.json is an error.
  std::filesystem::remove(folder.Root() / "ui.json");
  const StoryLoadResult result = LoadStory(folder.Root());
  EXPECT_NE(result.story, nullptr);
  EXPECT_TRUE(result.warnings.empty()) << "the interface shows the engine's own texts";
}

}  // namespace

TEST(StoryLoader, ContactAndChapterNamesInEachLanguage) {
  const testing::TempStory folder;
  testing::StoryFiles json = testing::SmallStory().Files();
  json.story["actors"][0]["russian"] = "Миа";
  // Two blanks rather than an absent key, since the two cases reach the fallback by different
  // ways: one has a text that has to be recognised as blank, the other has none.
  json.story["actors"][0]["german"] = "  ";
  // Russian and French are given and Spanish is not, so one record covers both a translation and
  // the fallback.
  json.story["chapters"] = Json::parse(
      R"([{"asset": "c1", "id": "chapter.1", "number": "1", "name": "Arrival", "default": true,
           "russian": "Прибытие", "french": "Arrivée"}])");
  json.Write(folder.Root());
  const StoryLoadResult result = LoadStory(folder.Root());
  ASSERT_NE(result.story, nullptr);
  const Actor& actor = result.story->actors.front();
  const Chapter& chapter = result.story->chapters.front();
  // Each view chooses from these six texts by the text rule.
  const auto chosen = [](const LocalizedText& names, Language language) {
    // FieldOf picks the text for the language and ChooseTextView decides between it and the
    // English one. The result is copied into a string because a view would only point into the
    // names passed in, which may be a temporary.
    return std::string(ChooseTextView(names.Text, FieldOf(names, names.Text, language)));
  };
  EXPECT_EQ(chosen(NamesOf(actor), Language::Russian), "Миа");
  EXPECT_EQ(chosen(NamesOf(actor), Language::German), "Mia");   // blank: the English name
  EXPECT_EQ(chosen(NamesOf(actor), Language::French), "Mia");   // absent: the English name
  EXPECT_EQ(chosen(NamesOf(chapter), Language::Russian), "Прибытие");
  EXPECT_EQ(chosen(NamesOf(chapter), Language::French), "Arrivée");
  EXPECT_EQ(chosen(NamesOf(chapter), Language::Spanish), "Arrival");
  EXPECT_EQ(chosen(NamesOf(chapter), Language::English), "Arrival");
}

}  // namespace pl
