// `pocketline coverage`: many headless runs in parallel processes, and their report as text
// and as an HTML page with the story's picture shaded by how often each node was reached.
//
// Sections: the runs · a worker process · the report · the page · the command.
#include "app/coverage_command.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/autoplay_command.h"
#include "app/command_options.h"
#include "app/command_support.h"
#include "app/conversation_watch.h"
#include "app/graphviz.h"
#include "app/markup_escape.h"
#include "content/libraries.h"
#include "content/story_checker.h"
#include "content/story_graph.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// Splits a batch of headless playthroughs over forked worker processes and turns what they reached
// into a text report and an optional HTML page. MeasureCoverage lists the story's nodes, replies
// and live options, forks the workers and reads their pipes; a worker plays its share through
// PlayOne, where RunRecorder writes lines of text that Collect adds up in the parent. Positions in
// CoverageResult's vectors are what the processes exchange, so the lists and the Index must be
// complete before the fork and the story must stay unchanged. MakeReport then sums the tallies for
// PrintReport and Page.
CommandTable CoverageTable(CoverageOptions& options, std::optional<std::string>& html) {
  return {"pocketline coverage DIR [--runs N] [--seed S] [--html FILE]",
          "Plays the story in DIR headless N times with autoplay's player (first, second and last\n"
          "replies, then random replies with seeds from S), as many runs at once as the machine has\n"
          "cores, and prints per contact and graph the share of nodes and replies reached (and per\n"
          "live stream the share of its options picked), every node no run reached with its file\n"
          "and place, and every conversation still waiting when a run ended. Exits with 1 when a\n"
          "node was never reached or a run got stuck.",
          {
              {"--runs", "N", "how many runs (default 16)",
               [&options](const std::string& value) -> std::optional<std::string> {
                 const auto runs = ParseWholeNumber<int>(value);
                 // A returned text is the complaint about the value and nullopt accepts it.
                 // options.runs is written after the check, so 0 or 100001 leaves it as it was.
                 if (!runs || *runs < 1 || *runs > 100000)
                   return "takes a whole number from 1 to 100000, not '" + value + "'";
                 options.runs = *runs;
                 return std::nullopt;
               }},
              {"--seed", "S", "the first seed of the random runs (default 0)", SeedInto(options.seed)},
              {"--html", "FILE",
               "also write the report as a page, with the story's graph coloured by how\n"
               "often each node was reached (drawn with Graphviz's dot)",
               ValueInto(html)},
          },
          "DIR"};
}

// ----- the runs -----

struct Index {
  // The keys are addresses inside the loaded story, so an Index is valid while the story's nodes,
  // choices and options stay where they are.
  std::map<const DSDialogueSO*, std::size_t> node;
  std::map<const DSDialogueChoiceData*, std::size_t> reply;
  std::map<const VideoChoice*, std::size_t> option;

  // The same result gives the same positions again, which lets RunCoverageCommand build a second
  // Index after the runs. emplace leaves an existing key alone, so the first position would win
  // for a repeated pointer.
  explicit Index(const CoverageResult& result) {
    for (std::size_t i = 0; i < result.nodes.size(); ++i) node.emplace(result.nodes[i], i);
    for (std::size_t i = 0; i < result.replies.size(); ++i) reply.emplace(result.replies[i], i);
    for (std::size_t i = 0; i < result.liveOptions.size(); ++i) option.emplace(result.liveOptions[i].option, i);
  }
};

// What one run reports, as lines through the worker's pipe: "N i" a node reached,
// "R i" a reply picked, "O i" a live stream's option picked, "W run text" a wait at the
// end, "F text" a run that failed.
class RunRecorder : public AutoplayObserver {
 public:
  RunRecorder(const Story& story, const Index& index, int run, std::string& out)
      : story_(story), index_(index), run_(run), out_(out) {}

