// Autoplay transcripts of the tiny fixture story against golden texts, resuming, the limits
// of a run and its options. Set POCKETLINE_UPDATE_GOLDEN=1 to rewrite the golden files.
#include "app/autoplay_command.h"
#include "app/screenshot_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "content/story.h"
#include "support/temp_story.h"
#include "support/story_builder.h"
#include "platform/core/preferences_store.h"
#include "platform/core/sqlite_preferences_store.h"
#include "platform/core/system.h"
#include "progress/save_load_service.h"
#include "support/file_text.h"
#include "support/story_fixture.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

using Lines = std::vector<std::string>;

// Drops the last component of the fixtures path and goes on to app/autoplay_golden beside it, so
// GoldenPath("tiny_first") ends in app/autoplay_golden/tiny_first.txt. POCKETLINE_FIXTURES must
// not end in a slash: parent_path() would then strip just the slash and the texts would be looked
// for inside the fixtures.
std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(POCKETLINE_FIXTURES).parent_path() / "app" / "autoplay_golden" /
         (name + ".txt");
}

using testing::FileText;

// Either rewrites the golden or compares with it, never both: in an update run this check passes
// whatever the transcript says, so the changed files have to be read before they are kept.
void ExpectGolden(const std::string& name, const std::string& transcript) {
  const std::filesystem::path path = GoldenPath(name);
  // Just the first character counts: "1" and "10" both rewrite, while "0", an empty value and an
  // unset variable compare.
  if (const char* update = std::getenv("POCKETLINE_UPDATE_GOLDEN"); update && *update == '1') {
    // Binary mode keeps the line ends as the transcript has them, and the temporary stream closes
    // the file at the end of the statement.
    std::ofstream(path, std::ios::binary) << transcript;
    return;
  }
  EXPECT_EQ(transcript, FileText(path)) << "golden " << path;
}

// A closing line break adds no empty line: "a\nb\n" and "a\nb" both give {"a", "b"}. Empty lines
// in between are kept, and an empty text gives no lines.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One player's data: the store survives from run to run, like a --data folder.
class AutoplayTest : public ::testing::Test {
 protected:
  // What one run left behind: its exit code, the transcript, and the messages that say why it
  // stopped or what still waits.
  struct Result {
    int exit;
    std::string out;
    std::string err;
  };

  // Plays on the fixture's own store, so a second call in the same test resumes the first one's
  // game unless the test replaces `store` in between. A null story stands for the tiny fixture.
  Result Run(const AutoplayOptions& options, Story* story = nullptr) {
    if (!story) {
      // Loaded on first use and kept for later calls; tests that pass their own story never read
      // it.
      if (!tiny) tiny = testing::LoadFixtureStory("tiny");
      story = tiny.get();
    }
    std::ostringstream out, err;
    const int exit = RunAutoplay(*story, store, system, options, out, err);
    return {exit, out.str(), err.str()};
  }
  // The options not named here keep their defaults, so a test that needs a limit or a language
  // sets it on the returned copy.
  static AutoplayOptions With(PickPolicy pick, std::uint32_t seed = 0) {
    AutoplayOptions options;
    options.pick = pick;
    options.seed = seed;
    return options;
  }

  LogCapture log;
  std::unique_ptr<Story> tiny;
  // GoogleTest builds a new fixture object for each test, so progress passes between the runs of
  // one test but not between tests.
  MemoryPreferencesStore store;
  FixedClockSystem system;
};

TEST_F(AutoplayTest, TranscriptOfEachPickPolicyMatchesItsGolden) {
  // The keys are also the golden file names. A map goes through them in name order (first, last,
  // random, second), which does not matter here because each case starts on an empty store.
  const std::map<std::string, AutoplayOptions> cases = {
      {"tiny_first", With(PickPolicy::First)},
      {"tiny_second", With(PickPolicy::Second)},
      {"tiny_last", With(PickPolicy::Last)},
      {"tiny_random_7", With(PickPolicy::Random, 7)},
  };
  for (const auto& [name, options] : cases) {
    SCOPED_TRACE(name);
    // Without a new store this case would resume the game the previous one finished, and its
    // transcript would lack the beginning.
    store = MemoryPreferencesStore();
    const Result first = Run(options);
    EXPECT_EQ(first.exit, kAutoplayDone);
    EXPECT_EQ(first.err, "");
    ExpectGolden(name, first.out);
    // Emptied again so that the second run replays from the start; for the random policy this also
    // shows that seed 7 repeats its picks.
    store = MemoryPreferencesStore();
    EXPECT_EQ(Run(options).out, first.out) << "the same options give the same transcript";
  }
}

