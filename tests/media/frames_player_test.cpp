// The frame video player on the manual clock: holds and fades, the progress bar, effects and
// the loop's volume, pause and mute, reopening, and sounds switched off.
#include "media/frames_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "media/video_window.h"
#include "media_fixture.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_runtime.h"
#include "support/headless_screen.h"
#include "support/story_fixture.h"

namespace pl {
namespace {

using testing::MakeVideo;

// The clock moves in whole steps of this length and a change is seen at the end of one, so the
// time tolerances below are given in steps; the added 1e-9 absorbs rounding.
constexpr double kStep = testing::ManualClock::kStep;

class FramesPlayerTest : public testing::MediaTest {
 protected:
  // Adds the window on first use and returns the same one afterwards, so a second Open in a test
  // reopens the same window and player instead of making new ones.
  VideoWindow& Window() {
    if (!window_) window_ = &screen->Root().Add<VideoWindow>(look, settings);
    return *window_;
  }
  FramesPlayer& Player() { return *Window().FramesPlayer; }
  FramesPlayer& Open(const VideoFrames& video) {
    Window().Open(video);
    return Player();
  }

  // When each frame was shown and when its fade began, over `seconds` of play.
  struct Step {
    int frame;
    double shown;
    // Stays -1 while no fade has been seen, as in the last step when recording stops during its
    // hold.
    double fadeStart = -1;
  };
  // Starts from the frame on screen now, then advances one clock frame at a time and adds a step
  // whenever a frame is shown anew. The last step may be cut short, so tests that measure a fade
  // need one more step after it.
  std::vector<Step> Record(double seconds) {
    std::vector<Step> steps{{Player().frameNumber, clock.Now()}};
    const Micros end = clock.NowMicros() + ToMicros(seconds);
    while (clock.NowMicros() < end) {
      clock.Frames(1);
      // A one-frame video keeps the same frame number, so there a new pass is told by the fade
      // value being back at 0 after a fade had begun. A value above 0 is first seen after the tick
      // that raised it, hence the fade start is set one step back.
      if (Player().frameNumber != steps.back().frame || (Player().value == 0 && steps.back().fadeStart >= 0))
        steps.push_back({Player().frameNumber, clock.Now()});
      else if (Player().value > 0 && steps.back().fadeStart < 0)
        steps.back().fadeStart = clock.Now() - kStep;
    }
    return steps;
  }

  VideoWindow* window_ = nullptr;
};

TEST_F(FramesPlayerTest, TenFramesOfANewRecordHoldByOddAndEvenAndHalfASecondOnTheLast) {
  const VideoFrames video = MakeVideo(10);
  Open(video);
  // The holds come to 5 x 1.0 + 4 x 0.15 + 0.5 = 6.1 s and the ten fades to about 2.3 s, so 9.5 s
  // covers a whole pass and the eleventh step is frame 0 of the next.
  const std::vector<Step> steps = Record(9.5);
  ASSERT_GE(steps.size(), 11u);
  for (int f = 0; f < 10; ++f) {
    const Step& step = steps[static_cast<std::size_t>(f)];
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(step.frame, f);
    // Frame 9 is odd, but being the last it holds for 0.5 s and not 0.15 s, so the last frame is
    // tested for first.
    const double hold = f == 9 ? 0.5 : (f % 2 == 1 ? 0.15 : 1.0);
    EXPECT_NEAR(step.fadeStart - step.shown, hold, kStep + 1e-9);
    // 1 / 4.4 s of fading, plus the tick that finds it complete.
    const double fade = steps[static_cast<std::size_t>(f) + 1].shown - step.fadeStart;
    EXPECT_GT(fade, 0.227);
    EXPECT_LT(fade, 0.227 + 2 * kStep + 1e-9);
  }
  EXPECT_EQ(steps[10].frame, 0) << "the video loops";
}

TEST_F(FramesPlayerTest, TheProgressBarFillsInOneEstimatedPassAndRestartsWithFrameZero) {
  const VideoFrames video = MakeVideo(10);
  FramesPlayer& player = Open(video);
  ASSERT_TRUE(clock.RunUntil([&] { return player.PlaySlider->Value() >= 1; }, 10));
  // The estimate gives each frame the mean of the two holds plus a fade: (0.575 + 0.227) x 10 =
  // 8.02 s. The pass itself takes about 8.4 s, so the bar is full a little before frame 0 returns,
  // and the 2 s limit below covers the gap.
  EXPECT_NEAR(clock.Now(), ((0.15 + 1.0) * 0.5 + 1 / 4.4) * 10, 2 * kStep);
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 0; }, 2));
  clock.Frames(1);
  EXPECT_LT(player.PlaySlider->Value(), 0.01f);
}