  // Writes a line per call, so a reply picked twice in one run counts twice. Choices of nodes that
  // are not MultipleChoice are missing from the index and are passed over.
  void Answered(const Chat&, const DSDialogueChoiceData& choice) override {
    if (const auto it = index_.reply.find(&choice); it != index_.reply.end())
      out_ += "R " + std::to_string(it->second) + "\n";
  }
  void PickedLiveOption(const VideoChoice& option) override {
    if (const auto it = index_.option.find(&option); it != index_.option.end())
      out_ += "O " + std::to_string(it->second) + "\n";
  }
  // Nodes are read from the history in one pass, a line at most for each, so nodeRuns counts runs
  // and not visits. at() relies on MeasureCoverage having listed these same ungrouped nodes.
  void Finished(const GameState& state) override {
    for (const auto& graph : story_.graphs)
      for (const DSDialogueSO* node : graph.UngroupedDialogues)
        if (state.NodeInHistory(graph, *node)) out_ += "N " + std::to_string(index_.node.at(node)) + "\n";
    const ConditionsMet met(story_);
    for (const auto& wait : ConversationWatch::StillWaiting(&met))
      out_ += "W " + std::to_string(run_) + " " + wait.line + "\n";
  }

 private:
  const Story& story_;
  const Index& index_;
  int run_;
  std::string& out_;
};

// Plays one run and returns its lines. The preferences store is new for each call, so nothing
// saved in one run carries over to the next, even in the same worker.
std::string PlayOne(Story& story, const Index& index, int run, std::uint32_t seed) {
  std::string lines;
  const CoverageRun how = CoverageRunAt(run, seed);
  AutoplayOptions options;
  options.pick = how.pick;
  options.seed = how.seed;
  options.fast = true;
  MemoryPreferencesStore store;
  FixedClockSystem system;
  RunRecorder recorder(story, index, run, lines);
  std::ostringstream transcript, err;
  // The transcript is dropped; err is kept for the reason of a failure. Whatever the recorder
  // wrote before a failure stays in the lines and still counts as reached.
  const int exit = RunAutoplay(story, store, system, options, transcript, err, &recorder);
  if (exit != kAutoplayDone) {
    // A record must fit on one line, or Collect would read the rest of the message as further
    // records. So "autoplay: stuck" followed by more lines becomes "stuck", and run 4 with first
    // seed 0 reports "F run 4 (random, seed 1): stuck".
    std::string why = err.str();
    why = why.substr(0, why.find('\n'));
    if (why.starts_with("autoplay: ")) why.erase(0, 10);
    lines += "F run " + std::to_string(run) + " (" + how.Describe() + "): " + why + "\n";
  }
  return lines;
}

// ----- a worker process -----