// Slot 0 keeps its lists apart from its text; read back, it must still be the text the
// game saved when it wrote the whole record each time (the golden was made that way).
TEST_F(AutoplayTest, TheAutomaticSlotReadsAsTheSameSavedTextInEitherStore) {
  // Declared before the store: locals are destroyed in reverse order, so the database goes first
  // and its folder after it.
  testing::TempFolder folder;
  auto opened = SqlitePreferencesStore::Open(folder / "preferences.sqlite3");
  ASSERT_TRUE(opened.store) << opened.error;
  std::ostringstream out, err;
  if (!tiny) tiny = testing::LoadFixtureStory("tiny");
  // Called directly because Run() plays on the memory store. Both games start empty and use the
  // same policy, so their slot 0 must end up with the same text.
  ASSERT_EQ(RunAutoplay(*tiny, *opened.store, system, With(PickPolicy::Second), out, err), kAutoplayDone);
  ASSERT_EQ(Run(With(PickPolicy::Second)).exit, kAutoplayDone);

  // Nothing is stored as one string under the slot's key, so the text compared below has to be put
  // together by SlotText().
  EXPECT_FALSE(opened.store->GetString(SaveLoadService::SlotKey(0))) << "slot 0 is a record";
  const std::optional<std::string> sqliteText = SaveLoadService::SlotText(*opened.store, 0);
  ASSERT_TRUE(sqliteText);
  // The golden file ends in a line break that the slot's text does not have.
  ExpectGolden("tiny_second_slot0", *sqliteText + "\n");
  // Both sides are optionals and the right one is known to hold a text, so a slot missing from the
  // memory store fails here too.
  EXPECT_EQ(SaveLoadService::SlotText(store, 0), sqliteText);
}

// The text set as the flush failure must come out unchanged at the end of the error line, which
// ties the reported cause to the store's own message.
TEST_F(AutoplayTest, ASaveThatFailsStopsTheRunWithItsCause) {
  store.failFlushesWith = "the preferences file \"p\" could not be written: the disk is full";
  const Result result = Run(With(PickPolicy::First));
  EXPECT_EQ(result.exit, kAutoplayNotSaved);
  EXPECT_EQ(result.err, "autoplay: progress could not be saved, so the run stops: " + store.failFlushesWith + "\n");
  // The story's closing line would mean that the run played on to the end without being able to
  // save.
  EXPECT_EQ(result.out.find("COMING SOON"), std::string::npos);
}

// A reader that throws where it should have refused (as the list reader once did on a damaged
// file) must not leave the game running on a half-loaded record: the run stops and says which
// routine failed.
TEST(AutoplayStoppedTest, AFailedRoutineStopsTheRunNamingIt) {
  // Behaves as a plain memory store until `throwing` is set, so one object can first take a good
  // save and then fail while that save is read back.
  struct ThrowingStore : MemoryPreferencesStore {
    ListRead ReadList(const std::string& name) const override {
      if (throwing) throw std::length_error("vector::reserve");
      return MemoryPreferencesStore::ReadList(name);
    }
    bool throwing = false;
  } store;
  FixedClockSystem system;
  const std::unique_ptr<Story> tiny = testing::LoadFixtureStory("tiny");
  AutoplayOptions options;
  // A short run is enough: it only has to leave a record whose lists the second run will read.
  options.maxMessages = 3;
  std::ostringstream out, err;
  ASSERT_EQ(RunAutoplay(*tiny, store, system, options, out, err), kAutoplayDone) << err.str();
  store.throwing = true;
  // Created after the good run, so the errors compared below come from the failing one alone.
  const LogCapture log;
  std::ostringstream again, stopped;
  EXPECT_EQ(RunAutoplay(*tiny, store, system, options, again, stopped), kAutoplayStopped);
  // The failure comes while the record is loaded, before a message could be delivered, so the
  // transcript stays empty.
  EXPECT_EQ(again.str(), "");
  // One text serves both checks: the command puts its own words in front of it, the log adds ";
  // the game stops". Comparing the whole list also proves that this was the only error logged.
  const std::string failure = "the routine StartUp (progress/game_state.cpp) failed: vector::reserve";
  EXPECT_EQ(stopped.str(), "autoplay: the game stopped: " + failure + "\n");
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{failure + "; the game stops"});
}

