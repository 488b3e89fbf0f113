// Reading a story's graphs from scripts against reading the same graphs from JSON graph
// files: a generated story of 10,000 nodes (questions with two translated replies, steps
// with photos and flags, waits on the flags), written both ways by the converter.
// BM_LoadGraphs/0 reads the JSON form, /1 the script form; BM_LoadAndCheck adds the checker
// that every command runs as it loads a story.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/story_checker.h"
#include "content/story_convert.h"
#include "content/story_loader.h"
#include "platform/core/json.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Split evenly over the contacts by integer division, 10,000 / 5 = 2,000 each; a count that 5 does
// not divide would lose its remainder.
constexpr int kNodes = 10'000;

// Takes its record by value and returns the filled copy, so the caller's fields, such as a node's
// name, are kept, and an empty record becomes an object at its first key.
Json Translated(Json record, const std::string& text) {
  record["text"] = text;
  for (const char* language : {"russian", "french", "german", "portuguese", "spanish"})
    record[language] = text + " (" + language + ")";
  return record;
}

// Five contacts of 2,000 nodes each, as JSON graph files.
void WriteJsonStory(const fs::path& folder) {
  fs::create_directories(folder / "graphs");
  fs::create_directories(folder / "images");
  // The one photo record points at this copy, so the folder holds a real picture under the name
  // the record gives.
  fs::copy(POCKETLINE_SOURCE_DIR "/tests/fixtures/tiny/images/beach.png", folder / "images" / "p.png");
  constexpr int kContacts = 5;
  Json story = Json::parse(R"({"format": 1, "photos": [{"asset": "p", "id": "photo.p", "image": "images/p.png"}]})");
  story["actors"] = Json::array();
  story["triggers"] = Json::array();
  for (int c = 0; c < kContacts; ++c) {
    const std::string contact = "c" + std::to_string(c);
    story["actors"].push_back({{"asset", contact}, {"id", "actor." + contact}, {"name", "Contact " + std::to_string(c)},
                               {"default", true}, {"entryDialogue", contact + "_main"}});
    story["triggers"].push_back({{"asset", contact + "_flag"}, {"id", "trigger." + contact}});
    Json dialogues = Json::array();
    const int nodes = kNodes / kContacts;
    for (int i = 0; i < nodes; ++i) {
      // Empty for the last node, which ends the chain: c0_0 leads to c0_1, and c0_1999 leads
      // nowhere.
      const std::string next = i + 1 < nodes ? contact + "_" + std::to_string(i + 1) : "";
      Json node = {{"name", contact + "_" + std::to_string(i)}};
      Json choices = Json::array();
      // The four kinds repeat in turn, 500 of each per contact. A flag step (i % 4 == 2) comes
      // right before the branch on the same contact's flag (i % 4 == 3).
      switch (i % 4) {
        case 0:
          node = Translated(node, "Question number " + std::to_string(i) + "?");
          node["type"] = "MultipleChoice";
          choices.push_back(Translated({}, "Yes, of course"));
          choices.push_back(Translated({}, "No, not today"));
          break;
        case 1:
          node = Translated(node, "A photo for you");
          node["type"] = "SingleChoice";
          node["attachment"] = {{"photo", "p"}};
          choices.push_back({{"text", "Next"}});
          break;
        case 2:
          node["type"] = "SingleChoice";
          node["attachment"] = {{"trigger", contact + "_flag"}};
          choices.push_back({{"text", "Next"}});
          break;
        default:
          node["type"] = "BranchChoice";
          node["attachment"] = {{"trigger", contact + "_flag"}};
          choices.push_back({{"text", "True"}});
          choices.push_back({{"text", "False"}});
          break;
      }
      if (i == 0) node["start"] = true;
      // Each case above pushes at least one choice, so index 0 exists; for a branch it is the
      // "True" side.
      if (!next.empty()) choices[0]["next"] = next;
      // Both answers of a question lead to the same node, which keeps the graph a single chain. A
      // branch also has two choices, but its "False" side is left without a next node.
      if (!next.empty() && choices.size() > 1 && i % 4 == 0) choices[1]["next"] = next;
      node["choices"] = std::move(choices);
      dialogues.push_back(std::move(node));
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the story is loaded from this folder.
    std::ofstream(folder / "graphs" / (contact + "_main.json"))
        << Json{{"fileName", contact + "_main"}, {"dialogues", dialogues}}.dump(2);
  }
  // Written after the loop, once the actors and triggers of all contacts have been gathered.
  std::ofstream(folder / "story.json") << story.dump(2);
}

// The same story in both forms, each as `convert` writes it.
struct Forms {
  // Declared before the two paths, whose initialisers read it.
  testing::TempFolder temp;
  fs::path json = temp / "json", script = temp / "script";
  Forms() {
    WriteJsonStory(temp / "source");
    const StoryLoadResult source = LoadStory(temp / "source");
    if (!source.story) throw std::runtime_error("the generated story does not load");
    // Both folders get the same story.json and images, so they differ only in the form of their
    // graphs.
    for (const auto& [folder, format] : {std::pair{json, GraphFormat::Json}, std::pair{script, GraphFormat::Script}}) {
      fs::create_directories(folder / "graphs");
      fs::copy(temp / "source" / "story.json", folder / "story.json");
      fs::copy(temp / "source" / "images", folder / "images", fs::copy_options::recursive);
      // Binary mode writes the converter's text byte for byte, with no newline translation on any
      // platform.
      for (const GraphFile& file : ConvertGraphs(*source.story, format).files)
        std::ofstream(folder / file.path, std::ios::binary) << file.text;
    }
  }
  const fs::path& Of(std::int64_t form) const { return form == 0 ? json : script; }
};

Forms& TheForms() {
  // Built on the first call and shared by both benchmarks and all their runs; the temporary folder
  // lives until the program exits.
  static Forms forms;
  return forms;
}

void BM_LoadGraphs(benchmark::State& state) {
  // Fetched before the loop, so generating and converting the story is not timed.
  const fs::path& folder = TheForms().Of(state.range(0));
  for (auto _ : state) {
    StoryDraft draft = LoadStoryDraft(folder);
    if (!draft.errors.empty()) state.SkipWithError("the story has errors");
    benchmark::DoNotOptimize(draft.story);
  }
  state.SetLabel(state.range(0) == 0 ? "json" : "script");
}
BENCHMARK(BM_LoadGraphs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadAndCheck(benchmark::State& state) {
  const fs::path& folder = TheForms().Of(state.range(0));
  for (auto _ : state) {
    // The result dies at the end of each iteration, so the time includes freeing the loaded story.
    StoryLoadResult loaded = LoadStory(folder);
    if (!loaded.story) state.SkipWithError("the story does not load");
    benchmark::DoNotOptimize(loaded.story);
  }
  state.SetLabel(state.range(0) == 0 ? "json" : "script");
}
BENCHMARK(BM_LoadAndCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