void WriteAll(int fd, const std::string& text) {
  // write may take fewer bytes than offered, as a pipe has limited room, so the loop goes on from
  // what was accepted. A call interrupted by a signal is simply repeated.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

// Plays runs worker, worker + workers, ... and writes their lines to `fd`.
[[noreturn]] void Worker(Story& story, const Index& index, const CoverageOptions& options, int worker,
                         int workers, int fd) {
  // This is the child's own copy of the log level, so the caller's is untouched. The child leaves
  // through _exit, which skips exit handlers and does not flush stream buffers copied from the
  // parent.
  Log::SetStderrLevel(LogLevel::Error);
  // Striding by the number of workers gives each run to exactly one of them: with 16 runs and 4
  // workers, worker 1 plays 1, 5, 9 and 13. Lines are sent after each run, so finished runs count
  // even if a later one kills the process.
  for (int run = worker; run < options.runs; run += workers)
    WriteAll(fd, PlayOne(story, index, run, options.seed));
  ::close(fd);
  ::_exit(0);
}

void Collect(const std::string& line, CoverageResult& result, std::map<std::string, std::vector<int>>& waits) {
  // The shortest record has three characters, as in "N 0". The check also keeps substr(2) within
  // the line.
  if (line.size() < 3) return;
  const std::string rest = line.substr(2);
  switch (line[0]) {
    // "N 12" leaves "12" as the rest and adds one to nodeRuns[12]. The position is used unchecked,
    // which holds because the writer took it from an Index over the same lists.
    case 'N': ++result.nodeRuns[std::stoul(rest)]; break;
    case 'R': ++result.replyPicks[std::stoul(rest)]; break;
    case 'O': ++result.liveOptionPicks[std::stoul(rest)]; break;
    case 'W': {
      // Only the first space separates, since the wait text has spaces of its own: "4 Leo waits at
      // leo_main" files run 4 under "Leo waits at leo_main". Equal texts from different runs share
      // one entry.
      const std::size_t space = rest.find(' ');
      waits[rest.substr(space + 1)].push_back(std::stoi(rest.substr(0, space)));
      break;
    }
    case 'F': result.failures.push_back(rest); break;
  }
}

// ----- the report -----

std::string Percent(std::size_t part, std::size_t whole) {
  // Rows without nodes or replies are normal, a live stream's row for one, and must not divide by
  // zero.
  if (whole == 0) return "-";
  const double share = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  char text[16];
  // Exact 0 and 100 lose the decimal: 0 of 30 gives "0%", 29 of 30 gives "96.7%" and 30 of 30
  // gives "100%".
  std::snprintf(text, sizeof text, share == 100.0 || share == 0.0 ? "%.0f%%" : "%.1f%%", share);
  return text;
}

// In a live stream's row the reply counts hold its options and the node counts stay 0.
struct Row {
  std::string contact, graph;
  std::size_t nodes = 0, nodesReached = 0, replies = 0, repliesReached = 0;
};

// A graph that several contacts share gets a row under each of them, so the rows can add up to
// more than the story's total, which MakeReport counts separately.
std::vector<Row> Rows(const Story& story, const CoverageResult& result, const Index& index) {
  std::vector<Row> rows;
  std::set<const DSDialogueContainerSO*> listed;
  const auto row = [&](const std::string& contact, const DSDialogueContainerSO& graph) {
    Row r{contact, graph.FileName};
    for (const DSDialogueSO* node : graph.UngroupedDialogues) {
      ++r.nodes;
      // The comparison adds 1 or 0: a node reached in five runs is still one node reached.
      r.nodesReached += result.nodeRuns[index.node.at(node)] > 0;
      // Replies of other node types were never listed, so looking them up with at() would throw.
      if (node->DialogueType != DSDialogueType::MultipleChoice) continue;
      for (const auto& choice : node->Choices) {
        ++r.replies;
        r.repliesReached += result.replyPicks[index.reply.at(&choice)] > 0;
      }
    }
    rows.push_back(r);
  };
  for (const Actor* actor : story.actorsLibrary.Actors) {
    // Keeps a graph from being listed twice under one contact; `listed` spans all contacts and
    // finds the graphs that none of them leads to, which get "-" as their contact.
    std::set<const DSDialogueContainerSO*> seen;
    for (const auto* graph : AppLibrary::GetGraphsRecursive(actor->EntryDialogue))
      if (graph && seen.insert(graph).second) {
        row(actor->Name, *graph);
        listed.insert(graph);
      }
  }
  for (const auto& graph : story.graphs)
    if (!listed.contains(&graph)) row("-", graph);
  // A live stream's options are the player's choices too: one row per stream, after the graphs.
  std::map<const VideoFrames*, Row> lives;
  for (std::size_t i = 0; i < result.liveOptions.size(); ++i) {
    const VideoFrames* live = result.liveOptions[i].live;
    // try_emplace makes the row at the stream's first option and returns the existing one for
    // later options, so the counts gather in one place.
    Row& r = lives.try_emplace(live, Row{"live", live->assetName}).first->second;
    ++r.replies;
    r.repliesReached += result.liveOptionPicks[i] > 0;
  }
  // The map is ordered by address, which can differ from run to run, so the rows are taken in the
  // library's order. A stream without options has no entry and gets no row.
  for (const VideoFrames* live : story.liveStreamLibrary.Lives)
    if (const auto it = lives.find(live); it != lives.end()) rows.push_back(it->second);
  return rows;
}

struct Report {
  std::vector<Row> rows;
  Row total{"all", ""};
  std::vector<std::string> unreached;  // "FILE: PLACE: node "NAME""
};

Report MakeReport(const StoryDraft& draft, const CoverageResult& result, const Index& index) {
  Report report;
  report.rows = Rows(*draft.story, result, index);
  // The totals come from the result's lists and not from the rows, so a graph shared by two
  // contacts is counted once.
  for (std::size_t i = 0; i < result.nodes.size(); ++i) {
    ++report.total.nodes;
    if (result.nodeRuns[i] > 0) {
      ++report.total.nodesReached;
      continue;
    }
    const std::optional<ContentPlace> place = draft.PlaceOf(result.nodes[i]);
    // A node without a known place still gets its line, with file and place left empty.
    ContentIssue issue{place ? place->file : "", place ? place->place : "",
                       "node " + Quoted(result.nodes[i]->DialogueName)};
    report.unreached.push_back(FormatIssue(draft.Located(std::move(issue))));
  }
  // Counts the entries picked at least once: picks of 3, 0 and 1 give 2.
  const auto picked = [](const std::vector<std::int64_t>& picks) {
    return static_cast<std::size_t>(std::count_if(picks.begin(), picks.end(), [](std::int64_t n) { return n > 0; }));
  };
  // Live options count as replies here too, to match the rows of the live streams.
  report.total.replies = result.replies.size() + result.liveOptions.size();
  report.total.repliesReached = picked(result.replyPicks) + picked(result.liveOptionPicks);
  return report;
}

std::string RunList(const std::vector<int>& runs, int total) {
  std::string text = "in " + std::to_string(runs.size()) + " of " + std::to_string(total) + " runs";
  return text;
}

void PrintReport(std::ostream& out, const std::filesystem::path& folder, const CoverageOptions& options,
                 const Report& report, const CoverageResult& result) {
  out << "Coverage of " << folder.string() << " in " << options.runs << " runs\n";
  // These are the least widths, widened by the longest name. The total's row is not measured, but
  // "all" and an empty graph name fit within them, so the unsigned subtractions in `cells` cannot
  // wrap.
  std::size_t contactWidth = 7, graphWidth = 5;
  for (const Row& row : report.rows) {
    contactWidth = std::max(contactWidth, row.contact.size());
    graphWidth = std::max(graphWidth, row.graph.size());
  }
  const auto cells = [&](const Row& row) {
    std::ostringstream line;
    line << row.contact << std::string(contactWidth - row.contact.size() + 2, ' ') << row.graph
         << std::string(graphWidth - row.graph.size() + 2, ' ');
    const std::string nodes = std::to_string(row.nodesReached) + "/" + std::to_string(row.nodes);
    const std::string replies = std::to_string(row.repliesReached) + "/" + std::to_string(row.replies);
    // "96.7%" is the widest share: narrower ones are padded so the replies column stays put.
    const std::string nodeShare = Percent(row.nodesReached, row.nodes);
    // Pads the fraction to nine characters: "12/40" gets four spaces, and one of nine or more
    // still gets one space, so it never runs into the share.
    line << "nodes " << nodes << std::string(nodes.size() < 9 ? 9 - nodes.size() : 1, ' ') << nodeShare
         << std::string(nodeShare.size() < 5 ? 5 - nodeShare.size() : 0, ' ') << "  replies " << replies
         << std::string(replies.size() < 9 ? 9 - replies.size() : 1, ' ') << Percent(row.repliesReached, row.replies);
    return line.str();
  };
  for (const Row& row : report.rows) out << cells(row) << '\n';
  out << cells(report.total) << '\n';
  if (!report.unreached.empty()) {
    out << "\nNever reached:\n";
    for (const std::string& line : report.unreached) out << "  " << line << '\n';
  }
  if (!result.waits.empty()) {
    out << "\nStill waiting when a run ended:\n";
    for (const auto& [wait, runs] : result.waits) out << "  " << wait << " (" << RunList(runs, options.runs) << ")\n";
  }
  if (!result.failures.empty()) {
    out << "\nRuns that did not reach the end:\n";
    for (const std::string& failure : result.failures) out << "  " << failure << '\n';
  }
}

// ----- the page -----

std::string Page(const Story& story, const std::filesystem::path& folder, const CoverageOptions& options,
                 const Report& report, const CoverageResult& result) {
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Coverage of "
       << EscapeMarkup(story.title.empty() ? folder.string() : story.title) << "</title>\n"
       << "<style>body{font-family:'DejaVu Sans',sans-serif;margin:2em}table{border-collapse:collapse}"
          "td,th{padding:.2em .8em;border-bottom:1px solid #ddd;text-align:left}"
          ".none{color:#c0392b}.graph svg{max-width:100%;height:auto}</style></head><body>\n"
       << "<h1>Coverage of " << EscapeMarkup(story.title.empty() ? folder.string() : story.title) << "</h1>\n<p>"
       << options.runs << " runs (first, second and last replies, then random replies from seed "
       << options.seed << ").</p>\n<table><tr><th>contact</th><th>graph</th><th>nodes</th><th>replies</th></tr>\n";
  // Names come from the story and are escaped before they enter the markup; the other cells are
  // numbers and shares made here.
  const auto row = [&](const Row& r) {
    page << "<tr><td>" << EscapeMarkup(r.contact) << "</td><td>" << EscapeMarkup(r.graph) << "</td><td>" << r.nodesReached << "/"
         << r.nodes << " (" << Percent(r.nodesReached, r.nodes) << ")</td><td>" << r.repliesReached << "/"
         << r.replies << " (" << Percent(r.repliesReached, r.replies) << ")</td></tr>\n";
  };
  for (const Row& r : report.rows) row(r);
  row(report.total);
  page << "</table>\n";
  // An empty list leaves out its heading as well. Titles are fixed words written as they are,
  // while the lines carry story text and are escaped.
  const auto list = [&](const char* title, const auto& lines) {
    if (lines.empty()) return;
    page << "<h2>" << title << "</h2>\n<ul>\n";
    for (const auto& line : lines) page << "<li class=\"none\">" << EscapeMarkup(line) << "</li>\n";
    page << "</ul>\n";
  };
  list("Never reached", report.unreached);
  std::vector<std::string> waits;
  for (const auto& [wait, runs] : result.waits) waits.push_back(wait + " (" + RunList(runs, options.runs) + ")");
  list("Still waiting when a run ended", waits);
  list("Runs that did not reach the end", result.failures);

  std::map<const DSDialogueSO*, std::int64_t> counts;
  // Nodes that no run reached go in as well, with a count of 0.
  for (std::size_t i = 0; i < result.nodes.size(); ++i) counts[result.nodes[i]] = result.nodeRuns[i];
  StoryGraphOptions graph;
  // The options hold a pointer to `counts`, so the map must live until StoryGraphDot has returned.
  graph.reachedCounts = &counts;
  const std::string dot = StoryGraphDot(story, graph);
  std::string error;
  page << "<h2>The story</h2>\n<p>Each node is shaded by the number of runs that reached it: red for none, "
          "darker green for more.</p>\n";
  // Without a drawing the page is still written, with the reason and the dot text in the picture's
  // place.
  if (const std::optional<std::string> svg = DrawSvg(dot, error)) {
    // Graphviz puts an XML declaration and a doctype ahead of the svg element, which do not belong
    // in the middle of an HTML body, so the text before the tag is cut. The drawing is markup and
    // goes in unescaped.
    const std::size_t start = svg->find("<svg");
    page << "<div class=\"graph\">" << (start == std::string::npos ? *svg : svg->substr(start)) << "</div>\n";
  } else {
    page << "<p>" << EscapeMarkup(error) << ". The picture as Graphviz dot text:</p>\n<pre>" << EscapeMarkup(dot) << "</pre>\n";
  }
  page << "</body></html>\n";
  return page.str();
}

}  // namespace