// Three runs share one store: the first plays the story, the second shows what resuming prints,
// and the third resumes again with the restored lines shown.
TEST_F(AutoplayTest, ASecondRunResumesWhereTheFirstStopped) {
  ASSERT_EQ(Run(With(PickPolicy::Second)).exit, kAutoplayDone);
  const Result resumed = Run(With(PickPolicy::Second));
  EXPECT_EQ(resumed.exit, kAutoplayDone);
  ExpectGolden("tiny_second_resumed", resumed.out);

  AutoplayOptions restored = With(PickPolicy::Second);
  restored.showRestored = true;
  const Result shown = Run(restored);
  ExpectGolden("tiny_second_restored", shown.out);
  // Each contact's rebuilt lines come before any of its live lines.
  std::map<std::string, bool> live;
  // Checks the order for each contact separately, so Leo's rebuilt lines may still follow Mia's
  // live ones.
  for (const std::string& line : SplitLines(shown.out)) {
    // The closing line has no marker and no contact; read like the others it would count as a
    // contact named "ING SOON".
    if (line == "COMING SOON") continue;
    // A line is a two-character marker, a space, the contact and a colon. In "<- Mia: Hm" the
    // colon is at 6, so three characters from position 3 give "Mia".
    const std::string contact = line.substr(3, line.find(':') - 3);
    const bool rebuilt = line.starts_with("<=") || line.starts_with("=>");
    if (!rebuilt) live[contact] = true;
    // Looking up a contact for the first time creates a false entry, so rebuilt lines pass until
    // that contact's first live line sets it.
    EXPECT_FALSE(rebuilt && live[contact]) << line;
  }
}

TEST_F(AutoplayTest, MaxMessagesPrintsExactlyThatManyAndKeepsProgress) {
  AutoplayOptions options = With(PickPolicy::First);
  options.maxMessages = 5;
  const Result limited = Run(options);
  EXPECT_EQ(limited.exit, kAutoplayDone);
  // The golden of the unlimited run is the measure: the limit may cut the transcript after five
  // lines but must not change them.
  const Lines full = SplitLines(FileText(GoldenPath("tiny_first")));
  EXPECT_EQ(SplitLines(limited.out), Lines(full.begin(), full.begin() + 5));
  // Leo had moved on to waiting for Mia's flag: the next run does not greet again.
  const Lines resumed = SplitLines(Run(With(PickPolicy::First)).out);
  // back() on an empty vector is undefined, so the test has to stop here when nothing was printed.
  ASSERT_FALSE(resumed.empty());
  EXPECT_EQ(resumed.back(), "COMING SOON");
  // Counted over the whole resumed transcript: no second greeting, and the line that depends on
  // Mia's flag exactly once, so the wait was neither lost nor repeated.
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "<- Leo: Hey, it's Leo."), 0);
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "<- Leo: So you met Mia!"), 1);
}

