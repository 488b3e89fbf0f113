// `pocketline autoplay`: the options, the player that answers and closes the chapter window,
// the transcript, and the loop that ticks a virtual clock until the story is over.
#include "app/autoplay_command.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "app/command_options.h"
#include "app/command_support.h"
#include "app/conversation_watch.h"
#include "app/game_session.h"
#include "app/live_watch.h"
#include "conversation/chat.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// The option table over `options`: parsing and --help both come from it.
CommandTable AutoplayTable(AutoplayOptions& options) {
  return {"pocketline autoplay [OPTIONS]",
          "Plays a story headless on a virtual clock, answering for the player, and prints one\n"
          "line per delivered message.",
          {
              ContentOption(options.content),
              {"--data", "DIR",
               "keep progress and settings there, and resume from them on the next run\n"
               "(default: a fresh game in memory; nothing is written to disk)",
               ValueInto(options.data)},
              PickOption(options.pick),
              SeedOption(options.seed),
              LanguageOption(options.language),
              {"--max-messages", "N", "stop after N delivered messages, answers included",
               CountInto(options.maxMessages)},
              FastOption(options.fast),
              {"--show-restored", "", "print the rebuilt messages of resumed conversations first",
               FlagInto(options.showRestored)},
              VerboseOption(options.verbose, kHeadlessVerboseHelp),
          }};
}

// ----- transcript lines -----

std::string KindOf(const ContentAsset& attachment) {
  switch (attachment.Kind()) {
    case AssetKind::Photo: return "photo";
    case AssetKind::PhotoGroup: return "photos";
    case AssetKind::PlayerPhoto: return "player-photo";
    case AssetKind::VideoFrames: {
      const AppLibrary* library = AppLibrary::Instance;
      const bool isLive = library && library->IsLiveStream(*AssetAs<VideoFrames>(&attachment));
      return isLive ? "live" : "video";
    }
    case AssetKind::Actor: return "contact";
    case AssetKind::TimeSkip: return "time-skip";
    case AssetKind::Chapter: return "chapter";
    case AssetKind::Trigger: return "flag";
    case AssetKind::DialogueGraph: return "graph";
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::EmojiLibrary: break;
  }
  return std::string(attachment.KindName());
}

// ----- the run -----

// What one run shares across restarts of the session.
struct RunState {
  const AutoplayOptions& options;
  const Story& story;
  std::ostream& out;
  ChoicePicker picker;
  std::int64_t delivered = 0;
  Micros lastProgress = 0;
  bool limitReached = false;
  bool stopNow = false;  // the frame after the limit was reached has run
  bool comingSoon = false;
  // Contact messages since the player last answered, by contact.
  std::map<std::string, std::int64_t> sinceAnswer;
  std::optional<std::string> endless;  // the contact whose conversation loops
  // A conversation that runs node after node without delivering anything: its contact and
  // the node it is about to run again.
  std::optional<std::string> silentLoop;
  // The waits no play-through releases, found when the game counts the story over.
  std::vector<std::string> waitsForGood;
  AutoplayObserver* observer = nullptr;
  const VideoFrames* givenUp = nullptr;  // a live stream that did not end after an hour
};

