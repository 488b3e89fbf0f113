// `pocketline play`: options, the window and the scene, built anew at every restart.
#include "app/play_command.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_options.h"
#include "app/command_support.h"
#include "app/open_view.h"
#include "app/phone_scene.h"
#include "app/reload_keeper.h"
#include "app/story_watch.h"
#include "content/language.h"
#include "platform/core/host.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/sdl/platform_speech.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_haptics.h"
#include "progress/game_settings.h"

namespace pl {
namespace {

struct PlayOptions {
  std::filesystem::path content = DefaultStoryFolder();
  std::optional<std::filesystem::path> data;
  std::optional<Language> language;
  bool fast = false;
  std::optional<std::filesystem::path> snapshot;
  double snapshotAfter = 10;
  bool verbose = false;
  std::string open;  // the view opened at start (screenshot's --open values)
  bool watch = false;
};

// The banner of --watch over the phone: the errors of the edit that did not load.
class WatchBanner {
 public:
  explicit WatchBanner(Screen& screen) : screen_(screen) {}

  void Show(const std::vector<std::string>& errors) {
    if (panel_) panel_->Destroy();
    panel_ = nullptr;
    if (errors.empty()) return;
    Panel& panel = screen_.Root().Add<Panel>(Color::Rgb(160, 28, 28, 0.94f));
    std::string text = "The edited story does not load (" + std::to_string(errors.size()) +
                       (errors.size() == 1 ? " error" : " errors") + "); the last good one plays on.";
    for (std::size_t i = 0; i < errors.size() && i < 4; ++i) text += "\n" + errors[i];
    if (errors.size() > 4) text += "\n...";
    // Room for the heading and each error on up to two lines.
    const float height = 58.0f + 40.0f * static_cast<float>(std::min<std::size_t>(errors.size(), 5));
    panel.SetRect({0, 0, Screen::kWidth, height});
    Label& label = panel.Add<Label>(text, 15);
    label.SetColor(Color::White());
    label.SetRect({12, 8, Screen::kWidth - 24, height - 16});
    panel_ = &panel;
  }

 private:
  Screen& screen_;
  Panel* panel_ = nullptr;
};

// The option table over `options`: parsing and --help both come from it.
CommandTable PlayTable(PlayOptions& options) {
  return {"pocketline play [OPTIONS]",
          "Plays a story in a window (540 x 960, resizable). Escape is the phone's back key.",
          {
              ContentOption(options.content),
              {"--data", "DIR",
               "where progress and settings are kept (default: the player's\n"
               "data folder for the story)",
               ValueInto(options.data)},
              LanguageOption(options.language,
                             "English, Russian, French, German, Portuguese or Spanish (any\n"
                             "case); stored as the setting, as the settings window would"),
              {"--fast", "", "switch fast mode on (short typing pauses); stored as the setting",
               FlagInto(options.fast)},
              {"--snapshot", "FILE.png",
               "write what the window shows to FILE.png once, after\n"
               "--snapshot-after seconds of play (default 10): a check that the\n"
               "real window draws, for machines without a screen grabber",
               ValueInto(options.snapshot)},
              {"--snapshot-after", "SECONDS", "when --snapshot takes its picture",
               SecondsInto(options.snapshotAfter)},
              {"--watch", "",
               "reload the story when one of its files changes and play on from\n"
               "the saved progress; a story with errors is not loaded, its errors\n"
               "show in a banner and on standard error, and the last good one\n"
               "keeps running",
               FlagInto(options.watch)},
              OpenViewOption(options.open,
               "open that view at start, over the home screen: the values of\n"
               "`screenshot --open` (contacts, chat:ASSET, gallery, photo:ASSET,\n"
               "chapters, stats, storage, settings, chapter:ASSET, video:ASSET,\n"
               "live:ASSET; several separated by commas)"),
              VerboseOption(options.verbose),
          }};
}

// Draws the screen into the window's back buffer and saves it, once, at the given app time;
// the app's next frame draws over it, so nothing of it is ever presented.
class Snapshot : public Component {
 public:
  Snapshot(FrameLoop& loop, Screen& screen, SdlRenderer& renderer, std::filesystem::path file, double at,
           std::function<void()> taken)
      : Component(loop), screen_(screen), renderer_(renderer), file_(std::move(file)), at_(at), taken_(std::move(taken)) {
    StartRoutine(Take());
  }