TEST_F(AutoplayTest, LanguageAndFastModeAreStoredAsTheSettingsWindowWould) {
  AutoplayOptions options = With(PickPolicy::First);
  options.language = Language::Russian;
  options.fast = true;
  options.maxMessages = 5;
  // The player's replies count towards the limit as well: these five are four lines from contacts
  // and the answer "Да".
  const Lines lines = SplitLines(Run(options).out);
  EXPECT_EQ(lines, (Lines{"<- Mia: Привет!", "<- Leo: Привет, это Лео.", "<- Mia: Ты получил моё фото?",
                          "<- Mia: [photo beach]", "-> Mia: Да"}));
  // The language is stored by its name and fast mode as the number 1; both must reach the store,
  // not just affect this run.
  EXPECT_EQ(store.GetString("SETTING_Locale"), "Russian");
  EXPECT_EQ(store.GetInt("SETTING_FastMode"), 1);
}

// Stories that never end: they must not hang a run.
class StuckStoryTest : public AutoplayTest, public testing::StoryBuilder {};

// The branch after the greeting depends on the stream "concert", which nothing in this story
// starts, so the conversation falls silent. That must end as stuck, without the line that closes a
// finished story.
TEST_F(StuckStoryTest, AWaitForALiveStreamThatNeverComesStopsTheRun) {
  const VideoFrames& live = AddLive("concert");
  auto& graph = Graph("g");
  auto& hello = Node(graph, "hello", DSDialogueType::SingleChoice, "Wait for my stream");
  auto& wait = Node(graph, "wait", DSDialogueType::BranchChoice, "", &live);
  Then(hello, &wait);
  Branch(wait, &hello, nullptr);
  AddActor("mia", graph);
  AutoplayOptions options;
  options.stallSeconds = 120;
  const Result result = Run(options, &story);
  EXPECT_EQ(result.exit, kAutoplayStuck);
  EXPECT_EQ(result.out, "<- Mia: Wait for my stream\n");
  EXPECT_NE(result.err.find("stuck"), std::string::npos) << result.err;
}

TEST_F(StuckStoryTest, AnOptionThatLeadsNowhereIsAnsweredOnce) {
  auto& graph = Graph("g");
  // The option has no next node, so the conversation stays where it is after the reply. The exact
  // transcript below shows that the same option is not picked a second time.
  Link(Node(graph, "ask", DSDialogueType::MultipleChoice, "Well?"), "Hm", nullptr);
  AddActor("mia", graph);
  AutoplayOptions options;
  options.stallSeconds = 60;
  const Result result = Run(options, &story);
  EXPECT_EQ(result.exit, kAutoplayStuck);
  EXPECT_EQ(result.out, "<- Mia: Well?\n-> Mia: Hm\n");
}

TEST_F(StuckStoryTest, AConversationThatLoopsWithoutAReplyStopsTheRun) {
  auto& graph = Graph("g");
  auto& again = Node(graph, "again", DSDialogueType::SingleChoice, "Again");
  // The node follows itself, so messages keep coming and the stall limit never applies; the count
  // of messages without a choice has to stop this run.
  Then(again, &again);
  AddActor("mia", graph);
  AutoplayOptions options;
  options.messagesWithoutChoice = 30;
  const Result result = Run(options, &story);
  EXPECT_EQ(result.exit, kAutoplayStuck);
  // Exactly the limit: thirty lines are printed, a thirty-first is not, and the error gives the
  // same number.
  EXPECT_EQ(SplitLines(result.out), Lines(30, "<- Mia: Again"));
  EXPECT_EQ(result.err,
            "autoplay: Mia's conversation delivered 30 messages without offering a reply; it loops and "
            "never ends (pocketline check names the loop)\n");
}

