// `pocketline play`: options, the window and the scene, built anew at every restart.
#include "app/play_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_support.h"
#include "app/phone_scene.h"
#include "content/language.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_haptics.h"

namespace pl {
namespace {

constexpr const char* kUsage =
    "usage: pocketline play [OPTIONS]\n"
    "\n"
    "Plays a story in a window (540 x 960, resizable). Escape is the phone's back key.\n"
    "\n"
    "  --content DIR         the story folder (default: the demo story)\n"
    "  --data DIR            where progress and settings are kept (default: the player's\n"
    "                        data folder for the story)\n"
    "  --language NAME       English, Russian, French, German, Portuguese or Spanish; stored\n"
    "                        as the setting, as the settings window would\n"
    "  --snapshot FILE.png   write what the window shows to FILE.png once, after\n"
    "                        --snapshot-after seconds of play (default 10): a check that the\n"
    "                        real window draws, for machines without a screen grabber\n"
    "  --verbose             write the debug log's information lines to standard error\n";

struct PlayOptions {
  std::filesystem::path content = DefaultStoryFolder();
  std::optional<std::filesystem::path> data;
  std::optional<Language> language;
  std::optional<std::filesystem::path> snapshot;
  double snapshotAfter = 10;
  bool verbose = false;
};

// Draws the screen into the window's back buffer and saves it, once, at the given app time;
// the app's next frame draws over it, so nothing of it is ever presented.
class Snapshot : public Component {
 public:
  Snapshot(FrameLoop& loop, Screen& screen, SdlRenderer& renderer, std::filesystem::path file, double at)
      : Component(loop), screen_(screen), renderer_(renderer), file_(std::move(file)), at_(at) {
    StartRoutine(Take());
  }

 private:
  Routine Take() {
    co_await Wait(at_);
    screen_.Draw(renderer_);
    if (renderer_.SavePng(file_)) std::cerr << "pocketline play: wrote " << file_.string() << '\n';
    screen_.MarkDirty();
  }
  Screen& screen_;
  SdlRenderer& renderer_;
  std::filesystem::path file_;
  double at_;
};

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
  PlayOptions options;
  auto usage = [](const std::string& why) {
    std::cerr << "pocketline play: " << why << "\n\n" << kUsage;
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (arg != "--content" && arg != "--data" && arg != "--language" && arg != "--snapshot" &&
        arg != "--snapshot-after")
      return usage("unknown option '" + arg + "'");
    if (i + 1 >= args.size()) return usage(arg + " needs a value");
    const std::string& value = args[++i];
    std::string error;
    if (arg == "--content") {
      options.content = value;
    } else if (arg == "--data") {
      options.data = value;
    } else if (arg == "--snapshot") {
      options.snapshot = value;
    } else if (arg == "--snapshot-after") {
      const std::optional<double> seconds = ReadSecondsOption(arg, value, error);
      if (!seconds) return usage(error);
      options.snapshotAfter = *seconds;
    } else {
      options.language = ReadLanguageOption(value, error);
      if (!options.language) return usage(error);
    }
  }
  Log::SetStderrLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
  auto fail = [](const std::string& why) {
    std::cerr << "pocketline play: " << why << '\n';
    return 1;
  };

  std::string error;
  const std::unique_ptr<Story> loaded = LoadStoryFolder(options.content, std::cerr, error);
  if (!loaded) return fail(error);
  Story& story = *loaded;
  const std::unique_ptr<SqlitePreferencesStore> store = OpenStoryPreferences(options.data, options.content, error);
  if (!store) return fail(error);

  SdlAppOptions appOptions;
  appOptions.title = story.title.empty() ? "Pocketline" : story.title;
  std::unique_ptr<SdlApp> app = SdlApp::Create(appOptions, error);
  if (!app) return fail(error);
  app->GetRenderer().SetImageRoot(story.root);
  if (auto* mixer = dynamic_cast<MixerAudio*>(&app->GetAudio())) mixer->SetSoundRoot(story.root);
  SdlHaptics haptics;  // a game controller's rumble, when one is connected
  const PhoneDevices devices{&app->Text(), &app->GetRenderer(), &app->GetAudio(), &haptics};

  System system;
  bool languageSet = false;
  for (;;) {
    // A fresh loop per run of the scene: nothing of the old run's routines survives.
    FrameLoop loop;
    PhoneScene scene(loop, story, *store, system, devices);
    if (options.language && !languageSet) {
      scene.SetLanguage(*options.language);
      languageSet = true;
    }
    std::unique_ptr<Snapshot> snapshot;
    if (options.snapshot)
      snapshot = std::make_unique<Snapshot>(loop, scene.GetScreen(), app->GetRenderer(), *options.snapshot,
                                            options.snapshotAfter);
    options.snapshot.reset();  // once per run of the command, not per restart
    if (app->Run(loop, scene.GetScreen(), system) == SdlApp::Exit::Quit) break;
  }
  return 0;
}

}  // namespace pl
