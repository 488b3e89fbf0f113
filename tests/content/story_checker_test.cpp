// The story checker: one small break of the tiny story per rule, and the messages it gives.
#include "content/story_checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_story.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

using testing::FixtureCopy;
using Issues = std::vector<ContentIssue>;

// The one warning of the untouched tiny story: its draft node sits in a group.
const ContentIssue kGroupedDraft{"graphs/mia_evening.json", "/groups/0/dialogues/0",
                                 "node \"draft_idea\" is in a group, which conversations never reach"};

// One break of the story and what it must give. The tests compare `expected` with the report as a
// whole list, so the order of the issues, their file, place and exact wording all count, and an
// extra issue fails the case just as a missing one does.
struct Case {
  // Goes into the failure trace, because the cases of a table share a single test.
  const char* name;
  // Runs on a fresh copy of the fixture each time, so it can rely on the tiny story's original
  // content and indices, and must give the same result when run twice.
  std::function<void(FixtureCopy&)> edit;
  // In the error table this is the complete list of errors. In the warning table it leaves out the
  // grouped draft's warning, which `NewWarnings` takes away before the comparison.
  Issues expected;
};

// Edits a new copy of the tiny story, writes it out and checks the folder. `CheckStory` is given
// just a path, so `Save` has to come before it or the JSON edits would not be seen. The report is
// returned by value and does not depend on the copy, which ends with this function.
CheckReport CheckEdited(const Case& c) {
  FixtureCopy story("tiny");
  c.edit(story);
  story.Save();
  return CheckStory(story.Root());
}

// Text for failure messages. Each issue starts with a line break and an indent, so the list stands
// below the assertion's own output; an empty list gives an empty string.
std::string Listing(const Issues& issues) {
  std::string text;
  for (const auto& issue : issues) text += "\n  " + FormatIssue(issue);
  return text;
}

// Gives a reference into the copy's JSON, so assigning through it changes what `Save` writes.
// `index` counts from zero in the graph's "dialogues" array and is the same number that appears in
// the expected place: index 2 is reported as "/dialogues/2". Adding or removing nodes in front of
// it would shift those places.
Json& Node(FixtureCopy& s, const std::string& graph, int index) {
  return s.Edit("graphs/" + graph + ".json")["dialogues"][index];
}
// The first live stream, which is why the expected places of its issues start with "/lives/0".
Json& Live(FixtureCopy& s) { return s.Edit("story.json")["lives"][0]; }

// A PNG's signature and header chunk claiming `width` x `height`, then its data and end
// chunks (the checker reads the chunk headers only).
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  // PNG stores its numbers with the highest byte first, whatever the machine's own order. For
  // 5000, which is 0x1388, this gives the bytes 00 00 13 88. Building the string from a list of
  // four chars keeps the zero bytes, where a C string would end at the first one.
  const auto word = [](std::uint32_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)};
  };
  // A chunk is its length, a four-letter type, the data and a checksum. The length counts the data
  // alone, so "IEND" with no data has length 0. Four zero bytes fill the checksum's place.
  const auto chunk = [&](const std::string& type, const std::string& data) {
    return word(static_cast<std::uint32_t>(data.size())) + type + data + word(0);
  };
  // The explicit length 5 is needed: without it the string would stop at the first zero byte and
  // hold two bytes. With width and height, four bytes each, the header data comes to the 13 bytes
  // that PNG prescribes.
  return std::string("\x89PNG\r\n\x1a\n") + chunk("IHDR", word(width) + word(height) + std::string("\x08\x06\0\0\0", 5)) +
         chunk("IDAT", "x") + chunk("IEND", "");
}

// Gives a file an exact size without needing real sound data. It works on the disk at once, unlike
// the JSON edits, which wait for `Save`.
void Resize(FixtureCopy& s, const std::string& file, std::uintmax_t bytes) {
  // `resize_file` throws for a path that does not exist, so a file the fixture lacks is first
  // created empty.
  if (!std::filesystem::exists(s.Root() / file)) s.Folder().Write(file, "");
  // A file that grows is filled with zero bytes. The cases pass `33u << 20`, which is 34,603,008
  // bytes or 33 MiB, one MiB over the limit quoted in the messages.
  std::filesystem::resize_file(s.Root() / file, bytes);
}

