// `pocketline autoplay`: plays a story headless on a virtual clock, answering for the player,
// and prints one line per delivered message.
//
// Transcript lines (standard output, in delivery order, nothing else):
//   <- NAME: TEXT              the contact's text
//   <- NAME: [KIND ASSET]      the contact's attachment; KIND is photo, photos, player-photo,
//                              video, live, contact, time-skip, chapter, flag or graph
//   -> NAME: TEXT              the player's answer (then " [player-photo ASSET]" with a photo)
//   <= / =>                    the same for rebuilt messages, with --show-restored
//   ~ ASSET: TEXT / ~> ASSET: TEXT / ~ ASSET: [end]   a live stream's subtitle, option, end
//   COMING SOON                the story is over; the run ends
//
// At the end, standard error names every conversation still waiting and what it waits for
// (ConversationWatch::StillWaiting). A story the game counts over while a conversation waits
// for something nothing in the story does is stuck, not over: no COMING SOON, exit 3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/choice_picker.h"
#include "app/command_options.h"
#include "content/language.h"

namespace pl {

class Chat;
class Message;
class GameState;
class PreferencesStore;
class System;
struct DSDialogueChoiceData;
struct Story;
struct VideoChoice;

struct AutoplayOptions {
  std::filesystem::path content;
  std::optional<std::filesystem::path> data;  // none: a fresh game kept in memory
  PickPolicy pick = PickPolicy::First;
  std::uint32_t seed = 0;
  std::optional<Language> language;
  std::optional<std::int64_t> maxMessages;
  bool fast = false;
  bool showRestored = false;
  bool verbose = false;
  // Virtual seconds without a delivered message after which the story counts as stuck.
  double stallSeconds = 3600.0;
  // Messages one conversation may deliver without the player answering before it counts as
  // a loop that never ends.
  std::int64_t messagesWithoutChoice = 10000;
};

using AutoplayParse = OptionsParse<AutoplayOptions>;
AutoplayParse ParseAutoplayOptions(const std::vector<std::string>& args);
std::string AutoplayUsage();

// Exit codes of a run.
enum AutoplayExit : int {
  kAutoplayDone = 0,       // COMING SOON, or --max-messages reached
  kAutoplayFailed = 1,     // the story or the data folder could not be opened
  kAutoplayUsage = 2,
  kAutoplayStuck = 3,      // nothing delivered for stallSeconds, a conversation loops (with or
                           // without messages), a wait nothing releases, a stream never ends
  kAutoplayNotSaved = 4,   // a save failed (a full disk, say): what followed would be lost
  kAutoplayStopped = 5,    // a routine of the game failed, and the game stopped
};

// What a tool that plays many runs learns of one (coverage).
class AutoplayObserver {
 public:
  virtual ~AutoplayObserver() = default;
  // Each reply the player picks.
  virtual void Answered(const Chat& chat, const DSDialogueChoiceData& choice) = 0;
  // Each option the player picks in a live stream.
  virtual void PickedLiveOption(const VideoChoice& option) = 0;
  // Once, when the run ends for any reason, while its progress is still there.
  virtual void Finished(const GameState& state) = 0;
};

// The transcript line of one delivered message (`restored`: rebuilt on a resume).
std::string TranscriptLine(const Chat& chat, const Message& message, bool restored);

// Plays `story` on `store` until the story is over, the message limit is reached or it is
// stuck. Nothing is read from or written to files here; the clock is virtual.
int RunAutoplay(Story& story, PreferencesStore& store, System& system,
                const AutoplayOptions& options, std::ostream& out, std::ostream& err,
                AutoplayObserver* observer = nullptr);

// args: the words after `autoplay`.
int RunAutoplayCommand(const std::vector<std::string>& args);

}  // namespace pl