// Plays for the player in one session: watches every conversation the driver starts,
// prints what it delivers, answers each offer once in the frame it becomes answerable, and
// closes the chapter announcement one frame after it opened. It is the phone the driver
// asks: no chat window, an announcement that is "open" until it closes it, and a pause
// counter that watching a live stream raises.
class AutoPlayer : public Component, public DriverQueries {
 public:
  AutoPlayer(FrameLoop& loop, GameSession& session, RunState& run)
      : Component(loop),
        session_(session),
        run_(run),
        watch_(session.driver, {[this](Chat& chat) { Started(chat); },
                                [this](const Chat& chat, const Message& message) { Delivered(chat, message); },
                                [this](const Chat& chat, const DSDialogueChoiceData& choice) {
                                  if (run_.observer) run_.observer->Answered(chat, choice);
                                }}),
        lives_(loop, session.services.settings, pauseCount_, run.picker,
               {[this](const VideoFrames& live, const std::string& text) { LiveLine(live, " ", text); },
                [this](const VideoFrames& live, const VideoChoice& option) {
                  LiveLine(live, "> ", LivePlayer::OptionLabel(option, session_.services.settings.Locale()));
                  if (run_.observer) run_.observer->PickedLiveOption(option);
                },
                [this](const VideoFrames& live) { LiveLine(live, " ", "[end]"); }}) {
    session.driver.SetPhone(this);
    chapterStarted_ = session.state.OnChapterStarted.Connect(
        [this](const Chapter&) { chapterOpenedAt_ = Loop().FrameCount(); });
    storyOver_ = session.driver.OnStoryOver.Connect([this] {
      if (run_.limitReached || run_.comingSoon) return;
      run_.comingSoon = true;
      // The phone shows its coming-soon window, but a conversation still waits for what
      // nothing in the story does: the story is not finished, it is stuck.
      const ConditionsMet met(run_.story);
      for (const auto& wait : ConversationWatch::StillWaiting(&met))
        if (wait.forGood) run_.waitsForGood.push_back(wait.line);
      if (run_.waitsForGood.empty()) run_.out << "COMING SOON\n";
    });
  }
  ~AutoPlayer() override { session_.driver.SetPhone(nullptr); }

  bool IsNewChapterOpen() const override { return chapterOpenedAt_.has_value(); }
  int PauseCount() const override { return pauseCount_; }
  bool IsChatWindowShown() const override { return false; }

  void LateUpdate() override {
    if (run_.limitReached || run_.comingSoon) return;
    if (chapterOpenedAt_ && *chapterOpenedAt_ < Loop().FrameCount()) chapterOpenedAt_.reset();
    watch_.AnswerReady(run_.picker, [this] { return run_.limitReached; });
    run_.givenUp = lives_.GivenUp();
    CountSilentSteps();
  }
  // Nothing to answer or to close, no conversation about to run a node, nothing new from the
  // live streams.
  bool Idle() const override {
    if (run_.limitReached || run_.comingSoon) return true;
    if (chapterOpenedAt_ || watch_.HasAnswerReady() || run_.givenUp != lives_.GivenUp()) return false;
    const GameState* state = GameState::Instance;
    if (!state || !state->currentState) return true;
    return std::none_of(state->currentState->Chats.begin(), state->currentState->Chats.end(),
                        [](const auto& chat) { return RunsWithoutMessage(*chat); });
  }

 private:
  void Started(const Chat& chat) {
    if (run_.options.showRestored)
      for (const Message& message : chat.Messages) run_.out << TranscriptLine(chat, message, true) << '\n';
    // A resumed game shows the invitations it had received; one not watched to its end is
    // watched now, as a player would tap its bubble again.
    for (const Message& message : chat.Messages) WatchLive(message);
  }

  void Delivered(const Chat& chat, const Message& message) {
    if (run_.limitReached) return;
    run_.out << TranscriptLine(chat, message, false) << '\n';
    ++run_.delivered;
    run_.lastProgress = Loop().TimeMicros();
    silentSteps_[chat.Actor.assetName] = 0;
    WatchLive(message);
    std::int64_t& sinceAnswer = run_.sinceAnswer[chat.Actor.assetName];
    sinceAnswer = message.isChoice ? 0 : sinceAnswer + 1;
    if (sinceAnswer >= run_.options.messagesWithoutChoice) run_.endless = chat.Actor.Name;
    if (run_.endless || (run_.options.maxMessages && run_.delivered >= *run_.options.maxMessages)) {
      run_.limitReached = true;
      // Holds every delivery still due in this frame, so exactly the limit is printed.
      pauseCount_ = 1;
    }
  }