// The baseline for the tables below. It checks the fixture itself, without a copy or an edit.
// Those tests take for granted that the untouched story has no errors and no missing translations,
// and just the one warning, so when this test fails, look here before looking at their failures.
TEST(StoryChecker, TinyStoryHasOnlyItsGroupedDraft) {
  const CheckReport report = CheckStory(testing::FixturePath("tiny"));
  EXPECT_TRUE(report.errors.empty()) << Listing(report.errors);
  EXPECT_EQ(report.warnings, Issues{kGroupedDraft}) << Listing(report.warnings);
  EXPECT_TRUE(report.missingTranslations.empty()) << Listing(report.missingTranslations);
}

// Breaks that must be reported as errors. Warnings that the same break causes are not compared
// here, so a case may leave nodes or contacts unreached without listing that.
const Case kErrorCases[] = {
    {"two start nodes",
     [](FixtureCopy& s) { Node(s, "leo_main", 2)["start"] = true; },
     {{"graphs/leo_main.json", "/dialogues/2/start",
       "a second start node; the graph starts at \"leo_hello\", the first one"}}},
    {"time skips the clock cannot show",
     [](FixtureCopy& s) {
       // The largest 32-bit signed number. It must come back unchanged in the message, so the
       // range has to be checked before any arithmetic that could overflow.
       s.Edit("story.json")["delays"][0]["hours"] = 2147483647;
       // Just below the lower bound, in the same record as the hours that are too large. Both
       // issues are expected, so the check may not stop at the first bad field of a record.
       s.Edit("story.json")["delays"][0]["minutes"] = -1;
     },
     {{"story.json", "/delays/0/hours", "hours must be 0 to 23, found 2147483647"},
      {"story.json", "/delays/0/minutes", "minutes must be 0 to 59, found -1"}}},
    {"loader errors come through",
     [](FixtureCopy& s) { Node(s, "mia_main", 0)["attachment"] = {{"photo", "nope"}}; },
     {{"graphs/mia_main.json", "/dialogues/0/attachment/photo", "no photo named \"nope\""}}},
    {"an Id twice in one library",
     [](FixtureCopy& s) { s.Edit("story.json")["photos"][2]["id"] = "photo.beach"; },
     {{"story.json", "/photos/0/id", "PhotoLibrary photo.beach duplicate detected!"},
      {"story.json", "/photos/2/id", "PhotoLibrary photo.beach duplicate detected!"}}},
    {"an Id twice beside records without one",
     [](FixtureCopy& s) {
       // Two records without an Id must each be reported as lacking the key, and not as duplicates
       // of each other under an empty Id.
       Json& photos = s.Edit("story.json")["photos"];
       photos[0].erase("id");
       photos[1].erase("id");
       // Photo 2 already has this Id. The duplicates must be reported at places 2 and 3, so
       // records without an Id still count when places are numbered.
       photos[3]["id"] = "photo.city";
     },
     {{"story.json", "/photos/0/id", "required key is missing"},
      {"story.json", "/photos/1/id", "required key is missing"},
      {"story.json", "/photos/2/id", "PhotoLibrary photo.city duplicate detected!"},
      {"story.json", "/photos/3/id", "PhotoLibrary photo.city duplicate detected!"}}},
    {"an Id shared by two kinds",
     [](FixtureCopy& s) { s.Edit("story.json")["triggers"][0]["id"] = "live.concert"; },
     {{"story.json", "/lives/0/id", "LiveStreamLibrary live.concert duplicate detected!"},
      {"story.json", "/triggers/0/id", "Triggers live.concert duplicate detected!"}}},
    {"a graph without a start node", [](FixtureCopy& s) { Node(s, "leo_main", 0)["start"] = false; },
     {{"graphs/leo_main.json", "/dialogues", "the graph has no start node among its dialogues"}}},
    {"a SingleChoice node without a choice",
     [](FixtureCopy& s) { Node(s, "mia_main", 2)["choices"] = Json::array(); },
     {{"graphs/mia_main.json", "/dialogues/2/choices", "a SingleChoice node needs a choice"}}},
    {"a Relationship node without a choice",
     [](FixtureCopy& s) { Node(s, "mia_main", 1)["choices"] = Json::array(); },
     {{"graphs/mia_main.json", "/dialogues/1/choices", "a Relationship node needs a choice"}}},
    {"a MultipleChoice node without a choice",
     [](FixtureCopy& s) { Node(s, "zoe_main", 0)["choices"] = Json::array(); },
     {{"graphs/zoe_main.json", "/dialogues/0/choices", "a MultipleChoice node needs a choice"}}},
    {"a Relationship text that is no number",
     [](FixtureCopy& s) { Node(s, "mia_main", 1)["text"] = "five"; },
     {{"graphs/mia_main.json", "/dialogues/1/text",
       "a Relationship text must be a whole number such as 5 or -3, found \"five\""}}},
    {"a Relationship number beyond 32 bits",
     [](FixtureCopy& s) { Node(s, "mia_main", 1)["text"] = "3000000000"; },
     {{"graphs/mia_main.json", "/dialogues/1/text",
       "a Relationship text must be a whole number such as 5 or -3, found \"3000000000\""}}},
    {"a BranchChoice node without a condition",
     [](FixtureCopy& s) { Node(s, "leo_main", 1).erase("attachment"); },
     {{"graphs/leo_main.json", "/dialogues/1", "a BranchChoice node needs a condition as its attachment"}}},
    {"a BranchChoice node with two True choices",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["choices"][1]["text"] = "True"; },
     {{"graphs/leo_main.json", "/dialogues/1/choices",
       "a BranchChoice node needs exactly one \"True\" and one \"False\" choice"}}},
    {"a BranchChoice node with a third choice",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["choices"].push_back({{"text", "Maybe"}}); },
     {{"graphs/leo_main.json", "/dialogues/1/choices",
       "a BranchChoice node needs exactly one \"True\" and one \"False\" choice"}}},
    {"a condition on a time skip",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["attachment"] = {{"delay", "two_hours"}}; },
     {{"graphs/leo_main.json", "/dialogues/1/attachment",
       "a condition on a time skip is never true, so the branch always takes \"False\""}}},
    {"a condition on a photo group",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["attachment"] = {{"photoGroup", "pair1"}}; },
     {{"graphs/leo_main.json", "/dialogues/1/attachment",
       "a condition on a photo group is never true, so the branch always takes \"False\""}}},
    {"a condition on a graph",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["attachment"] = {{"graph", "zoe_main"}}; },
     {{"graphs/leo_main.json", "/dialogues/1/attachment",
       "a condition on a graph is never true, so the branch always takes \"False\""}}},
    {"a condition on a player photo",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["attachment"] = {{"playerPhoto", "selfie_send"}}; },
     {{"graphs/leo_main.json", "/dialogues/1/attachment",
       "a condition on a player photo is never true, so the branch always takes \"False\""}}},
    {"a choice leading into a group",
     [](FixtureCopy& s) { Node(s, "mia_evening", 6)["choices"][0]["next"] = "draft_idea"; },
     {{"graphs/mia_evening.json", "/dialogues/6/choices/0/next",
       "leads to \"draft_idea\", a node in a group, which conversations never reach"}}},
    {"a live stream choice without options",
     [](FixtureCopy& s) { Live(s)["choices"][0]["options"] = Json::array(); },
     {{"story.json", "/lives/0/choices/0/options", "a choice needs one to three options, found 0"}}},
    {"a live stream choice with four options",
     [](FixtureCopy& s) {
       // The stream's first choice starts with two options. Two more copies of the first make
       // four, one above the limit. Copies of a valid option are used so that the count is the
       // sole error.
       auto& options = Live(s)["choices"][0]["options"];
       options.push_back(options[0]);
       options.push_back(options[0]);
     },
     {{"story.json", "/lives/0/choices/0/options", "a choice needs one to three options, found 4"}}},
    {"an option going past the last frame",
     [](FixtureCopy& s) { Live(s)["choices"][0]["options"][0]["goToFrame"] = 4; },
     {{"story.json", "/lives/0/choices/0/options/0/goToFrame",
       "goToFrame 4 is not a frame (0 to 3), -1 (the next frame) or -2 (the end)"}}},
    {"an option going to frame -3",
     [](FixtureCopy& s) { Live(s)["choices"][0]["options"][1]["goToFrame"] = -3; },
     {{"story.json", "/lives/0/choices/0/options/1/goToFrame",
       "goToFrame -3 is not a frame (0 to 3), -1 (the next frame) or -2 (the end)"}}},
    {"a subtitle and options on in-between frames",
     [](FixtureCopy& s) {
       // Frame 1 is in-between because the fixture's stream has `hasIntermediateFrames` on. The
       // warning table moves the same subtitle to frame 1 with that setting off and expects no
       // complaint.
       Live(s)["subtitles"][1]["frame"] = 1;
       Live(s)["choices"][0]["frame"] = 1;
     },
     {{"story.json", "/lives/0/subtitles/1/frame",
       "frame 1 is an in-between frame that never waits for a tap, so this subtitle is never shown"},
      {"story.json", "/lives/0/choices/0/frame",
       "frame 1 is an in-between frame that never waits for a tap, so these options are never offered"}}},
    {"an option going back to its own frame",
     [](FixtureCopy& s) { Live(s)["choices"][0]["options"][0]["goToFrame"] = 2; },
     {{"story.json", "/lives/0/choices/0/options/0/goToFrame",
       "goToFrame 2 leads back to the frame of these options, so picking it changes nothing"}}},
    {"a video without frames",
     [](FixtureCopy& s) { s.Edit("story.json")["videos"][0]["frames"] = Json::array(); },
     {{"story.json", "/videos/0/frames", "a video needs at least one frame"}}},
    {"a live stream without frames",
     [](FixtureCopy& s) { Live(s).erase("frames"); },
     {{"story.json", "/lives/0/frames", "a live stream needs at least one frame"}}},
    {"an emoji reply that is not in the list",
     [](FixtureCopy& s) { Node(s, "mia_main", 0)["choices"][1]["text"] = "Emoji Wink"; },
     {{"graphs/mia_main.json", "/dialogues/0/choices/1/text",
       "no preview for emoji \"Emoji Wink\" in the emoji list"},
      {"graphs/mia_main.json", "/dialogues/0/choices/1/text",
       "no art for emoji \"Emoji Wink\" in the emoji list"}}},
    {"an emoji reply with a preview but no art",
     [](FixtureCopy& s) { s.Edit("story.json")["emoji"][0].erase("art"); },
     {{"graphs/mia_main.json", "/dialogues/0/choices/1/text",
       "no art for emoji \"Emoji Smile\" in the emoji list"},
      {"graphs/zoe_main.json", "/dialogues/1/text", "no art for emoji \"Emoji Smile\" in the emoji list"}}},
    {"an emoji only a translation shows",
     [](FixtureCopy& s) { Node(s, "zoe_main", 1)["german"] = "Freut mich\nEmoji Wink"; },
     {{"graphs/zoe_main.json", "/dialogues/1/german", "no art for emoji \"Emoji Wink\" in the emoji list"}}},
    {"no contact that can start",
     [](FixtureCopy& s) {
       // With no default contact left, nobody can write first. The story gets one error at the
       // whole "actors" list rather than one for each contact.
       for (Json& actor : s.Edit("story.json")["actors"]) actor["default"] = false;
     },
     {{"story.json", "/actors",
       "no contact can start: the story needs a default contact whose entry graph has a start node"}}},
    {"a temperature no weather has",
     [](FixtureCopy& s) { s.Edit("ui.json")["temperatureCurve"] = Json::parse(R"([{"hour": 0, "celsius": 1e19}])"); },
     {{"ui.json", "/temperatureCurve/0/celsius", "a temperature from -99 to 99 °C is needed"}}},
    {"a sound too large to decode whole",
     [](FixtureCopy& s) { Resize(s, "sounds/loop.wav", 33u << 20); },
     {{"story.json", "/videos/0/sound",
       "sound \"sounds/loop.wav\": the sound file holds 33 MiB; sounds may be at most 32 MiB, as each is "
       "decoded whole into memory"},
      {"story.json", "/lives/0/sound",
       "sound \"sounds/loop.wav\": the sound file holds 33 MiB; sounds may be at most 32 MiB, as each is "
       "decoded whole into memory"}}},
    {"the photo reply without its preview",
     [](FixtureCopy& s) { s.Edit("story.json")["emoji"].erase(1); },
     {{"graphs/mia_evening.json", "/dialogues/5/choices/0/text",
       "no preview for emoji \"Emoji Photo\" in the emoji list"}}},
};

