// `pocketline convert`: every story of the tree converted to scripts and back gives the same
// graphs and the same scripts, a story written only in scripts plays as its JSON conversion,
// and a conversion that would lose anything writes nothing.
#include "app/convert_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/autoplay_command.h"
#include "content/graph_writer.h"
#include "content/story_convert.h"
#include "content/story_loader.h"
#include "support/temp_story.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "support/file_text.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"
#include "support/test_names.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Returns the exit code and drops the normal output. `errors`, when given, is overwritten on each
// call, so one string can serve several conversions.
int Convert(const fs::path& from, const char* to, const fs::path& out, std::string* errors = nullptr) {
  std::ostringstream said, err;
  const int exit = RunConvertCommand({from.string(), "--to", to, "--out", out.string()}, said, err);
  if (errors) *errors = err.str();
  return exit;
}

// Every graph of the story written as a graph file, by name.
std::map<std::string, std::string> GraphsAsJson(const fs::path& folder) {
  std::map<std::string, std::string> graphs;
  const StoryLoadResult loaded = LoadStory(folder);
  // Reports each load error but does not return, so one run shows them all. A story that did not
  // load gives an empty map.
  for (const ContentIssue& issue : loaded.errors) ADD_FAILURE() << folder << ": " << FormatIssue(issue);
  if (!loaded.story) return graphs;
  // Stories in either format pass through the same JSON writer, so their graphs can be compared as
  // text, whatever the files on disk look like.
  for (const DSDialogueContainerSO& graph : loaded.story->graphs)
    graphs[graph.FileName] = WriteGraphJson(*loaded.story, graph);
  return graphs;
}

// The keys are paths relative to the story, such as "graphs/leo.chat", so the files of two
// different folders can be compared directly.
std::map<std::string, std::string> GraphFileTexts(const fs::path& folder) {
  std::map<std::string, std::string> texts;
  for (const std::string& file : GraphFilesOf(folder)) texts[file] = testing::FileText(folder / file);
  return texts;
}

// GoogleTest needs the list when it registers the tests, before the first one runs. A new fixture
// folder with a story.json joins the round trip without a change here; folders without one are
// passed over.
std::vector<fs::path> EveryStory() {
  std::vector<fs::path> stories{fs::path(POCKETLINE_FIXTURES).parent_path().parent_path() / "content" / "demo"};
  for (const auto& entry : fs::directory_iterator(POCKETLINE_FIXTURES))
    if (fs::exists(entry.path() / "story.json")) stories.push_back(entry.path());
  return stories;
}

class ConvertRoundTripTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(ConvertRoundTripTest, ScriptsAndGraphFilesComeBackTheSame) {
  LogCapture log;
  testing::TempFolder temp;
  const fs::path story = GetParam();
  // Each step reads what the previous one wrote, so a failed conversion has to end the test at
  // once.
  ASSERT_EQ(Convert(story, "script", temp / "script"), 0);
  ASSERT_EQ(Convert(temp / "script", "json", temp / "json"), 0);
  ASSERT_EQ(Convert(temp / "json", "script", temp / "again"), 0);