  // A conversation about to run another node with nothing queued has delivered nothing since
  // its last message; a loop of Relationship nodes (or branches) does that every frame for
  // ever, while the game counts its story over.
  static bool RunsWithoutMessage(const Chat& chat) {
    return chat.NextNodeToRun && !chat.IsActorPrepareMessage();
  }
  void CountSilentSteps() {
    const GameState* state = GameState::Instance;
    if (!state || !state->currentState) return;
    for (const auto& chat : state->currentState->Chats) {
      if (!RunsWithoutMessage(*chat)) continue;
      if (++silentSteps_[chat->Actor.assetName] < kSilentStepsAllowed) continue;
      run_.silentLoop = chat->Actor.Name + "'s conversation ran " + std::to_string(kSilentStepsAllowed) +
                        " nodes without delivering a message and is about to run " +
                        chat->CurrentDialogueGraph() + "/" + chat->NextNodeToRun->DialogueName +
                        " again; it loops and never ends (pocketline check names the loop)";
      run_.limitReached = true;
      return;
    }
  }

  // A live stream not yet watched to its end is watched as it arrives, as a player would.
  void WatchLive(const Message& message) {
    if (const VideoFrames* live = UnendedLive(message)) lives_.Watch(*live);
  }

  // "~ ASSET: TEXT" for a subtitle and the end, "~> ASSET: TEXT" for an option picked.
  void LiveLine(const VideoFrames& live, const char* mark, std::string text) {
    if (run_.limitReached) return;
    std::replace(text.begin(), text.end(), '\n', ' ');
    run_.lastProgress = Loop().TimeMicros();
    run_.out << '~' << mark << live.assetName << ": " << text << '\n';
  }

  GameSession& session_;
  RunState& run_;
  // Far more nodes in a row than any story runs without a message between them (a few
  // Relationship and BranchChoice nodes), and far fewer than the frames of the game's four
  // seconds before it counts the story over.
  static constexpr int kSilentStepsAllowed = 100;
  std::map<std::string, int> silentSteps_;  // by contact, since its last delivered message
  std::optional<std::int64_t> chapterOpenedAt_;  // the frame the announcement opened
  int pauseCount_ = 0;
  ConversationWatch watch_;
  LiveWatch lives_;
  Connection chapterStarted_;
  Connection storyOver_;
};

}  // namespace

std::string TranscriptLine(const Chat& chat, const Message& message, bool restored) {
  std::string line = message.isChoice ? (restored ? "=> " : "-> ") : (restored ? "<= " : "<- ");
  line.append(chat.Actor.Name).append(": ");
  const ContentAsset* attachment = message.attachment;
  auto appendAttachment = [&] {
    line.append("[").append(KindOf(*attachment)).append(" ").append(attachment->assetName).append("]");
  };
  if (message.isChoice) {
    line.append(message.messageText);
    if (attachment) {
      line.append(" ");
      appendAttachment();
    }
  } else if (attachment) {
    appendAttachment();
  } else {
    line.append(message.messageText);
  }
  return line;
}

std::string AutoplayUsage() {
  AutoplayOptions options;
  return CommandHelp(AutoplayTable(options));
}

AutoplayParse ParseAutoplayOptions(const std::vector<std::string>& args) {
  AutoplayOptions defaults;
  defaults.content = DefaultStoryFolder();
  return ParseOptions(args, std::move(defaults), AutoplayTable);
}

