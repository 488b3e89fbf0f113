// `pocketline screenshot`: options, the headless player and the off-screen frame.
#include "app/screenshot_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "app/command_options.h"
#include "app/command_support.h"
#include "app/conversation_watch.h"
#include "app/live_watch.h"
#include "app/open_view.h"
#include "app/phone_scene.h"
#include "conversation/chat.h"
#include "phone/accessibility_settings.h"
#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_text_engine.h"
#include "progress/game_settings.h"

namespace pl {
namespace {

// The option table over `options`: parsing and --help both come from it.
CommandTable ScreenshotTable(ScreenshotOptions& options) {
  return {"pocketline screenshot --out FILE.png [OPTIONS]",
          "Plays a story headless on a virtual clock, answering for the player, then opens a view\n"
          "and writes one frame of the phone (540 x 960) as PNG. Needs no display.",
          {
              {"--out", "FILE.png", "where to write the picture", ValueInto(options.out)},
              ContentOption(options.content),
              {"--data", "DIR",
               "play on from the progress kept there (default: a fresh game in\n"
               "memory; nothing is written to disk)",
               ValueInto(options.data)},
              LanguageOption(options.language),
              {"--after", "SECONDS", "virtual seconds of play before the view opens (default 30)",
               SecondsInto(options.after)},
              {"--hold", "SECONDS",
               "virtual seconds between opening the view and drawing it\n"
               "(default 0.5)",
               SecondsInto(options.hold)},
              OpenViewOption(options.open,
               "the view to draw (default: home, the home screen):\n"
               "contacts; chat:ASSET, the chat of the contact with that asset\n"
               "name; gallery; photo:ASSET, the photo viewer on that photo;\n"
               "chapters; stats; storage; settings; chapter:ASSET, the\n"
               "announcement of that chapter; video:ASSET or live:ASSET,\n"
               "that player, opened whether or not the story has sent it (a\n"
               "live stream is tapped through as autoplay does, up to the\n"
               "first options, which stay shown). Several, separated by\n"
               "commas, open one over the other (chat:rosa,chapter:ch2)"),
              PickOption(options.pick),
              SeedOption(options.seed),
              {"--until-replies", "",
               "with --open chat:ASSET, play on until that chat offers replies\n"
               "(at most two minutes more), so they show in the picture; fails\n"
               "when the chat offers none by then",
               FlagInto(options.untilReplies)},
              FastOption(options.fast),
              {"--text-size", "PERCENT", "the text size setting: 100, 125, 150 or 200",
               [&options](const std::string& value) -> std::optional<std::string> {
                 // The text must match exactly, so "0125" and "125%" are refused. The sizes are
                 // also spelled out in the help and the error below, which have to follow
                 // kTextSizes.
                 for (const int percent : PlayerSettings::kTextSizes)
                   if (value == std::to_string(percent)) {
                     options.textSize = percent;
                     return std::nullopt;
                   }
                 return "takes 100, 125, 150 or 200, not \"" + value + "\"";
               }},
              {"--high-contrast", "", "with the high contrast setting on", FlagInto(options.highContrast)},
              VerboseOption(options.verbose, kHeadlessVerboseHelp),
          }};
}

// Answers every offer once in the frame it becomes answerable, declares live streams
// watched as they arrive and closes the chapter announcement, as autoplay does; once the
// view is open it stops answering, so the picture shows the replies on offer.
class HeadlessPlayer : public Component {
 public:
  // The watch reports each delivered message to Delivered through the captured `this`, and that
  // passes live streams on to lives_.
  HeadlessPlayer(FrameLoop& loop, PhoneScene& scene, ChoicePicker& picker)
      : Component(loop),
        scene_(scene),
        picker_(picker),
        watch_(scene.Session().driver, {nullptr, [this](const Chat&, const Message& message) { Delivered(message); }}),
        lives_(loop, scene.Session().services.settings, scene.PauseCounter(), picker, {}) {}

