// Stopping a play-through at any message and resuming it ends exactly where an uninterrupted
// play-through ends: every effect applied once, every chat the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "app/autoplay_command.h"
#include "content/story.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

// Each contact's messages in order, rebuilt ones read as delivered ones.
using Chats = std::map<std::string, std::vector<std::string>>;

Chats ChatsOf(const std::string& transcript) {
  Chats chats;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    // Live stream lines belong to no conversation; the record's LiveEnded list is compared.
    if (line == "COMING SOON" || line.starts_with("~")) continue;
    if (line.starts_with("<=")) line.replace(0, 2, "<-");
    if (line.starts_with("=>")) line.replace(0, 2, "->");
    chats[line.substr(3, line.find(':') - 3)].push_back(line);
  }
  return chats;
}

// The lines a run printed as new, without the ones it rebuilt from the record.
std::string NewLines(const std::string& transcript) {
  std::istringstream in(transcript);
  std::string lines;
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("<=") && !line.starts_with("=>")) lines += line + '\n';
  return lines;
}

std::vector<std::optional<std::string>> Sorted(const std::optional<StringList>& list) {
  std::vector<std::optional<std::string>> items;
  if (list) items = list->Items();
  std::sort(items.begin(), items.end());
  return items;
}

struct Played {
  std::string transcript;
  GameStateData record;
};

Played Play(Story& story, PreferencesStore& store, PickPolicy pick,
         std::optional<std::int64_t> maxMessages = std::nullopt) {
  AutoplayOptions options;
  options.pick = pick;
  options.maxMessages = maxMessages;
  options.showRestored = true;
  FixedClockSystem system;
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplay(story, store, system, options, out, err), kAutoplayDone) << err.str();
  GameStateParseResult saved = ParseGameStateData(SaveLoadService::SlotText(store, 0).value_or(""));
  EXPECT_TRUE(saved.data) << saved.error;
  return {out.str(), saved.data ? std::move(*saved.data) : GameStateData()};
}

// The fixture's story has every effect: photos, a pair, relationship changes, a time skip by
// a span and one to a time of day, a chapter, a flag another contact waits for, a video, a
// live stream a branch waits for, a contact card and a jump into another graph.
TEST(ResumeInvariant, StoppedAndResumedAtEveryMessageItEndsAsAnUninterruptedRun) {
  const LogCapture log;
  const std::unique_ptr<Story> story = testing::LoadFixtureStory("effects");
  for (const PickPolicy pick : {PickPolicy::First, PickPolicy::Second}) {
    MemoryPreferencesStore whole;
    const Played once = Play(*story, whole, pick);
    const Chats chats = ChatsOf(once.transcript);
    std::size_t messages = 0;
    for (const auto& [name, lines] : chats) messages += lines.size();
    ASSERT_GT(messages, 20u);

    for (std::size_t stop = 1; stop < messages; ++stop) {
      SCOPED_TRACE("pick " + std::to_string(static_cast<int>(pick)) + ", stopped after message " +
                   std::to_string(stop));
      MemoryPreferencesStore store;
      const Played first = Play(*story, store, pick, static_cast<std::int64_t>(stop));
      const Played resumed = Play(*story, store, pick);
      EXPECT_EQ(ChatsOf(resumed.transcript), chats) << resumed.transcript;
      EXPECT_EQ(ChatsOf(first.transcript + NewLines(resumed.transcript)), chats)
          << "each line is new once over the two runs:\n" << first.transcript << "--\n" << resumed.transcript;
      const GameStateData& a = once.record;
      const GameStateData& b = resumed.record;
      EXPECT_EQ(b.Relationships, a.Relationships);
      EXPECT_EQ(std::pair(b.GameHours, b.GameMinutes), std::pair(a.GameHours, a.GameMinutes));
      EXPECT_EQ(b.Wallpaper, a.Wallpaper);
      EXPECT_EQ(b.Contacts, a.Contacts);
      // Delivered messages are counted in the record, so not even the lists that may hold
      // an Id twice get a second entry from a resume.
      EXPECT_EQ(b.Gallery, a.Gallery);
      EXPECT_EQ(b.Chapters, a.Chapters);
      EXPECT_EQ(b.Triggers, a.Triggers);
      EXPECT_EQ(b.LiveEnded, a.LiveEnded);
      // The contacts' pacing restarts together after a resume, so the order in which two
      // contacts' nodes first ran may differ; which nodes ran may not.
      EXPECT_EQ(Sorted(b.NodeHistory), Sorted(a.NodeHistory));
      EXPECT_EQ(b.SecondChoicesHistory, a.SecondChoicesHistory);
    }
  }
}

}  // namespace
}  // namespace pl