 private:
  Routine Take() {
    co_await Wait(at_);
    screen_.Draw(renderer_);
    if (renderer_.SavePng(file_)) std::cerr << "pocketline play: wrote " << file_.string() << '\n';
    screen_.MarkDirty();
    taken_();
  }
  Screen& screen_;
  SdlRenderer& renderer_;
  std::filesystem::path file_;
  double at_;
  std::function<void()> taken_;
};

// One run of the scene: its frame loop and phone, with what --watch and --snapshot add. A
// restart makes a new one, so nothing of the old run's routines survives.
struct SceneRun {
  SceneRun(Story& story, PreferencesStore& store, System& system, const PhoneDevices& devices)
      : scene(loop, story, store, system, devices) {}
  FrameLoop loop;
  PhoneScene scene;
  std::unique_ptr<WatchBanner> banner;
  std::unique_ptr<StoryWatch> watch;
  std::unique_ptr<KeptReading> kept;  // after a reload: the view and the reading put back
  std::unique_ptr<Snapshot> snapshot;
};

// The window and everything the runs of the scene share, played one frame at a time.
class PlayGame {
 public:
  PlayGame(PlayOptions options, StoryWatch::Signature seen, std::unique_ptr<Story> story,
           std::unique_ptr<SqlitePreferencesStore> store, std::unique_ptr<SdlApp> app,
           std::chrono::steady_clock::time_point started)
      : options_(std::move(options)), seen_(std::move(seen)), loaded_(std::move(story)), started_(started),
        store_(std::move(store)), app_(std::move(app)),
        speech_(MakePlatformSpeech(&app_->GetAudio())),
        devices_{&app_->Text(), &app_->GetRenderer(), &app_->GetAudio(), &haptics_, speech_.get()} {
    app_->GetRenderer().SetImageRoot(loaded_->root);
  }

  // False once the player quit or the game stopped.
  bool Frame() {
    if (!run_) Begin();
    const std::optional<SdlApp::Exit> exit = app_->Frame(run_->loop, run_->scene.GetScreen(), system_);
    if (options_.verbose && !firstFrameReported_ && app_->FirstFrameShown()) ReportFirstFrame();
    if (!exit) return true;
    if (*exit == SdlApp::Exit::Failed) {
      std::cerr << "pocketline play: " << GameStoppedMessage(*run_->loop.Failure(), *store_) << '\n';
      status_ = 1;
    }
    if (run_->watch) seen_ = run_->watch->Seen();
    run_.reset();
    if (*exit == SdlApp::Exit::Restart) return true;
    if (options_.verbose) ReportFrames();
    return false;
  }
  // The command's exit status once the frames ended: 1 when the game stopped.
  int Status() const { return status_; }

 private:
  void Begin() {
    if (reloaded_) {
      loaded_ = std::move(reloaded_);  // the old scene is gone: nothing points into it
      app_->GetRenderer().ForgetPictures();  // an edited picture is read again
    }
    run_ = std::make_unique<SceneRun>(*loaded_, *store_, system_, devices_);
    SceneRun& run = *run_;
    if (options_.watch) {
      run.banner = std::make_unique<WatchBanner>(run.scene.GetScreen());
      run.banner->Show(watchErrors_);
      run.watch = std::make_unique<StoryWatch>(
          run.loop, options_.content, seen_,
          StoryWatch::Hooks{[this](std::unique_ptr<Story> story) {
                              std::cerr << "pocketline play: " << options_.content.string() << " reloaded\n";
                              reloaded_ = std::move(story);
                              watchErrors_.clear();
                              kept_ = KeepPhone(run_->scene);
                              system_.RestartScene();
                            },
                            [this](const std::vector<std::string>& errors) {
                              for (const std::string& line : errors)
                                std::cerr << options_.content.string() << ": " << line << '\n';
                              std::cerr << "pocketline play: the edited story does not load; the last good one plays on\n";
                              watchErrors_ = errors;
                              run_->banner->Show(errors);
                            }});
    }
    if (!settingsSet_) {
      if (options_.language) run.scene.SetLanguage(*options_.language);
      if (options_.fast) GameSettings::SetFastMode(true);
      settingsSet_ = true;
      OpenView(run.scene, *loaded_, options_.open);  // its records were looked up before
    }
    if (kept_) {
      run.kept = std::make_unique<KeptReading>(run.scene, *loaded_, std::move(*kept_));
      kept_.reset();
    }
    // Once per run of the command, in the run of the scene that lasts long enough (a restart
    // or a reload starts the wait again).
    if (options_.snapshot)
      run.snapshot = std::make_unique<Snapshot>(run.loop, run.scene.GetScreen(), app_->GetRenderer(),
                                                *options_.snapshot, options_.snapshotAfter,
                                                [this] { options_.snapshot.reset(); });
    app_->Start(run.scene.GetScreen());
  }

  // For the frame benchmarks (bench/phone_idle_cpu.sh). The reports are the verbose log's,
  // not errors: a browser shows the page's standard error as errors.
  void ReportFrames() const {
    const SdlApp::FrameStats frames = app_->RecentFrames();
    std::ostringstream line;
    line << "play: " << frames.frames << " frames drawn in the last " << frames.seconds << " s, "
         << (frames.frames ? 1000 * frames.drawSeconds / frames.frames : 0.0)
         << " ms of work each (layout, drawing, presenting)";
    Log::Info(line.str());
  }