// Runs the error table. `EXPECT_EQ` does not stop the test, so one failing case does not hide the
// ones after it.
TEST(StoryChecker, ReportsEachKindOfError) {
  for (const Case& c : kErrorCases) {
    // Adds the case's name to failures inside this loop pass; the line number alone would be the
    // same for each case.
    SCOPED_TRACE(c.name);
    // The second `CheckEdited` runs just when the comparison fails, since the streamed message is
    // not evaluated otherwise. It starts from a new copy, so it lists the same errors as the first
    // run.
    EXPECT_EQ(CheckEdited(c).errors, c.expected) << Listing(CheckEdited(c).errors);
  }
}

// The warnings a break adds to those of the untouched story.
Issues NewWarnings(const CheckReport& report) {
  // Keeps the report's order, which the expected lists rely on. That the draft's warning is there
  // at all is the baseline test's concern, not this function's.
  Issues added;
  // Drops exact matches alone: a warning about a grouped node in another place or with another
  // name still counts as new.
  for (const auto& issue : report.warnings)
    if (!(issue == kGroupedDraft)) added.push_back(issue);
  return added;
}

// Breaks that leave the story playable: each must add exactly these warnings and no error. An
// empty expected list means the edit is accepted, as for odd frames without in-between frames and
// for a loop with a reply in it.
const Case kWarningCases[] = {
    {"unknown keys come through",
     [](FixtureCopy& s) { s.Edit("story.json")["actors"][0]["age"] = 20; },
     {{"story.json", "/actors/0/age", "unknown key \"age\""}}},
    {"a node nothing leads to",
     [](FixtureCopy& s) {
       // The graph has three nodes, so this one lands at "/dialogues/3". The extra pair of braces
       // around the choice makes "choices" an array holding one object; with one pair fewer it
       // would be an object.
       s.Edit("graphs/leo_main.json")["dialogues"].push_back(
           {{"name", "lonely"}, {"type", "SingleChoice"}, {"choices", {{{"text", "Next"}}}}});
     },
     {{"graphs/leo_main.json", "/dialogues/3", "node \"lonely\" is never reached"}}},
    {"a choice of a SingleChoice node after the first",
     [](FixtureCopy& s) {
       // The node had one choice, so this becomes "/choices/1". It names an existing node as its
       // target, because an unknown name would be a different problem from the one tested.
       Node(s, "leo_main", 0)["choices"].push_back({{"text", "Other"}, {"next", "leo_after"}});
     },
     {{"graphs/leo_main.json", "/dialogues/0/choices/1/next",
       "only the first choice of a SingleChoice node is taken"}}},
    {"a jump node's own way on",
     [](FixtureCopy& s) { Node(s, "mia_main", 5)["choices"][0]["next"] = "hello"; },
     {{"graphs/mia_main.json", "/dialogues/5/choices/0/next",
       "the node jumps into another graph, so this choice is never taken"}}},
    {"a graph no conversation enters",
     [](FixtureCopy& s) {
       // Written straight to the folder, as the fixture has no such file to edit. Nothing in
       // `story.json` mentions it, yet the checker must find it. The node is a valid start, so the
       // unentered graph is the one thing to report, with an empty place that stands for the whole
       // file.
       s.Folder().WriteJson("graphs/extra.json", Json::parse(R"({"fileName": "extra", "dialogues": [
           {"name": "x", "type": "SingleChoice", "start": true, "choices": [{"text": "Next"}]}]})"));
     },
     {{"graphs/extra.json", "", "no conversation enters this graph"}}},
    {"a contact no card opens",
     [](FixtureCopy& s) { Node(s, "mia_main", 3)["attachment"] = {{"trigger", "met_mia"}}; },
     {{"story.json", "/actors/2",
       "contact \"zoe\" is never opened: it is not default and no reached contact card opens it"},
      {"graphs/zoe_main.json", "", "no conversation enters this graph"}}},
    {"a branch left unreached by its missing path",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["choices"][0].erase("next"); },
     {{"graphs/leo_main.json", "/dialogues/2", "node \"leo_after\" is never reached"}}},
    {"an empty line", [](FixtureCopy& s) { Node(s, "leo_main", 0)["text"] = "Hey\n \nthere"; },
     {{"graphs/leo_main.json", "/dialogues/0/text", "the text has an empty line"}}},
    {"a line break at the end",
     [](FixtureCopy& s) { Node(s, "leo_main", 0)["german"] = "Hey, hier ist Leo.\r\n"; },
     {{"graphs/leo_main.json", "/dialogues/0/german", "the text ends with a line break"}}},
    {"a translation of a text that has no English",
     [](FixtureCopy& s) { Node(s, "leo_main", 0).erase("text"); },
     {{"graphs/leo_main.json", "/dialogues/0/text",
       "the English text is empty, so no language shows this node's text"}}},
    {"missing translations are counted per language",
     [](FixtureCopy& s) {
       // The gaps are spread over two graphs, `story.json` and `ui.json`, as the totals cover the
       // whole story and so carry no file or place. Three are Russian and one is French, which
       // also tests both "texts have" and "text has".
       Node(s, "leo_main", 0).erase("russian");
       // A translation of nothing but spaces counts as missing, just like an erased key.
       Node(s, "zoe_main", 0)["choices"][1]["russian"] = " ";
       Live(s)["choices"][0]["options"][0].erase("french");
       s.Edit("ui.json")["labels"]["chat.back"].erase("russian");
     },
     {{"", "", "3 texts have no Russian translation"}, {"", "", "1 text has no French translation"}}},
    {"odd frames wait when there are no in-between frames",
     [](FixtureCopy& s) {
       // With no in-between frames, frame 1 waits for a tap too, so a subtitle there can be shown.
       Live(s)["hasIntermediateFrames"] = false;
       Live(s)["subtitles"][1]["frame"] = 1;
     },
     {}},
    {"frames the media does not have",
     [](FixtureCopy& s) {
       // One frame lies beyond the last, 3, and the other before the first, 0. For a subtitle or
       // sound effect this is a warning, while a `goToFrame` outside the range is an error. The
       // video's issue comes first although it is edited second: the order follows the checker,
       // not the edits.
       Live(s)["subtitles"][0]["frame"] = 9;
       s.Edit("story.json")["videos"][0]["soundEffects"][0]["frame"] = -1;
     },
     {{"story.json", "/videos/0/soundEffects/0/frame", "frame -1 is not a frame of this video (0 to 2)"},
      {"story.json", "/lives/0/subtitles/0/frame",
       "frame 9 is not a frame of this live stream (0 to 3)"}}},
    {"two option entries on one frame",
     [](FixtureCopy& s) { Live(s)["choices"].push_back(Live(s)["choices"][0]); },
     {{"story.json", "/lives/0/choices/1/frame",
       "frame 2 has options already; only the first entry is offered"}}},
    {"subtitles on a video",
     [](FixtureCopy& s) {
       // The subtitle has no translations either, but just the one warning is expected, so a text
       // that is never shown must not add to the missing translations.
       s.Edit("story.json")["videos"][0]["subtitles"] = Json::parse(R"([{"frame": 0, "message": "Hi"}])");
     },
     {{"story.json", "/videos/0/subtitles", "a video shows no subtitles; only live streams do"}}},
    {"a text longer than 2000 characters, counted in characters",
     [](FixtureCopy& s) {
       // One character over the limit, so this text is reported.
       Node(s, "leo_main", 0)["text"] = std::string(2001, 'a');
       // Exactly at the limit, which is still allowed. Each letter takes two bytes in UTF-8, so a
       // check that counted bytes would see 4000 and add a second warning.
       std::string russian;
       for (int i = 0; i < 2000; ++i) russian += "я";  // 4000 bytes, 2000 characters
       Node(s, "leo_main", 0)["russian"] = russian;
     },
     {{"graphs/leo_main.json", "/dialogues/0/text",
       "the text is 2001 characters long; texts over 2000 fill several screens of the chat"}}},
    {"a translated emoji reply",
     [](FixtureCopy& s) { Node(s, "mia_main", 0)["choices"][1]["russian"] = "Смайлик"; },
     {{"graphs/mia_main.json", "/dialogues/0/choices/1/russian",
       "an emoji reply needs no translation: this one shows no emoji"}}},
    {"a player photo reply in words",
     [](FixtureCopy& s) {
       // The assignment replaces the whole choice. It therefore repeats the way on to "bye" and
       // gives all five translations, so that neither a lost path nor a missing translation adds a
       // warning of its own.
       auto& choice = Node(s, "mia_evening", 5)["choices"][0];
       choice = {{"text", "Here"}, {"russian", "Вот"}, {"french", "Voilà"}, {"german", "Hier"},
                 {"portuguese", "Aqui"}, {"spanish", "Aquí"}, {"next", "bye"}};
     },
     {{"graphs/mia_evening.json", "/dialogues/5/choices/0/text",
       "a reply that sends a player photo shows the photo only when it reads \"Emoji Photo\""}}},
    {"a player photo on a node without replies",
     [](FixtureCopy& s) { Node(s, "mia_evening", 6)["attachment"] = {{"playerPhoto", "selfie_send"}}; },
     {{"graphs/mia_evening.json", "/dialogues/6/attachment",
       "a player photo goes out with a reply, so it belongs on a MultipleChoice node"}}},
    {"a loop of automatic steps through a branch that never waits",
     [](FixtureCopy& s) { Node(s, "leo_main", 1)["choices"][1]["next"] = "leo_hello"; },
     {{"graphs/leo_main.json", "/dialogues/0",
       "a loop with no reply and no wait runs through \"leo_hello\", \"leo_wait\": a conversation "
       "that enters it never ends"}}},
    {"a step that leads to itself",
     [](FixtureCopy& s) { Node(s, "leo_main", 2)["choices"][0]["next"] = "leo_after"; },
     {{"graphs/leo_main.json", "/dialogues/2",
       "a loop with no reply and no wait runs through \"leo_after\": a conversation that enters it "
       "never ends"}}},
    {"a loop with a reply in it ends when the player wants",
     [](FixtureCopy& s) { Node(s, "zoe_main", 1)["choices"][0]["next"] = "zoe_hi"; },
     {}},
    {"a live stream whose every option leads back",
     [](FixtureCopy& s) {
       // Frame 0 is a valid target and not the frame of these options, so the two `goToFrame`
       // errors stay out of it. The stream then runs from 0 to the options at frame 2 and back
       // again, whichever one is picked.
       for (Json& option : Live(s)["choices"][0]["options"]) option["goToFrame"] = 0;
     },
     {{"story.json", "/lives/0/choices",
       "every way through the live stream leads back before its end, so it is never watched to its end: "
       "give one option of the loop -1 (on to the next frame) or -2 (the end)"}}},
    {"a subtitle translated but without English",
     [](FixtureCopy& s) { Live(s)["subtitles"][1]["message"] = ""; },
     {{"story.json", "/lives/0/subtitles/1/message",
       "the English text is empty, so no language shows this subtitle"}}},
    {"a live stream without a preview",
     [](FixtureCopy& s) { Live(s).erase("preview"); },
     {{"story.json", "/lives/0", "the live stream has no preview: its bubble and gallery tile show its first frame"}}},
    {"the phone's own pictures and sounds it cannot use",
     [](FixtureCopy& s) {
       // A side of zero makes the header itself unusable, which is a different message from a
       // picture that is too large.
       s.Folder().Write("images/wallpaper.png", PngClaiming(0, 0));
       // 5000 is over the limit of 4096 on a side. This picture is expected before the wallpaper,
       // although it is written after it.
       s.Folder().Write("images/ui/sun.png", PngClaiming(5000, 5000));
       // The same size is an error for `sounds/loop.wav`, which the story's video and live stream
       // use. For the phone's own sound it is a warning, as the phone can stay silent instead.
       Resize(s, "sounds/notification.wav", 33u << 20);
     },
     {{"images/ui/sun.png", "",
       "the picture is 5000 x 5000 pixels; pictures may be at most 4096 on a side; the phone leaves the picture out"},
      {"images/wallpaper.png", "", "the PNG header is damaged; the phone leaves the picture out"},
      {"sounds/notification.wav", "",
       "the sound file holds 33 MiB; sounds may be at most 32 MiB, as each is decoded whole into memory; the "
       "phone stays silent instead"}}},
    {"interface texts that change nothing or lack English",
     [](FixtureCopy& s) {
       // A copy of a real label brings its translations along, so the unknown name is the sole
       // thing wrong with it.
       s.Edit("ui.json")["labels"]["chat.bak"] = s.Edit("ui.json")["labels"]["chat.back"];
       s.Edit("ui.json")["labels"]["common.close"]["text"] = "";
       s.Edit("ui.json")["timeSkips"]["english"].erase("hoursLater");  // the engine's is used
     },
     {{"ui.json", "/labels/chat.bak", "no view shows the label \"chat.bak\"; it changes nothing"},
      {"ui.json", "/labels/common.close/text", "the label has no English text"}}},
    {"words the engine keeps in English, left so in languages the story translates",
     [](FixtureCopy& s) {
       // Three ways to leave a label in English: the whole label is gone, one language is erased,
       // or one language is blank. One warning names the three labels. The totals count just the
       // last two, so a label that is not there at all adds no missing text.
       s.Edit("ui.json")["labels"].erase("statistics.soon");
       s.Edit("ui.json")["labels"]["relationship.positive"].erase("german");
       s.Edit("ui.json")["labels"]["relationship.neutral"]["french"] = " ";
     },
     {{"ui.json", "/labels",
       "the story is translated into Russian, French, German, Portuguese, Spanish, where these labels keep "
       "the engine's English: \"relationship.positive\", \"relationship.neutral\", \"statistics.soon\""},
      {"", "", "1 text has no French translation"},
      {"", "", "1 text has no German translation"}}},
};