  // Cleared by RunScreenshotCommand once a view other than home is open.
  bool answering = true;
  // Cleared when the view to draw includes a chapter announcement, which would otherwise be closed
  // again in the next frame.
  bool closingChapters = true;

  // The live player is tapped through even when `answering` is off, but only until it offers
  // choices, so those stay on screen for the picture.
  void LateUpdate() override {
    ModalWindow& chapter = *scene_.ChapterWindow().ModalWindow;
    if (closingChapters && chapter.IsOpen()) chapter.Close();
    if (answering) watch_.AnswerReady(picker_);
    LivePlayer& live = scene_.Live();
    if (live.IsVisible() && !live.OfferedChoices()) TapThrough(live, picker_);
  }

 private:
  void Delivered(const Message& message) {
    if (const VideoFrames* live = UnendedLive(message)) lives_.Watch(*live);
  }

  PhoneScene& scene_;
  ChoicePicker& picker_;
  ConversationWatch watch_;
  LiveWatch lives_;
};

// Members are destroyed from the last up: the player goes before the scene it refers to, and both
// before the loop they were built on.
struct Run {
  FrameLoop loop;
  std::unique_ptr<PhoneScene> scene;
  std::unique_ptr<HeadlessPlayer> player;
};

}  // namespace

// Checks what a single option cannot know about the others. Any error also drops the options, so a
// caller never gets both.
ScreenshotParse ParseScreenshotOptions(const std::vector<std::string>& args) {
  ScreenshotOptions defaults;
  defaults.content = DefaultStoryFolder();
  ScreenshotParse parse = ParseOptions(args, std::move(defaults), ScreenshotTable);
  if (!parse.options) return parse;
  // The chat has to come first in --open: "chat:rosa,chapter:ch2" passes with --until-replies,
  // "gallery,chat:rosa" does not.
  if (parse.options->out.empty()) parse.error = "--out FILE.png is required";
  else if (parse.options->untilReplies && !parse.options->open.starts_with("chat:"))
    parse.error = "--until-replies needs --open chat:ASSET";
  if (!parse.error.empty()) parse.options.reset();
  return parse;
}

// Sets up story, store and devices, plays `after` seconds, opens the view, perhaps waits for
// replies, plays `hold` seconds and draws. Each failure returns 1 before the picture is saved.
int RunScreenshotCommand(const std::vector<std::string>& args) {
  const ScreenshotParse parse = ParseScreenshotOptions(args);
  ScreenshotOptions listed;  // what the help's table reads into
  if (const std::optional<int> exit = AnswerHelpOrUsageError("screenshot", ScreenshotTable(listed), parse.help,
                                                             parse.error, std::cout, std::cerr))
    return *exit;
  const ScreenshotOptions& options = *parse.options;
  Log::SetStderrLevel(options.verbose ? LogLevel::Info : LogLevel::Error);
  auto fail = [](const std::string& why) {
    std::cerr << "pocketline screenshot: " << why << '\n';
    return 1;
  };

  std::string error;
  const std::unique_ptr<Story> loaded = LoadStoryFolder(options.content, std::cerr, error);
  if (!loaded) return fail(error);
  Story& story = *loaded;

  const std::unique_ptr<PreferencesStore> store = OpenRunPreferences(options.data, options.content, error);
  if (!store) return fail(error);

  // Declared before the text engine and the renderer, so it is destroyed after both.
  SdlRuntime runtime;
  if (!runtime.Ok()) return fail(runtime.Error());
  const FontFiles fonts = GameFonts();
  std::unique_ptr<SdlTextEngine> text = SdlTextEngine::Open(fonts);
  if (!text) return fail("the fonts " + fonts.regular + " and " + fonts.bold + " cannot be opened");
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(*text);
  if (!renderer) return fail("no off-screen renderer");
  renderer->SetImageRoot(story.root);
  SilentAudio audio;
  const PhoneDevices devices{text.get(), renderer.get(), &audio};

  System system;
  ChoicePicker picker(options.pick, options.seed);
  // Declared after the story, store, devices, system and picker, so the scene and player built on
  // them are gone first.
  Run run;
  // Also used for a restart: the old player goes before its scene, and the old scene before the
  // new one is made. The loop is kept, so play's `end` still refers to the same clock.
  auto build = [&] {
    run.player.reset();
    run.scene.reset();
    run.scene = std::make_unique<PhoneScene>(run.loop, story, *store, system, devices);
    run.player = std::make_unique<HeadlessPlayer>(run.loop, *run.scene, picker);
  };
  build();
  // As the settings window would: stored, so that a later run with the same data keeps them.
  if (options.language) run.scene->SetLanguage(*options.language);
  if (options.fast) GameSettings::SetFastMode(true);
  if (options.textSize) GameSettings::SetTextSize(*options.textSize);
  if (options.highContrast) GameSettings::SetHighContrast(true);
  // The scene was built before these settings were stored, so its screen is given them here.
  if (options.textSize || options.highContrast)
    ApplyAccessibilitySettings(run.scene->GetScreen(), run.scene->Session().services.settings);

  // A failed routine stops the loop, and its clock with it.
  auto play = [&](double seconds) {
    // The end is fixed before the first tick. With 0 seconds the loop body never runs, so `--hold
    // 0` draws the view without another tick.
    const Micros end = run.loop.TimeMicros() + ToMicros(seconds);
    while (run.loop.TimeMicros() < end && !run.loop.Failure()) {
      run.loop.Tick(kHeadlessFrameStep);
      // The rebuild waits until Tick has returned, because it destroys the scene that the tick was
      // running. The flag is cleared first, so a request made during the rebuild is kept for the
      // next round.
      if (system.restartRequested) {
        system.restartRequested = false;
        build();
      }
    }
  };
  // Call only when Failure() holds something, as it is dereferenced.
  const auto stopped = [&] { return fail(GameStoppedMessage(*run.loop.Failure(), *store) + "; no picture was written"); };
  play(options.after);
  if (run.loop.Failure()) return stopped();

  if (const std::string error = OpenView(*run.scene, story, options.open); !error.empty())
    return fail(error);
  run.player->answering = options.open.empty() || options.open == "home";
  // The colon matters: "chat:rosa,chapter:ch2" turns closing off, while "chapters", the list,
  // leaves it on.
  run.player->closingChapters = options.open.find("chapter:") == std::string::npos;
  if (options.untilReplies) {
    const Micros end = run.loop.TimeMicros() + ToMicros(ScreenshotOptions::kMaxReplyWait);
    while (run.loop.TimeMicros() < end && !run.loop.Failure()) {
      // Looked up anew each round, since play may rebuild the scene and leave an earlier pointer
      // dangling. Checking before playing means a chat that already offers replies costs no extra
      // time.
      const Chat* chat = run.scene->ChatView().OpenedChat();
      if (chat && chat->CanAnswer()) break;
      play(kHeadlessFrameStep);
    }
    if (run.loop.Failure()) return stopped();
    // Asked once more because the time may run out on the very tick that brings the replies.
    const Chat* chat = run.scene->ChatView().OpenedChat();
    // The message cuts the asset name out of `open`: in "chat:rosa,chapter:ch2" the comma is at 9,
    // so 4 characters from position 5 give "rosa". Without a comma the length is huge and substr
    // takes the rest.
    if (!chat || !chat->CanAnswer())
      return fail("the chat " + options.open.substr(5, options.open.find(',') - 5) + " offered no replies within " +
                  std::to_string(static_cast<int>(ScreenshotOptions::kMaxReplyWait)) +
                  " seconds (it may wait on another conversation); no picture was written");
  }
  // With answering off, replies on offer stay unanswered through these last ticks and show in the
  // picture.
  play(options.hold);
  if (run.loop.Failure()) return stopped();

  run.scene->GetScreen().Draw(*renderer);
  if (!renderer->SavePng(options.out)) return fail("cannot write " + options.out.string());
  return 0;
}

}  // namespace pl