TEST_F(FramesPlayerTest, AOneFrameVideoFadesIntoItselfRepeatingItsEffectAndReset) {
  VideoFrames video = MakeVideo(1);
  video.Sound = "loop.wav";
  video.ResetOnReplay = true;
  video.ResetToTime = 1.25f;
  video.SoundEffects = {{0, "first.wav", 0.7f}, {0, "second.wav", 0.9f}};
  Open(video);
  // One pass is 0.5 s of hold and about 0.23 s of fade, so 2.5 s is enough for three passes to
  // begin.
  const std::vector<Step> steps = Record(2.5);
  ASSERT_GE(steps.size(), 3u);
  EXPECT_NEAR(steps[0].fadeStart - steps[0].shown, 0.5, kStep + 1e-9);
  EXPECT_EQ(steps[1].frame, 0);

  const auto effects = audio.CallsOf("PlayOneShot");
  EXPECT_EQ(effects.size(), steps.size()) << "one effect per pass";
  for (const auto& call : effects) {
    EXPECT_EQ(call.clip, "first.wav") << "only the first effect of a frame plays";
    EXPECT_FLOAT_EQ(call.volume, 0.7f);
  }
  const auto seeks = audio.CallsOf("SetPosition");
  // The loop jumps to its reset time once for each pass, the opening one included, so the jumps
  // match the recorded steps in number.
  EXPECT_EQ(seeks.size(), steps.size());
  // Opening: the jump and the effect of frame 0, then the loop starts.
  std::vector<std::string> opening;
  // Stop calls are passed over and just the first three others are kept, so the order of the
  // opening is compared without the calls of later passes.
  for (const auto& call : audio.Calls())
    if (call.action != "Stop" && opening.size() < 3) opening.push_back(call.action + " " + call.clip);
  EXPECT_EQ(opening, (std::vector<std::string>{"SetPosition loop.wav", "PlayOneShot first.wav", "Play loop.wav"}));
}

TEST_F(FramesPlayerTest, PausingMidFadeFinishesTheFadeThenFreezesTheNextHoldUntilResumed) {
  VideoFrames video = MakeVideo(3);
  video.Sound = "loop.wav";
  video.SoundEffects = {{1, "one.wav", 0.5f}};
  FramesPlayer& player = Open(video);
  // Waits until the fade out of frame 0 is well under way, so the pause falls inside a fade and
  // not inside a hold.
  ASSERT_TRUE(clock.RunUntil([&] { return player.value > 0.3f; }, 2));
  player.PlayButton->OnClick.Emit();
  EXPECT_TRUE(player.isPaused);
  EXPECT_EQ(audio.CallsOf("Pause").size(), 1u);
  EXPECT_TRUE(player.cameraShaker->IsPaused());

  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 1; }, 1));
  EXPECT_EQ(audio.CallsOf("PlayOneShot").size(), 1u) << "the frame shown while paused plays its effect";
  const float bar = player.PlaySlider->Value();
  // Twenty times frame 1's hold of 0.15 s: if the hold were still counted while paused, the fade
  // would have begun and the frame changed.
  clock.Seconds(3);
  EXPECT_EQ(player.frameNumber, 1);
  EXPECT_EQ(player.value, 0);
  EXPECT_EQ(player.PlaySlider->Value(), bar) << "the bar stands still while paused";

  player.PlayButton->OnClick.Emit();
  EXPECT_FALSE(player.isPaused);
  EXPECT_FALSE(player.cameraShaker->IsPaused());
  // The first Play came with the opening, the second with the resume.
  EXPECT_EQ(audio.CallsOf("Play").size(), 2u);
  // The rest of frame 1's 0.15 s hold, then its fade.
  clock.Seconds(0.15 + kStep);
  EXPECT_GT(player.value, 0);
}