int RunAutoplay(Story& story, PreferencesStore& store, System& system,
                const AutoplayOptions& options, std::ostream& out, std::ostream& err,
                AutoplayObserver* observer) {
  FrameLoop loop;
  RunState run{options, story, out, ChoicePicker(options.pick, options.seed)};
  run.observer = observer;
  auto session = std::make_unique<GameSession>(loop, story, store, system);
  // As the settings window would: stored, so that later runs keep them.
  if (options.language) GameSettings::SetLocale(*options.language);
  if (options.fast) GameSettings::SetFastMode(true);
  auto player = std::make_unique<AutoPlayer>(loop, *session, run);

  const Micros stall = ToMicros(options.stallSeconds);
  const auto reportWaits = [&] {
    const ConditionsMet met(story);
    for (const auto& wait : ConversationWatch::StillWaiting(&met)) err << "autoplay: " << wait.line << '\n';
    if (observer) observer->Finished(session->state);
  };
  for (;;) {
    loop.Tick(kHeadlessFrameStep);
    if (const std::optional<std::string>& failure = loop.Failure()) {
      out.flush();
      err << "autoplay: " << GameStoppedMessage(*failure, store) << '\n';
      return kAutoplayStopped;
    }
    // Playing on would print a transcript whose progress is nowhere.
    if (const std::string& error = store.LastError(); !error.empty()) {
      out.flush();
      err << "autoplay: progress could not be saved, so the run stops: " << error << '\n';
      return kAutoplayNotSaved;
    }
    if (run.endless) {
      out.flush();
      err << "autoplay: " << *run.endless << "'s conversation delivered "
          << options.messagesWithoutChoice
          << " messages without offering a reply; it loops and never ends (pocketline check "
             "names the loop)\n";
      if (observer) observer->Finished(session->state);
      return kAutoplayStuck;
    }
    if (run.silentLoop) {
      out.flush();
      err << "autoplay: " << *run.silentLoop << '\n';
      if (observer) observer->Finished(session->state);
      return kAutoplayStuck;
    }
    if (!run.waitsForGood.empty()) {
      out.flush();
      err << "autoplay: the story stops with a conversation waiting for good, so it is stuck, not over\n";
      reportWaits();
      return kAutoplayStuck;
    }
    // A limit reached by an answer stops one frame later, once the node the answer leads to
    // has run and been saved as in play, so that the next run resumes past the answer.
    if (run.comingSoon || (run.limitReached && run.stopNow)) break;
    if (run.limitReached) run.stopNow = true;
    if (session->RestartRequested()) {
      player.reset();
      session.reset();
      system.restartRequested = false;
      session = std::make_unique<GameSession>(loop, story, store, system);
      player = std::make_unique<AutoPlayer>(loop, *session, run);
    }
    if (run.givenUp) {
      out.flush();
      err << "autoplay: the live stream " << run.givenUp->assetName << " did not end after "
          << LiveWatch::kGiveUpSeconds / 60.0 << " minutes of watching; its options may all lead back\n";
      return kAutoplayStuck;
    }
    if (loop.TimeMicros() - run.lastProgress > stall) {
      out.flush();
      err << "autoplay: nothing was delivered for " << options.stallSeconds / 60.0
          << " minutes of play and the story is not over; it is stuck\n";
      reportWaits();
      return kAutoplayStuck;
    }
    // Frames in which nothing would happen are passed over at once (a typing pause is ~180
    // of them), up to the one the stall check above stops at.
    if (!run.limitReached) loop.SkipIdleFrames(kHeadlessFrameStep, run.lastProgress + stall + 1);
  }
  out.flush();
  reportWaits();
  return kAutoplayDone;
}

int RunAutoplayCommand(const std::vector<std::string>& args) {
  const AutoplayParse parse = ParseAutoplayOptions(args);
  AutoplayOptions listed;  // what the help's table reads into
  if (const std::optional<int> exit = AnswerHelpOrUsageError("autoplay", AutoplayTable(listed), parse.help,
                                                             parse.error, std::cout, std::cerr))
    return *exit;
  const AutoplayOptions& options = *parse.options;
  Log::SetStderrLevel(options.verbose ? LogLevel::Info : LogLevel::Error);

  auto fail = [](const std::string& why) {
    std::cerr << "pocketline autoplay: " << why << '\n';
    return kAutoplayFailed;
  };
  std::string error;
  const std::unique_ptr<Story> story = LoadStoryFolder(options.content, std::cerr, error);
  if (!story) return fail(error);
  const std::unique_ptr<PreferencesStore> store = OpenRunPreferences(options.data, options.content, error);
  if (!store) return fail(error);
  System system;
  return RunAutoplay(*story, *store, system, options, std::cout, std::cerr);
}

}  // namespace pl
