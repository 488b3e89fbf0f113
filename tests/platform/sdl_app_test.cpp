// The window runner on the dummy video driver: input events reach the views, Escape is the
// back key, and quitting, restarting or a failed routine ends Run. Every ending here comes
// from an event or a frame count, never from the passing of real time.
#include "platform/sdl/sdl_app.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/ui/button.h"
#include "platform/ui/screen.h"

namespace pl {
namespace {

// Creates a real SdlApp on SDL's dummy drivers with an empty screen for each test. A test queues
// its events or routines first and then calls Run, which works through them and returns the reason
// it ended.
class SdlAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hints must be set before Create, because SDL reads them when it starts its video and
    // audio.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string error;
    SdlAppOptions options;
    options.fitToDisplay = false;  // the clicks below are points of the whole 540 x 960 window
    app = SdlApp::Create(options, error);
    ASSERT_TRUE(app) << error;
    screen = std::make_unique<Screen>(loop, &app->Text(), &app->GetRenderer());
  }
  // The screen holds pointers to the app's text and renderer and uses the loop, so it goes before
  // them.
  void TearDown() override { screen.reset(); }

  // SDL copies the event into its queue, so the address of this local is enough and PushClick may
  // reuse its own event.
  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  static void PushClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
    // Only the type changes; button and position stay from the press, so both halves of the click
    // land on the same point.
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
  }

  std::unique_ptr<SdlApp> app;
  FrameLoop loop;
  FixedClockSystem system;
  std::unique_ptr<Screen> screen;
};

TEST_F(SdlAppTest, AClickInTheWindowTapsTheButtonUnderIt) {
  Button& quit = screen->Root().Add<Button>("Quit");
  quit.SetRect({100, 400, 340, 120});
  Connection c = quit.OnClick.Connect([this] { system.Quit(); });
  // The middle of the button: 100 + 340 / 2 across and 400 + 120 / 2 down.
  PushClick(270, 460);
  EXPECT_EQ(app->Run(loop, *screen, system), SdlApp::Exit::Quit);
  EXPECT_GE(loop.FrameCount(), 1);
}

TEST_F(SdlAppTest, EscapeIsTheBackKeyOfTheNextFrame) {
  struct BackReader : ViewComponent {
    BackReader(View& view, System& system) : ViewComponent(view), system(system) {}
    void Update() override {
      if (GetView().GetScreen().BackPressedThisFrame()) system.RestartScene();
    }
    System& system;
  };
  screen->Root().AddComponent<BackReader>(system);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  EXPECT_EQ(app->Run(loop, *screen, system), SdlApp::Exit::Restart);
  // The request must not outlast the Run that answered it, or the next Run would find it still
  // set.
  EXPECT_FALSE(system.restartRequested);
}

// Start runs a routine at once up to its first wait, so this wait makes the exception come from a
// frame inside Run and not from Start.
Routine FailsInItsSecondFrame() {
  co_await NextFrame();
  throw std::runtime_error("half built");
}

TEST_F(SdlAppTest, AFailedRoutineEndsTheRunAtOnce) {
  const LogCapture log;
  loop.Start(FailsInItsSecondFrame());
  EXPECT_EQ(app->Run(loop, *screen, system), SdlApp::Exit::Failed);
  EXPECT_EQ(loop.Failure(), "the routine FailsInItsSecondFrame (platform/sdl_app_test.cpp) failed: half built");
}

// Uses the default options, unlike the fixture, so the window is fitted to the display. With 800
// usable rows, for example, a window of full height would be about 450 wide, since 540 / 960 is
// 0.5625; the tolerance leaves room for rounding to whole pixels.
TEST(SdlAppWindow, ShrinksToADesktopSmallerThanThePhoneKeepingItsShape) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  const std::unique_ptr<SdlApp> app = SdlApp::Create({}, error);
  ASSERT_TRUE(app) << error;
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  const Vec2 size = app->GetRenderer().OutputSize().value_or(Vec2{});
  if (usable.h >= 960 + 40) GTEST_SKIP() << "this display holds the whole window";
  EXPECT_LE(size.y, static_cast<float>(usable.h));
  EXPECT_NEAR(size.x / size.y, 540.0f / 960.0f, 0.01f);
}

// No view or component asks to quit here: the window's own event has to end the run.
TEST_F(SdlAppTest, ClosingTheWindowQuits) {
  SDL_Event close{};
  close.type = SDL_QUIT;
  Push(close);
  EXPECT_EQ(app->Run(loop, *screen, system), SdlApp::Exit::Quit);
}

}  // namespace
}  // namespace pl