TEST_F(FramesPlayerTest, MutingSilencesTheLoopOnTheNextTickAndSkipsEffectsWithoutReplayingThem) {
  VideoFrames video = MakeVideo(4);
  video.Sound = "loop.wav";
  video.StartVolume = 0.2f;
  video.EndVolume = 1.0f;
  video.SoundEffects = {{1, "one.wav", 0.5f}, {2, "two.wav", 0.5f}};
  FramesPlayer& player = Open(video);
  AudioPlayer& loopVoice = *player.Sound().AudioMainLoop();
  clock.Frames(1);
  EXPECT_FLOAT_EQ(loopVoice.Volume(), 0.2f);

  EXPECT_FALSE(player.MutedMark->IsVisible());
  player.SoundButton->OnClick.Emit();
  EXPECT_TRUE(player.MutedMark->IsVisible()) << "the button shows the sound is off";
  EXPECT_FLOAT_EQ(loopVoice.Volume(), 0.2f) << "nothing changes before the tick";
  clock.Frames(1);
  EXPECT_FLOAT_EQ(loopVoice.Volume(), 0);
  // Frames 1 and 2 each carry an effect and both have been shown by now, so two effects have been
  // skipped.
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 2; }, 3));
  EXPECT_TRUE(audio.CallsOf("PlayOneShot").empty());

  player.SoundButton->OnClick.Emit();
  EXPECT_FALSE(player.MutedMark->IsVisible());
  clock.Frames(1);
  // The loop's volume follows the frame number: at frame 2 of 4 it is 0.2 + 0.8 x 2 / 4 = 0.6.
  // Unmuting returns to the volume of the current frame, not to the one heard before muting.
  EXPECT_FLOAT_EQ(loopVoice.Volume(), 0.2f + 0.8f * 2 / 4);
  EXPECT_TRUE(audio.CallsOf("PlayOneShot").empty()) << "an effect skipped while muted is not replayed";
  // From frame 2 the video goes through frames 3 and 0 before frame 1 comes round, about 3.2 s,
  // and frame 1 is the one frame on that way with an effect.
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 1; }, 4));
  EXPECT_EQ(audio.CallsOf("PlayOneShot").size(), 1u);
}

TEST_F(FramesPlayerTest, ReopeningRestartsFromFrameZeroAndTheBarRestartsOnlyPastHalfway) {
  const VideoFrames video = MakeVideo(4);
  FramesPlayer& player = Open(video);
  player.PlayButton->OnClick.Emit();
  player.SoundButton->OnClick.Emit();
  // The window is closed while paused, muted and with the bar at 0.4, so reopening has each of
  // these states to deal with.
  player.PlaySlider->SetValue(0.4f);
  Window().Hide();
  clock.Frames(1);

  Open(video);
  EXPECT_EQ(player.frameNumber, 0);
  EXPECT_FALSE(player.isPaused);
  EXPECT_FALSE(player.isMuted);
  EXPECT_FALSE(player.MutedMark->IsVisible());
  clock.Frames(1);
  EXPECT_GT(player.PlaySlider->Value(), 0.4f) << "at 0.5 or less the bar goes on";

  Window().Hide();
  // Past halfway this time, so the same reopening must start the bar again from the left.
  player.PlaySlider->SetValue(0.6f);
  Open(video);
  clock.Frames(1);
  EXPECT_LT(player.PlaySlider->Value(), 0.1f);
}

TEST_F(FramesPlayerTest, WithSoundsSwitchedOffNothingIsHeard) {
  settings.SetSounds(false);
  VideoFrames video = MakeVideo(2);
  video.Sound = "loop.wav";
  video.SoundEffects = {{0, "zero.wav", 0.5f}, {1, "one.wav", 0.5f}};
  Open(video);
  // A pass takes about 1.95 s, so both frames that carry an effect have been shown within these 3
  // s.
  clock.Seconds(3);
  EXPECT_TRUE(audio.CallsOf("Play").empty());
  EXPECT_TRUE(audio.CallsOf("PlayOneShot").empty());
}

TEST_F(FramesPlayerTest, HidingTheWindowStopsTheLoopAndTheFrames) {
  VideoFrames video = MakeVideo(2);
  video.Sound = "loop.wav";
  FramesPlayer& player = Open(video);
  clock.Seconds(0.5);
  Window().CloseButton().OnClick.Emit();
  EXPECT_FALSE(Window().IsShown());
  EXPECT_FALSE(player.Sound().AudioMainLoop()->IsPlaying());
  const int frame = player.frameNumber;
  // Had the frames gone on, 3.5 s in all would show frame 1: a pass lasts about 1.95 s, and the
  // 1.55 s left are more than frame 0's 1.0 s hold and 0.23 s fade. An unchanged frame 0 therefore
  // means it stopped.
  clock.Seconds(3);
  EXPECT_EQ(player.frameNumber, frame);
}

TEST_F(FramesPlayerTest, TheHeaderIsRetranslatedWhenTheLanguageChangesAndWhenShownAgain) {
  const VideoFrames video = MakeVideo(2);
  Open(video);
  EXPECT_EQ(Window().TitleLabel().Text(), "Video");
  settings.SetLocale(Language::French);
  EXPECT_EQ(Window().TitleLabel().Text(), "Vidéo") << "rewritten while the window is open";

  Window().Hide();
  // Changed while the window is hidden, so the title is checked after the next opening.
  settings.SetLocale(Language::Russian);
  Open(video);
  EXPECT_EQ(Window().TitleLabel().Text(), "Видео") << "a closed window catches up as it opens";
}