  const auto original = GraphsAsJson(story);
  // Two empty maps would compare equal, so a story that gave no graphs must not get as far as the
  // comparisons.
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(GraphsAsJson(temp / "script"), original) << "JSON -> script";
  EXPECT_EQ(GraphsAsJson(temp / "json"), original) << "JSON -> script -> JSON";
  const auto scripts = GraphFileTexts(temp / "script");
  // Compares file texts and not just graphs: this catches a script layout that changes each time
  // it is written, even when its meaning stays the same.
  EXPECT_EQ(GraphFileTexts(temp / "again"), scripts) << "script -> JSON -> script";
  for (const auto& [file, text] : scripts) EXPECT_TRUE(file.ends_with(".chat")) << file;
  // The fixtures written as scripts are in the writer's layout: they come back byte for byte.
  const auto files = GraphFileTexts(story);
  // Applies only when all the story's graph files are scripts; a story with JSON files cannot
  // match the written scripts in name or content.
  if (std::all_of(files.begin(), files.end(), [](const auto& file) { return file.first.ends_with(".chat"); })) {
    EXPECT_EQ(scripts, files);
  }
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so the folder name
// is converted first.
INSTANTIATE_TEST_SUITE_P(EveryStory, ConvertRoundTripTest, ::testing::ValuesIn(EveryStory()),
                         [](const auto& info) { return testing::TestNameOf(info.param.filename().string()); });

TEST(ConvertCommandTest, AScriptStoryPlaysAsItsJsonConversionWithEveryPickPolicy) {
  LogCapture log;
  testing::TempFolder temp;
  ASSERT_EQ(Convert(testing::FixturePath("scripted"), "json", temp / "json"), 0);
  auto scripted = testing::LoadFixtureStory("scripted");
  auto converted = testing::LoadStoryReportingErrors(temp / "json", "converted");
  ASSERT_TRUE(scripted && converted);
  for (const PickPolicy pick : {PickPolicy::First, PickPolicy::Second, PickPolicy::Last, PickPolicy::Random}) {
    SCOPED_TRACE(static_cast<int>(pick));
    AutoplayOptions options;
    options.pick = pick;
    options.seed = 11;
    std::string transcripts[2];
    int exits[2];
    Story* stories[2] = {scripted.get(), converted.get()};
    // Store and clock are created inside the loop: with a shared store the converted story would
    // resume the scripted one's game instead of starting its own.
    for (int i = 0; i < 2; ++i) {
      MemoryPreferencesStore store;
      FixedClockSystem system;
      std::ostringstream out, err;
      exits[i] = RunAutoplay(*stories[i], store, system, options, out, err);
      transcripts[i] = out.str();
    }
    EXPECT_EQ(exits[0], kAutoplayDone);
    EXPECT_EQ(exits[1], kAutoplayDone);
    // Equal transcripts prove little if both broke off early, so a line of the story must have
    // been reached.
    EXPECT_NE(transcripts[0].find("Good night!"), std::string::npos);
    EXPECT_EQ(transcripts[0], transcripts[1]);
  }
}

TEST(ConvertCommandTest, InPlaceReplacesTheGraphFiles) {
  LogCapture log;
  testing::FixtureCopy copy("tiny");
  std::ostringstream out, err;
  // Without --out the story folder itself is converted.
  ASSERT_EQ(RunConvertCommand({copy.Root().string(), "--to", "script"}, out, err), 0) << err.str();
  EXPECT_EQ(GraphFilesOf(copy.Root()),
            (std::vector<std::string>{"graphs/leo.chat", "graphs/mia.chat", "graphs/zoe.chat"}));
  EXPECT_NE(out.str().find("removed graphs/mia_evening.json"), std::string::npos) << out.str();
  // Three script files replaced the JSON ones, mia_evening.json among them. The comparison by
  // graph name shows that no graph was lost when its file was removed.
  EXPECT_EQ(GraphsAsJson(copy.Root()), GraphsAsJson(testing::FixturePath("tiny")));
}

TEST(ConvertCommandTest, RefusesWhatItCannotDoAndWritesNothing) {
  LogCapture log;
  testing::TempFolder temp;
  std::string errors;
  // A node name the script keeps for the end of a conversation has no script form.
  testing::FixtureCopy copy("tiny");
  copy.Edit("graphs/leo_main.json")["dialogues"][0]["name"] = "END";
  // Keeps a start node in the graph, so the reserved name is what the conversion has to refuse.
  copy.Edit("graphs/leo_main.json")["dialogues"][0]["start"] = true;
  copy.Save();
  // Read after Save(), so it holds the edited files; a refused in-place conversion must leave
  // exactly these.
  const auto before = GraphFileTexts(copy.Root());
  EXPECT_EQ(Convert(copy.Root(), "script", copy.Root(), &errors), 1);
  // The message points to a line of the script that would have been written, although no such file
  // is created.
  EXPECT_NE(errors.find("graphs/leo.chat: line"), std::string::npos) << errors;
  EXPECT_EQ(GraphFileTexts(copy.Root()), before);

  fs::create_directories(temp / "full");
  // A single file makes the output folder count as not empty.
  std::ofstream(temp / "full" / "x") << "x";
  EXPECT_EQ(Convert(testing::FixturePath("tiny"), "script", temp / "full", &errors), 1);
  EXPECT_NE(errors.find("is not empty"), std::string::npos) << errors;
  EXPECT_EQ(Convert(testing::FixturePath("tiny"), "script", testing::FixturePath("tiny") / "graphs", &errors), 1);
  EXPECT_NE(errors.find("lies inside the story folder"), std::string::npos) << errors;
  std::ostringstream out, err;
  // An unknown format is a usage mistake and gives 2, where the refused conversions above give 1.
  EXPECT_EQ(RunConvertCommand({testing::FixturePath("tiny").string(), "--to", "yaml"}, out, err), 2);
}

TEST(ConvertCommandTest, TheFormatDocsShowAContactAsConvertWritesIt) {
  const auto demo = testing::LoadDemoStory();
  ASSERT_TRUE(demo);
  const GraphConversion conversion = ConvertGraphs(*demo, GraphFormat::Script);
  const auto file = std::find_if(conversion.files.begin(), conversion.files.end(),
                                 [](const GraphFile& f) { return f.path == "graphs/albright.chat"; });
  // Also protects the dereference below: the contact's file may be missing from the list.
  ASSERT_NE(file, conversion.files.end());
  std::string shown;  // without the French, German, Portuguese and Spanish lines, as the docs
  std::istringstream lines(file->text);
  // Adding "\n" to each line gives the last one a line break as well, so the block in the docs
  // must end with one before its closing fence.
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("  fr:") && !line.starts_with("  de:") && !line.starts_with("  pt:") && !line.starts_with("  es:"))
      shown += line + "\n";
  const std::string docs = testing::FileText(fs::path(POCKETLINE_SOURCE_DIR) / "docs" / "SCRIPT_FORMAT.md");
  const std::size_t marker = docs.find("<!-- converted: albright -->\n```\n");
  ASSERT_NE(marker, std::string::npos);
  // Searching from the marker finds the opening fence; the text begins after that line's break and
  // runs up to the next fence.
  const std::size_t begin = docs.find('\n', docs.find("```", marker)) + 1;
  EXPECT_EQ(docs.substr(begin, docs.find("```", begin) - begin), shown);
}

}  // namespace
}  // namespace pl