// The flag is set on a way this play-through did not take: another one could go on.
TEST_F(StuckStoryTest, TheEndNamesEveryConversationStillWaiting) {
  const Trigger& flag = AddTrigger("met_leo");
  auto& graph = Graph("g");
  auto& hello = Node(graph, "hello", DSDialogueType::SingleChoice, "Tell me when you met Leo");
  auto& wait = Node(graph, "wait", DSDialogueType::BranchChoice, "", &flag);
  auto& after = Node(graph, "after", DSDialogueType::SingleChoice, "Great");
  // This node sets the flag but no other node leads to it. Because something in the story could
  // set the flag, the wait counts as an end and the run exits with kAutoplayDone, unlike the wait
  // for a stream above.
  Then(Node(graph, "elsewhere", DSDialogueType::SingleChoice, "Met him", &flag), nullptr);
  Then(hello, &wait);
  Branch(wait, &after, nullptr);
  AddActor("mia", graph);
  const Result result = Run(AutoplayOptions(), &story);
  EXPECT_EQ(result.exit, kAutoplayDone);
  EXPECT_EQ(result.out, "<- Mia: Tell me when you met Leo\nCOMING SOON\n");
  // The place is given as graph/node, here "g/wait", followed by the flag's name, so the author
  // can find the waiting branch.
  EXPECT_EQ(result.err, "autoplay: Mia waits at g/wait until the flag \"met_leo\" is set\n");
}

// The command as the player runs it: the story folder loaded from disk, progress in an SQLite
// file in the --data folder, so a second run resumes.
TEST(AutoplayCommandTest, ResumesFromTheDataFolder) {
  const testing::TempFolder data;
  const LogCapture log;
  auto run = [&] {
    std::ostringstream out;
    // The command prints to std::cout, so its buffer is swapped for the duration of the call. It
    // has to be put back before `out` is destroyed, or std::cout would keep a dangling pointer.
    std::streambuf* const previous = std::cout.rdbuf(out.rdbuf());
    const int exit = RunAutoplayCommand({"--content", testing::FixturePath("tiny").string(), "--data",
                                         data.Path().string(), "--pick", "second"});
    std::cout.rdbuf(previous);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a lambda that returns a string.
    EXPECT_EQ(exit, kAutoplayDone);
    return out.str();
  };
  // The order matters: the first call fills the data folder, the second one finds that game and
  // must print only what resuming prints.
  EXPECT_EQ(run(), FileText(GoldenPath("tiny_second")));
  EXPECT_EQ(run(), FileText(GoldenPath("tiny_second_resumed")));
  EXPECT_TRUE(std::filesystem::exists(data / "preferences.sqlite3"));
}