  // For the start-up benchmark: from reading the options to the first frame on screen.
  void ReportFirstFrame() {
    firstFrameReported_ = true;
    const std::chrono::duration<double> taken = *app_->FirstFrameShown() - started_;
    std::ostringstream line;
    line << "play: first frame presented " << taken.count() << " s after the command started";
    Log::Info(line.str());
  }

  PlayOptions options_;
  StoryWatch::Signature seen_;  // the story folder as the running story was read
  std::unique_ptr<Story> loaded_;
  std::chrono::steady_clock::time_point started_;
  bool firstFrameReported_ = false;
  std::unique_ptr<Story> reloaded_;  // an edit that loaded, played from the next run on
  std::vector<std::string> watchErrors_;
  std::optional<KeptPhone> kept_;  // what the run a reload ended showed, for the next run
  std::unique_ptr<SqlitePreferencesStore> store_;
  std::unique_ptr<SdlApp> app_;
  SdlHaptics haptics_;  // a game controller's rumble, when one is connected
  std::unique_ptr<Speech> speech_;
  PhoneDevices devices_;
  System system_;
  bool settingsSet_ = false;  // once per run of the command, not per restart
  std::unique_ptr<SceneRun> run_;
  int status_ = 0;
};

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
  const auto started = std::chrono::steady_clock::now();
  PlayOptions options;
  const CommandTable table = PlayTable(options);
  const CommandParse parse = ParseCommand(table, args);
  if (const std::optional<int> exit =
          AnswerHelpOrUsageError("play", table, parse.help, parse.error, std::cout, std::cerr))
    return *exit;
  Log::SetStderrLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
  auto fail = [](const std::string& why) {
    std::cerr << "pocketline play: " << why << '\n';
    return 1;
  };

  // The story and then the player's data are read on one thread, and the first frame's
  // pictures (the wallpaper, the largest, and the app icons) are decoded on another, while SDL
  // starts here: each takes about as long. A browser has no threads, and has fetched its files.
  const std::launch beside = host::kBrowser ? std::launch::deferred : std::launch::async;
  const std::vector<std::string> pictureFiles = PhoneScene::FirstFramePictures(options.content);
  std::future<std::vector<DecodedPicture>> pictures = std::async(beside, [pictureFiles] {
    std::vector<DecodedPicture> decoded;
    for (const std::string& file : pictureFiles) decoded.push_back(DecodedPicture::ReadForSoftwareRenderer(file));
    return decoded;
  });
  struct Reading {
    StoryWatch::Signature seen;
    std::unique_ptr<Story> story;
    std::unique_ptr<SqlitePreferencesStore> store;
    std::string error;
  };
  std::future<Reading> reading = std::async(beside, [&options] {
    Reading read;
    // The folder as the running story was read: taken before loading, so an edit made while
    // it loads is seen. Only --watch needs it (reading every file's date costs a browser 90 ms).
    if (options.watch) read.seen = StoryWatch::Scan(options.content);
    read.story = LoadStoryFolder(options.content, std::cerr, read.error);
    // Only for a story that loads: the data folder is made as the saves open.
    if (read.story) read.store = OpenStoryPreferences(options.data, options.content, read.error);
    return read;
  });
  auto early = std::make_unique<SdlEarlyStart>();
  Reading read = reading.get();
  std::vector<DecodedPicture> decoded = pictures.get();  // before SDL_image starts on this thread
  if (!read.story || !read.store) return fail(read.error);
  std::unique_ptr<Story> loaded = std::move(read.story);
  std::unique_ptr<SqlitePreferencesStore> store = std::move(read.store);
  if (const std::string missing = CheckView(*loaded, options.open); !missing.empty()) return fail(missing);

  std::string error;

  SdlAppOptions appOptions;
  appOptions.title = ThisGame() ? ThisGame()->name : loaded->title.empty() ? "Pocketline" : loaded->title;
  appOptions.fonts = GameFonts();
  appOptions.soundRoot = loaded->root;
  std::unique_ptr<SdlApp> app = SdlApp::Create(appOptions, error);
  if (!app) return fail(error);
  early.reset();  // the app holds SDL's video and sound now
  // Handed over where the scene shows the very file decoded from --content.
  const std::vector<std::string> shown = PhoneScene::FirstFramePictures(loaded->root);
  for (std::size_t i = 0; i < shown.size() && i < pictureFiles.size(); ++i) {
    std::error_code unlike;
    if (std::filesystem::equivalent(shown[i], pictureFiles[i], unlike))
      app->GetRenderer().KeepDecoded(shown[i], std::move(decoded[i]));
  }

  // In a browser this returns at once, and the game plays on in the page's frames.
  auto game = std::make_shared<PlayGame>(std::move(options), std::move(read.seen), std::move(loaded),
                                         std::move(store), std::move(app), started);
  host::RunFrames([game] { return game->Frame(); });
  return game->Status();
}

}  // namespace pl