TEST(FramesPlayerSound, PlaysTheStorysClipsThroughTheMixerOnTheDummyDevice) {
  // The hint has to be set before the runtime starts SDL's audio, since SDL picks its driver at
  // that moment; the dummy driver needs no sound card.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlRuntime runtime(SdlRuntime::Audio);
  ASSERT_TRUE(runtime.Ok()) << runtime.Error();
  std::unique_ptr<Audio> audio = MixerAudio::Open();
  if (audio->IsMuted()) GTEST_SKIP() << "no mixer on this machine; the silent backend took over";
  MemoryPreferencesStore store;
  PlayerSettings settings(store);
  const std::filesystem::path sounds = testing::FixturePath("tiny") / "sounds";
  VideoFrames video = MakeVideo(2);
  video.Sound = (sounds / "loop.wav").string();
  video.SoundEffects = {{1, (sounds / "blip.wav").string(), 0.5f}};
  MediaLook look;
  look.audio = audio.get();
  FrameLoop loop;
  {
    // The screen and the window in it end with this block, before the frame loop, settings and
    // audio that they were given.
    Screen screen(loop);
    auto& window = screen.Root().Add<VideoWindow>(look, settings);
    window.Open(video);
    FramesPlayer& player = *window.FramesPlayer;
    EXPECT_TRUE(player.Sound().AudioMainLoop()->IsPlaying());
    // Frame 0 takes 1.0 s of hold and 0.23 s of fade, and frame 1, the last, holds for 0.5 s more,
    // so at 1.5 s frame 1 is on screen.
    loop.RunFor(1.5);
    audio->Update();
    EXPECT_EQ(player.frameNumber, 1);
    EXPECT_TRUE(player.Sound().AudioMainLoop()->IsPlaying()) << "the loop goes round";
    player.PlayButton->OnClick.Emit();
    EXPECT_FALSE(player.Sound().AudioMainLoop()->IsPlaying());
    window.Hide();
  }
}

TEST(FramesPlayerPictures, AFrameThatIsMissingOrNotAPictureShowsGreyWithOneLoggedError) {
  testing::HeadlessScreen headless;
  ASSERT_TRUE(headless.Ok());
  MemoryPreferencesStore store;
  PlayerSettings settings(store);
  LogCapture log;
  const std::filesystem::path tiny = testing::FixturePath("tiny");
  VideoFrames video = MakeVideo(3);
  // One picture that loads, one path for the missing file and one file that exists but holds JSON,
  // so both ways to fail are met.
  video.Frames = {(tiny / "images/frame0.png").string(), (tiny / "images/none.png").string(),
                  (tiny / "story.json").string()};
  MediaLook look;
  auto& window = headless.Root().Add<VideoWindow>(look, settings);
  window.Open(video);
  FramesPlayer& player = *window.FramesPlayer;
  EXPECT_EQ(player.CurrentFrame().Picture(), video.Frames[0]);
  EXPECT_TRUE(player.NextFrame().Picture().empty()) << "the missing frame behind it";

  // Counts the errors that name the given path as a video frame; other errors in the log don't
  // disturb the count.
  auto errorsNaming = [&](const std::string& frame) {
    const auto errors = log.Texts(LogLevel::Error);
    return std::count_if(errors.begin(), errors.end(),
                         [&](const std::string& e) { return e.find("video frame " + frame) != std::string::npos; });
  };
  // A pass of three frames takes about 2.3 s, so 9 s show each bad frame at least three times, and
  // an error logged at each showing would be counted more than once.
  for (int pass = 0; pass < 3; ++pass) {
    headless.Seconds(3);
    headless.Render();
  }
  // One error for each bad frame, however often it shows.
  EXPECT_EQ(errorsNaming(video.Frames[1]), 1);
  EXPECT_EQ(errorsNaming(video.Frames[2]), 1);
  EXPECT_EQ(errorsNaming(video.Frames[0]), 0);
  ASSERT_TRUE(headless.Clock().RunUntil([&] { return player.frameNumber == 1; }, 4));
  EXPECT_TRUE(player.CurrentFrame().Picture().empty());
  // Checks a range and not an exact shade: dark grey, but clearly neither black nor white.
  EXPECT_LT(player.CurrentFrame().GetColor().r, 0.5f);
  EXPECT_GT(player.CurrentFrame().GetColor().r, 0.2f);
  window.Hide();
}

}  // namespace
}  // namespace pl
