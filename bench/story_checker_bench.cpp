// The checker (which every command runs as it loads a story) over a story of 100,000 nodes:
// one contact whose graph is a long chain of questions with two replies each, both leading
// on, translated into every language.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/story_checker.h"
#include "platform/core/json.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Writes the folder CheckStory reads: story.json, an empty label table and one graph. The actor's
// entryDialogue, the graph's fileName and the name of the file under graphs are all "main" and
// must stay the same for the contact to lead to its nodes.
void WriteStory(const fs::path& folder, int nodes) {
  fs::create_directories(folder / "graphs");
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before the check starts.
  std::ofstream(folder / "story.json") << R"({"format": 1, "actors": [{"asset": "mia", "id": "actor.mia",
      "name": "Mia", "default": true, "entryDialogue": "main"}]})";
  std::ofstream(folder / "ui.json") << R"({"labels": {}})";
  Json dialogues = Json::array();
  // Takes the node by value and returns it with its text and five variants, such as "Yes
  // (french)".
  const auto translated = [](Json node, const std::string& text) {
    node["text"] = text;
    for (const char* language : {"russian", "french", "german", "portuguese", "spanish"})
      node[language] = text + " (" + language + ")";
    return node;
  };
  for (int i = 0; i < nodes; ++i) {
    const std::string name = "n" + std::to_string(i);
    const std::string next = i + 1 < nodes ? "n" + std::to_string(i + 1) : "";
    Json node = translated({{"name", name}, {"start", i == 0}}, "Question number " + std::to_string(i) + "?");
    // Questions alternate with plain nodes, and the last node is never one because it has nothing
    // to lead to. With 5 nodes, n0 and n2 ask, while n1, n3 and n4 are single choices.
    const bool question = i % 2 == 0 && !next.empty();
    node["type"] = question ? "MultipleChoice" : "SingleChoice";
    Json choices = Json::array();
    if (question) {
      choices.push_back(translated({{"next", next}}, "Yes"));
      choices.push_back(translated({{"next", next}}, "No"));
    } else {
      // The last node's choice has no "next" key, which ends the chain.
      choices.push_back(next.empty() ? Json{{"text", "Next"}} : Json{{"text", "Next"}, {"next", next}});
    }
    node["choices"] = std::move(choices);
    dialogues.push_back(std::move(node));
  }
  std::ofstream(folder / "graphs" / "main.json") << Json{{"fileName", "main"}, {"dialogues", dialogues}}.dump();
}

// The story is written once, outside the timing, and each iteration checks the same unchanged
// folder.
void BM_CheckStory(benchmark::State& state) {
  const testing::TempFolder temp;
  const fs::path& folder = temp.Path();
  WriteStory(folder, static_cast<int>(state.range(0)));
  std::size_t issues = 0;
  for (auto _ : state) {
    const CheckReport report = CheckStory(folder);
    issues = report.errors.size() + report.warnings.size();
    benchmark::DoNotOptimize(report);
  }
  state.counters["issues"] = static_cast<double>(issues);
  state.SetComplexityN(state.range(0));
}

// Runs at 1,000, 10,000 and 100,000 nodes; Complexity() without an argument lets the library pick
// the best fitting curve.
BENCHMARK(BM_CheckStory)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pl