// Runs the warning table against one report per case, which serves both comparisons.
TEST(StoryChecker, ReportsEachKindOfWarning) {
  for (const Case& c : kWarningCases) {
    SCOPED_TRACE(c.name);
    const CheckReport report = CheckEdited(c);
    // Keeps the tables apart: a break that also causes an error belongs in the error table.
    EXPECT_TRUE(report.errors.empty()) << Listing(report.errors);
    // The comparison leaves out the grouped draft, but the failure message lists the full
    // warnings, so that line in the output is expected.
    EXPECT_EQ(NewWarnings(report), c.expected) << Listing(report.warnings);
  }
}

// One gap each in a graph, the live stream and the interface texts, all in Spanish. The list must
// come in the order `story.json`, graphs, `ui.json`, which is not the order of the edits.
TEST(StoryChecker, ListsEveryMissingTranslationByPlace) {
  FixtureCopy story("tiny");
  Node(story, "leo_main", 0).erase("spanish");
  // An empty string is listed in the same way as the erased keys around it.
  Live(story)["subtitles"][0]["spanish"] = "";
  story.Edit("ui.json")["timeSkips"]["spanish"].erase("nextDay");
  story.Save();
  const CheckReport report = CheckStory(story.Root());
  EXPECT_EQ(report.missingTranslations,
            (Issues{{"story.json", "/lives/0/subtitles/0/spanish", "no Spanish translation"},
                    {"graphs/leo_main.json", "/dialogues/0/spanish", "no Spanish translation"},
                    {"ui.json", "/timeSkips/spanish/nextDay", "no Spanish translation"}}));
  // Only counted: the same report without the list.
  const CheckReport counted = CheckStory(story.Root(), MissingTranslations::Counted);
  // `Counted` leaves out the places alone. The next two lines make sure that the warnings, with
  // their totals per language, and the errors do not depend on this setting.
  EXPECT_TRUE(counted.missingTranslations.empty());
  EXPECT_EQ(counted.warnings, report.warnings);
  EXPECT_EQ(counted.errors, report.errors);
}