// The wording goes into the failure lines, where the seed lets a random run be told from the
// others.
std::string CoverageRun::Describe() const {
  switch (pick) {
    case PickPolicy::First: return "first";
    case PickPolicy::Second: return "second";
    case PickPolicy::Last: return "last";
    case PickPolicy::Random: return "random, seed " + std::to_string(seed);
  }
  return "";
}

// Depends on nothing but the run's number and the first seed, so the set of runs is the same for
// any number of workers. With seed 7, run 3 uses seed 7 and run 5 uses seed 9; the unsigned sum
// wraps round at the top.
CoverageRun CoverageRunAt(int index, std::uint32_t seed) {
  static constexpr PickPolicy kFixed[] = {PickPolicy::First, PickPolicy::Second, PickPolicy::Last};
  if (index < 3) return {kFixed[index], 0};
  return {PickPolicy::Random, seed + static_cast<std::uint32_t>(index - 3)};
}

// Lists first, then forks, then reads until the pipes close, then reaps the children. The returned
// pointers lead into `story`, which must outlive the result.
CoverageResult MeasureCoverage(Story& story, const CoverageOptions& options) {
  CoverageResult result;
  for (const auto& graph : story.graphs)
    for (const DSDialogueSO* node : graph.UngroupedDialogues) {
      result.nodes.push_back(node);
      if (node->DialogueType != DSDialogueType::MultipleChoice) continue;
      for (const auto& choice : node->Choices) result.replies.push_back(&choice);
    }
  for (const VideoFrames* live : story.liveStreamLibrary.Lives)
    for (const auto& entry : live->Choices)
      for (const auto& option : entry.Choices) result.liveOptions.push_back({live, &option});
  // Each tally is sized once its list is complete, so that position i means the same entry in
  // both.
  result.nodeRuns.assign(result.nodes.size(), 0);
  result.replyPicks.assign(result.replies.size(), 0);
  result.liveOptionPicks.assign(result.liveOptions.size(), 0);
  // Made before the fork: a child gets a copy of the whole address space, so the story's addresses
  // and their positions hold there as well.
  const Index index(result);

  // hardware_concurrency may return 0 when the number of cores is not known.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // No more workers than runs: 2 runs on 8 cores start 2. The inner max keeps the upper bound from
  // falling below 1, which clamp requires.
  const int workers = std::clamp(options.workers > 0 ? options.workers : cores, 1, std::max(1, options.runs));
  std::vector<pid_t> children;
  std::vector<pollfd> pipes;
  // The lines of workers that could not get a process of their own, played here.
  std::string playedHere;
  // Text still buffered at the fork would be copied into the children and could be printed again
  // by one of them.
  std::cout.flush();
  std::cerr.flush();
  for (int worker = 0; worker < workers; ++worker) {
    int ends[2] = {-1, -1};
    // A failed pipe is treated like a failed fork; `ends` then still holds -1.
    const pid_t child = ::pipe(ends) == 0 ? ::fork() : -1;
    if (child == 0) {
      ::close(ends[0]);
      // The child inherits the read ends of the workers started before it. Held open here, they
      // would keep those workers from noticing that the parent had gone.
      for (const pollfd& other : pipes) ::close(other.fd);
      Worker(story, index, options, worker, workers, ends[1]);
    }
    if (child < 0) {
      // Closes the pipe when it was made but the fork failed.
      if (ends[0] >= 0) ::close(ends[0]), ::close(ends[1]);
      // Plays exactly the runs this worker would have had. Workers already started may fill their
      // pipes meanwhile; they wait in write until the loop below reads.
      for (int run = worker; run < options.runs; run += workers) playedHere += PlayOne(story, index, run, options.seed);
      continue;
    }
    ::close(ends[1]);
    // The parent has closed its write end by now, before the next fork can copy it. Otherwise the
    // pipe would stay open after its worker ended and the reading loop would never see the end.
    children.push_back(child);
    pipes.push_back({ends[0], POLLIN, 0});
  }
  std::map<std::string, std::vector<int>> waits;
  // The unfinished last line of each pipe, under the same position as in `pipes`.
  std::vector<std::string> partial(pipes.size());
  std::size_t open = pipes.size();
  while (open > 0) {
    // Waits without a time limit, since a run may take any time to send its lines.
    if (::poll(pipes.data(), pipes.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < pipes.size(); ++i) {
      // A hang-up must be read too: lines may still be in the pipe, and the end shows as a read of
      // 0. Entries set to -1 are ignored by poll, which keeps the positions steady.
      if (pipes[i].fd < 0 || !(pipes[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t got = ::read(pipes[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
        continue;
      }
      // A read can stop inside a line. If "N 3", a line break and "R 1" arrive, the "R 1" waits
      // here until "2" and its line break follow, and is then counted as reply 12, not 1.
      partial[i].append(buffer, static_cast<std::size_t>(got));
      std::size_t start = 0;
      for (std::size_t end; (end = partial[i].find('\n', start)) != std::string::npos; start = end + 1)
        Collect(partial[i].substr(start, end - start), result, waits);
      // Drops the lines already collected and keeps the unfinished remainder.
      partial[i].erase(0, start);
    }
  }
  std::istringstream here(playedHere);
  // Runs played in this process pass through the same Collect, so they count like the others.
  for (std::string line; std::getline(here, line);) Collect(line, result, waits);
  // Waiting comes after the pipes are drained: a worker blocked on a full pipe would never exit,
  // and waitpid would hang.
  for (const pid_t child : children) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // Covers a worker killed by a signal as well as one with a non-zero status. Lines it sent
    // earlier stay counted, and the entry makes the command return 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      result.failures.push_back("a worker process ended abnormally; some runs are missing");
  }
  for (auto& [wait, runs] : waits) {
    // Lines arrive in whatever order the workers finish. Sorting here, and the map's order by
    // text, make the result independent of that.
    std::sort(runs.begin(), runs.end());
    result.waits.emplace_back(wait, std::move(runs));
  }
  // The order is that of text, so "run 10" comes before "run 4".
  std::sort(result.failures.begin(), result.failures.end());
  return result;
}

int RunCoverageCommand(const std::vector<std::string>& args) { return RunCoverageCommand(args, std::cout, std::cerr); }

int RunCoverageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> html;
  CoverageOptions options;
  // The table writes into `options` and `html` by reference while the arguments are read, so both
  // are declared before it. A set `exit` means the command is already settled.
  const StoryFolderArgs read = ReadStoryFolderArgs("coverage", CoverageTable(options, html), args, out, err);
  if (read.exit) return *read.exit;
  const std::optional<std::string> folder = read.folder;

  Log::SetStderrLevel(LogLevel::Error);
  // The draft keeps each node's file and place for the list of nodes never reached; the
  // checker's errors refuse the story as every command does (its advice is `check`'s).
  StoryDraft draft = LoadStoryDraft(*folder);
  const std::vector<ContentIssue> errors = StoryDraftErrors(draft);
  if (!errors.empty()) {
    for (const ContentIssue& issue : errors) err << *folder << ": " << FormatIssue(issue) << '\n';
    err << "pocketline coverage: the story in " << *folder << " does not load\n";
    return 1;
  }
  // The result points into the draft's story, so `draft` has to live until the report and the page
  // are done.
  const CoverageResult result = MeasureCoverage(*draft.story, options);
  const Index index(result);
  const Report report = MakeReport(draft, result, index);
  // Printed before the page is made, so the report is out even when the file cannot be written.
  PrintReport(out, *folder, options, report, result);
  if (html) {
    std::ofstream page(*html, std::ios::binary);
    page << Page(*draft.story, *folder, options, report, result);
    // Closing flushes what is still buffered, so the test after it catches a full disk as well as
    // a file that never opened.
    page.close();
    if (!page) {
      err << "pocketline coverage: cannot write " << *html << '\n';
      return 1;
    }
  }
  // A run that did not reach the end is a story a player can get stuck in.
  return report.unreached.empty() && result.failures.empty() ? 0 : 1;
}

}  // namespace pl