// Without --data a run reads a story through on a fresh game in memory: it never touches the
// player's saves, so a second run starts from the beginning again.
TEST(AutoplayCommandTest, WithoutADataFolderPlaysAFreshGameAndWritesNothing) {
  const testing::TempFolder home;
  // Points the user's data folder at an empty one, so a save written to the default place would
  // show up in the check at the end.
  const testing::ScopedEnv xdg("XDG_DATA_HOME", home.Path().c_str());
  const LogCapture log;
  auto run = [&] {
    std::ostringstream out;
    std::streambuf* const previous = std::cout.rdbuf(out.rdbuf());
    const int exit = RunAutoplayCommand({"--content", testing::FixturePath("tiny").string(), "--pick", "second"});
    std::cout.rdbuf(previous);
    EXPECT_EQ(exit, kAutoplayDone);
    return out.str();
  };
  EXPECT_EQ(run(), FileText(GoldenPath("tiny_second")));
  // The same golden twice, not the resumed one: nothing was carried over from the first run.
  EXPECT_EQ(run(), FileText(GoldenPath("tiny_second")));
  EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST(AutoplayCommandTest, AStoryThatDoesNotLoadFails) {
  const LogCapture log;
  const testing::TempFolder data;
  std::ostringstream err;
  // Both failing calls write into this one buffer, so the checks search it for each message
  // instead of comparing the whole. It is restored before the first expectation.
  std::streambuf* const previous = std::cerr.rdbuf(err.rdbuf());
  const int exit = RunAutoplayCommand({"--content", "/nonexistent/story", "--data", data.Path().string()});
  // An option that needs a value but comes last is a usage mistake, with an exit code of its own,
  // apart from a story that fails to load.
  const int usage = RunAutoplayCommand({"--pick"});
  std::cerr.rdbuf(previous);
  EXPECT_EQ(exit, kAutoplayFailed);
  EXPECT_NE(err.str().find("does not load"), std::string::npos) << err.str();
  EXPECT_EQ(usage, kAutoplayUsage);
  EXPECT_NE(err.str().find("--pick needs a value"), std::string::npos) << err.str();
}

// A story whose JSON reads but that `check` rejects would leave a contact waiting forever:
// autoplay and screenshot refuse it with the checker's list, as play does.
TEST(AutoplayCommandTest, AStoryWithACheckErrorIsRefusedWithTheList) {
  testing::FixtureCopy story("tiny");
  // Leaves the graph without a start node, while the JSON itself stays readable.
  story.Edit("graphs/leo_main.json")["dialogues"][0]["start"] = false;
  story.Save();
  const std::string data = (story.Root() / "data").string();
  const LogCapture log;
  const std::vector<std::string> common = {"--content", story.Root().string(), "--data", data};
  std::vector<std::string> screenshot = common;
  screenshot.insert(screenshot.end(), {"--out", (story.Root() / "shot.png").string()});
  // Pairs each command with its arguments, so one loop holds both to the same refusal; screenshot
  // additionally gets an --out path.
  const std::pair<int (*)(const std::vector<std::string>&), std::vector<std::string>> runs[] = {
      {RunAutoplayCommand, common}, {RunScreenshotCommand, screenshot}};
  for (const auto& [run, args] : runs) {
    std::ostringstream err;
    std::streambuf* const previous = std::cerr.rdbuf(err.rdbuf());
    const int exit = run(args);
    std::cerr.rdbuf(previous);
    // Only a non-zero code is asked for; the message is what both commands must share.
    EXPECT_NE(exit, 0);
    EXPECT_NE(err.str().find("graphs/leo_main.json: /dialogues: the graph has no start node"),
              std::string::npos)
        << err.str();
  }
}

TEST(AutoplayOptionsTest, ParsesEveryOptionAndRejectsBadValues) {
  // Sets each option to something other than its default where it can, and "gERMAN" shows that
  // language names are matched without regard to case.
  const AutoplayParse good = ParseAutoplayOptions(
      {"--content", "story", "--data", "saves", "--pick", "random", "--seed", "42", "--language",
       "gERMAN", "--max-messages", "10", "--fast", "--show-restored", "--verbose"});
  ASSERT_TRUE(good.options) << good.error;
  EXPECT_EQ(good.options->content, "story");
  EXPECT_EQ(good.options->data, std::filesystem::path("saves"));
  EXPECT_EQ(good.options->pick, PickPolicy::Random);
  EXPECT_EQ(good.options->seed, 42u);
  EXPECT_EQ(good.options->language, Language::German);
  EXPECT_EQ(good.options->maxMessages, 10);
  EXPECT_TRUE(good.options->fast && good.options->showRestored && good.options->verbose);

  // No arguments at all is a valid command line: the demo story, the first reply each time, and no
  // data folder.
  const AutoplayParse defaults = ParseAutoplayOptions({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->content.filename(), "demo");
  EXPECT_FALSE(defaults.options->data);
  EXPECT_EQ(defaults.options->pick, PickPolicy::First);

  // Covers an unknown policy, a negative seed, an unknown language, a limit of zero, a limit that
  // is no number, a missing value and an unknown option. Each must give no options and a non-empty
  // error.
  for (const Lines& bad : {Lines{"--pick", "best"}, Lines{"--seed", "-1"}, Lines{"--language", "Klingon"},
                           Lines{"--max-messages", "0"}, Lines{"--max-messages", "x"}, Lines{"--content"},
                           Lines{"--unknown"}}) {
    const AutoplayParse parse = ParseAutoplayOptions(bad);
    EXPECT_FALSE(parse.options) << bad[0];
    EXPECT_FALSE(parse.error.empty()) << bad[0];
  }
  EXPECT_TRUE(ParseAutoplayOptions({"--help"}).help);
  // The help comes from the same table as the parsing, so it names every option.
  const std::string help = AutoplayUsage();
  for (const char* option : {"--content DIR", "--data DIR", "--pick POLICY", "--seed N", "--language NAME",
                             "--max-messages N", "--fast", "--show-restored", "--verbose"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace pl