// The counterpart to the error table: unusual content that must pass. Missing translations are
// totalled among the warnings, so the last check also proves that none were counted.
TEST(StoryChecker, AcceptsWhatPlayAccepts) {
  // Texts that need no translation, numbers with sign and spaces, and a BranchChoice whose
  // "False" leads on.
  const CheckReport report = CheckEdited({"", [](FixtureCopy& s) {
                                            // A Relationship text is read as a number, so the
                                            // spaces around it and the minus sign are allowed.
                                            // "five" and "3000000000" are the rejected cases in
                                            // the error table.
                                            Node(s, "mia_main", 1)["text"] = " -3 ";
                                            // The "True" choice leads to the same node. Both
                                            // answers of a branch may meet again.
                                            Node(s, "leo_main", 1)["choices"][1]["next"] = "leo_after";
                                            auto& line = Node(s, "zoe_main", 1);
                                            // A line that is just an emoji reads the same in each
                                            // language, so the translations erased below are not
                                            // missed.
                                            line["text"] = "Emoji Smile";
                                            for (const char* key : {"russian", "french", "german",
                                                                    "portuguese", "spanish"})
                                              line.erase(key);
                                          }});
  EXPECT_TRUE(report.errors.empty()) << Listing(report.errors);
  EXPECT_TRUE(NewWarnings(report).empty()) << Listing(report.warnings);
}

}  // namespace
}  // namespace pl
