// AppController: the frame-rate table, the exit by platform, and the outside links, which
// reach the opener only as plain web addresses and only as one argument, never a shell.
#include "phone/app_controller.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/preferences_store.h"
#include "progress/game_settings.h"
#include "support/manual_clock.h"

namespace pl {
namespace {

// Runs the controller against a system whose platform each test picks, and reads the outcome from
// that system: the frame rate asked for, the quit flag and the commands launched. Most cases use a
// short-lived controller and call one method on it. The end of the frame-rate test keeps one alive
// instead, so that it has to notice a changed setting while the loop runs.
class KindSystem : public FixedClockSystem {
 public:
  PlatformKind Platform() const override { return kind; }
  PlatformKind kind = PlatformKind::Desktop;
};

class AppControllerTest : public ::testing::Test {
 protected:
  MemoryPreferencesStore store;
  PlayerSettings settings{store};
  FrameLoop loop;
  testing::ManualClock clock{loop};
  KindSystem system;
  LogCapture log;
};

TEST_F(AppControllerTest, TheFrameRateFollowsThePlatformAndTheSettingWithinASecond) {
  struct Case {
    PlatformKind kind;
    bool limit;
    int fps;
  };
  // Without the limit a desktop gets -1 and Android 120; with it both the desktop and Mobile get
  // 60.
  for (const Case& c : {Case{PlatformKind::Desktop, false, -1}, Case{PlatformKind::Desktop, true, 60},
                        Case{PlatformKind::Android, false, 120}, Case{PlatformKind::Mobile, true, 60},
                        Case{PlatformKind::Editor, false, -1}, Case{PlatformKind::Web, true, 33}}) {
    system.kind = c.kind;
    // No platform rule here yields 33, so the Web row, which expects 33, shows that the rate was
    // left untouched.
    system.targetFrameRate = 33;
    settings.SetLimitFPS(c.limit);
    AppController(loop, system, settings, "", "").CheckFpsLimit();
    EXPECT_EQ(system.targetFrameRate, c.fps) << static_cast<int>(c.kind) << " " << c.limit;
  }

  system.kind = PlatformKind::Desktop;
  settings.SetLimitFPS(false);
  AppController app(loop, system, settings, "", "");
  // The rate is still 33 from the Web row, and nothing calls CheckFpsLimit here, so -1 can only
  // come from the controller's own check in the loop.
  clock.Frames(2);
  EXPECT_EQ(system.targetFrameRate, -1);
  settings.SetLimitFPS(true);
  clock.Seconds(1.0);
  EXPECT_EQ(system.targetFrameRate, 60);
}

TEST_F(AppControllerTest, ExitQuitsExceptInTheEditorAndOnTheWeb) {
  for (PlatformKind kind : {PlatformKind::Editor, PlatformKind::Web}) {
    system.kind = kind;
    AppController(loop, system, settings, "", "").ExitGame();
    EXPECT_FALSE(system.quitRequested);
  }
  // The log line is written even where the game does not quit, so it is no sign of an exit.
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Exit game", "Exit game"}));
  system.kind = PlatformKind::Desktop;
  AppController(loop, system, settings, "", "").ExitGame();
  EXPECT_TRUE(system.quitRequested);
}

TEST_F(AppControllerTest, OnlyPlainWebAddressesReachTheOpenerAsOneArgument) {
  AppController app(loop, system, settings, "https://example.org/makers", "http://shop.example.com/game?id=7#top");
  app.OpenPatreon();
  app.OpenItch();
  // An ampersand is refused too, although it is common in queries, so a link can carry one
  // parameter, like id=7 above, but not two joined by it.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://-n.example",
                          "https://x.example/$(reboot)", "https://x.example/a;rm -rf ~",
                          "https://x.example/`id`", "https://x.example/a&b", "https://x.example/a|b",
                          "https://x.example/\"q\"", "https://x.example/a\nb", "ftp://x.example"}) {
    app.ItchLink = bad;
    app.OpenItch();
  }
  app.ItchLink = "";
  app.OpenItch();  // no link: nothing to open
  EXPECT_EQ(system.launched, (std::vector<std::vector<std::string>>{
                                 {"xdg-open", "https://example.org/makers"},
                                 {"xdg-open", "http://shop.example.com/game?id=7#top"}}));
  // Twelve links in the list give twelve warnings; the empty link adds none, as it counts as no
  // link rather than a bad one.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 12u) << "each refusal is logged";
}

}  // namespace
}  // namespace pl
