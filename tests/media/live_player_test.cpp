// The live stream player on the manual clock: the start lock, subtitles one at a time, the
// option buttons and their jumps, in-between frames, the fade's clamp, effects once, sound
// and the end of a stream.
#include "media/live_player.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace pl {
namespace {

using testing::MakeVideo;

constexpr double kStep = testing::ManualClock::kStep;

// Leaving out the Russian text makes a subtitle with no translation, which the fallback test
// needs.
VideoSubtitle Subtitle(int frame, std::string english, std::string russian = {}) {
  VideoSubtitle subtitle;
  subtitle.FrameNumber = frame;
  subtitle.Message = std::move(english);
  subtitle.Russian = std::move(russian);
  return subtitle;
}

// A `goToFrame` of 0 or more names the frame to jump to, -1 goes on to the next frame and -2 ends
// the stream at once. Leaving out the Russian text makes an option with no translation.
VideoChoice Option(std::string english, int goToFrame, std::string russian = {}) {
  VideoChoice option;
  option.Message = std::move(english);
  option.Russian = std::move(russian);
  option.GoToFrame = goToFrame;
  return option;
}

// A stream of `frames` key frames (no in-between frames).
VideoFrames KeyFrames(int frames) {
  VideoFrames stream = MakeVideo(frames, "show");
  stream.HasIntermediateFrames = false;
  return stream;
}

class LivePlayerTest : public testing::MediaTest {
 protected:
  // Adds the player on first use and connects the end counter that one time, so opening it again
  // neither makes a second player nor counts an end twice.
  LivePlayer& Player() {
    if (!player_) {
      player_ = &screen->Root().Add<LivePlayer>(look, settings);
      ended_ = player_->OnEnded.Connect([this](const VideoFrames&) { ++ended; });
    }
    return *player_;
  }
  LivePlayer& Open(const VideoFrames& stream) {
    Player().Open(stream);
    return Player();
  }
  // Plays until a tap is accepted and taps; false when none was within `seconds`.
  bool TapWhenAccepted(double seconds = 5) {
    if (!clock.RunUntil([&] { return Player().AcceptsTapNow(); }, seconds)) return false;
    Player().ClickNext();
    return true;
  }
  // Taps once a tap is accepted, then plays until frame `frame` shows; false when either does
  // not happen in time.
  bool TapToFrame(int frame, double seconds = 1) {
    // Two limits apply: the tap has the 5 s default of TapWhenAccepted, and `seconds` counts from
    // the tap until the frame shows.
    return TapWhenAccepted() && clock.RunUntil([&] { return Player().frameNumber == frame; }, seconds);
  }
  // Waits without tapping, so subtitles must be gone already. The result of RunUntil can be
  // ignored, because running out of time leaves no options offered and gives null.
  const VideoFrameChoices* RunUntilOptions(double seconds = 5) {
    clock.RunUntil([&] { return Player().OfferedChoices() != nullptr; }, seconds);
    return Player().OfferedChoices();
  }
  // Taps through subtitles and frames until options are offered; none if the stream ends or
  // nothing happens for `seconds`.
  const VideoFrameChoices* TapToOptions(double seconds = 5) {
    // Each turn waits afresh for up to `seconds`, so this limits the time between taps and not the
    // whole run. A stream that led round in a circle without options would keep it going.
    for (;;) {
      if (!clock.RunUntil([&] { return Player().AcceptsTapNow() || Player().OfferedChoices(); }, seconds))
        return nullptr;
      // Looked at before tapping, since taps do nothing while options are offered.
      if (const VideoFrameChoices* offered = Player().OfferedChoices()) return offered;
      Player().ClickNext();
      // The tap may have ended the stream, which hides the player; returning here saves waiting
      // out the time limit.
      if (!Player().IsShown()) return nullptr;
    }
  }
  // Which of the three buttons show, as "-xx" for the second and third.
  std::string ShownButtons() {
    std::string shown;
    for (Button* button : Player().Options) shown += button->IsShown() ? 'x' : '-';
    return shown;
  }

  int ended = 0;
  LivePlayer* player_ = nullptr;
  Connection ended_;
};

TEST_F(LivePlayerTest, TapsInTheFirstSecondAndAHalfDoNothingAndTheFirstSubtitleFollowsAtOnce) {
  VideoFrames stream = KeyFrames(3);
  stream.Subtitles = {Subtitle(0, "Hello")};
  LivePlayer& player = Open(stream);
  // Stops half a step short of 1.5 s, so rounding in the clock's time can't add a turn in which
  // the tap would be past the lock.
  while (clock.Now() < 1.5 - kStep / 2) {
    player.ClickNext();
    EXPECT_FALSE(player.SubtitleBox->IsShown());
    EXPECT_FLOAT_EQ(player.TapHint->Opacity(), 0);
    clock.Frames(1);
  }
  EXPECT_TRUE(player.waitClick);
  EXPECT_EQ(player.frameNumber, 0);
  // Two frames are allowed for the lock to run out and the subtitle to appear, with no tap needed.
  clock.Frames(2);
  EXPECT_TRUE(player.SubtitleBox->IsShown());
  EXPECT_EQ(player.SubtitleText->Text(), "Hello");
}

TEST_F(LivePlayerTest, TwoSubtitlesOnAFrameShowOneAtATimeEachLockedForThreeQuarters) {
  VideoFrames stream = KeyFrames(3);
  // The subtitle of frame 1 stands between the two of frame 0, so the player has to choose by
  // frame number and not by position in the list.
  stream.Subtitles = {Subtitle(0, "first"), Subtitle(1, "elsewhere"), Subtitle(0, "second")};
  std::vector<std::string> shown;
  LivePlayer& player = Open(stream);
  Connection c = player.OnSubtitle.Connect([&](const VideoSubtitle&, const std::string& text) { shown.push_back(text); });
  ASSERT_TRUE(clock.RunUntil([&] { return player.SubtitleBox->IsShown(); }, 3));
  const double shownAt = clock.Now();

  // Still inside the 0.75 s lock, so the tap that follows must be ignored.
  clock.Seconds(0.5);
  player.ClickNext();
  EXPECT_TRUE(player.SubtitleBox->IsShown()) << "locked";
  ASSERT_TRUE(TapWhenAccepted());
  EXPECT_NEAR(clock.Now() - shownAt, 0.75, 2 * kStep);
  EXPECT_FALSE(player.SubtitleBox->IsShown());
  clock.Frames(1);
  EXPECT_EQ(player.SubtitleText->Text(), "second");
  // This tap closes the second subtitle and the stream stays on frame 0; it takes a third accepted
  // tap to start the fade to frame 1.
  ASSERT_TRUE(TapWhenAccepted());
  EXPECT_EQ(player.frameNumber, 0);
  EXPECT_TRUE(TapWhenAccepted()) << "after the last subtitle a tap moves on";
  EXPECT_FALSE(player.waitClick);
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 1; }, 1));
  // Compared as frame 1 appears, so the list holds what frame 0 reported, in the order given in
  // the stream.
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

struct ButtonsCase {
  int options;
  std::string shown;
};

class LiveOptionButtonsTest : public LivePlayerTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(LiveOptionButtonsTest, OptionsFillTheLastButtonsAndOnlyAnOptionMovesTheStreamOn) {
  VideoFrames stream = KeyFrames(4);
  VideoFrameChoices entry{1, {}};
  // The options all lead to frame 3, past frame 2, so arriving there shows a jump and not a step
  // to the next frame.
  for (int i = 0; i < GetParam().options; ++i) entry.Choices.push_back(Option("option " + std::to_string(i), 3));
  stream.Choices = {entry};
  LivePlayer& player = Open(stream);
  ASSERT_TRUE(TapWhenAccepted());
  ASSERT_NE(RunUntilOptions(), nullptr);
  EXPECT_EQ(ShownButtons(), GetParam().shown);
  // Options are set against the end of the three buttons, so the last option is on button 2
  // whatever their number: with two options, "option 0" is on button 1 and "option 1" on button 2.
  EXPECT_EQ(player.Options[2]->Text(), "option " + std::to_string(GetParam().options - 1));

  // Waits long enough for a tap to count if options did not block it, then gives a wrongly started
  // fade another second to show.
  clock.Seconds(2);
  player.ClickNext();
  clock.Seconds(1);
  EXPECT_EQ(player.frameNumber, 1) << "taps do nothing while options are offered";
  EXPECT_FLOAT_EQ(player.TapHint->Opacity(), 0);

  player.Options[2]->OnClick.Emit();
  EXPECT_FALSE(player.waitClick);
  EXPECT_EQ(player.NextFrame().Picture(), "f3.png") << "the target shows behind at once";
  // Just short of the 0.75 s for which the fade is held back after a pick.
  clock.Seconds(0.7);
  EXPECT_EQ(player.value, 0) << "the fade waits while the panel closes";
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 3; }, 1));
  // Counted from the end of the 1.5 s start lock: 0.75 + 0.23 + 3.0 + 0.75 = 4.73 s, where 3.0 is
  // the time waited above with the options open. The wide tolerance leaves room for steps not
  // counted one by one.
  EXPECT_NEAR(clock.Now() - 1.5, 0.75 + 1 / 4.4 + 3.0 + 0.75, 0.5);
}

TEST_F(LivePlayerTest, TheQuestionStaysAboveTheOptionsThatAnswerIt) {
  VideoFrames stream = KeyFrames(3);
  stream.Subtitles = {Subtitle(0, "Which way?"), Subtitle(1, "No question here")};
  // Both options of frame 0 jump to frame 2, so the subtitle of frame 1 is not shown on the way
  // and must not turn up as the question there.
  stream.Choices = {{0, {Option("left", 2), Option("right", 2)}}, {2, {Option("end", -2)}}};
  LivePlayer& player = Open(stream);
  // Reaching the options takes a tap that closes the subtitle; its text then has to appear in the
  // question box instead.
  ASSERT_NE(TapToOptions(), nullptr);
  EXPECT_FALSE(player.SubtitleBox->IsShown());
  ASSERT_TRUE(player.Question().IsShown());
  EXPECT_EQ(player.QuestionText().Text(), "Which way?");
  // The places are measured half a second after the options open, not while the panel may still be
  // moving.
  clock.Seconds(0.5);
  const Rect question = player.Question().ScreenRect();
  for (Button* button : player.Options) {
    if (!button->IsShown()) continue;
    // Screen y grows downwards, so the bottom edge of the question may touch the top of a button
    // but not pass it.
    EXPECT_LE(question.y + question.h, button->ScreenRect().y) << "the question covers an option";
  }

  player.Options[2]->OnClick.Emit();
  EXPECT_FALSE(player.Question().IsShown()) << "a pick takes the question away with the options";
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 2 && player.OfferedChoices(); }, 5));
  EXPECT_FALSE(player.Question().IsShown()) << "options without a subtitle of their own frame ask nothing";
}

INSTANTIATE_TEST_SUITE_P(Counts, LiveOptionButtonsTest,
                         ::testing::Values(ButtonsCase{1, "--x"}, ButtonsCase{2, "-xx"}, ButtonsCase{3, "xxx"}));

struct JumpCase {
  const char* name;
  int atFrame;
  int goToFrame;
  bool ends;
  int landsOn;  // when it does not end
};

class LiveJumpTest : public LivePlayerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(LiveJumpTest, AnOptionGoesOnEndsOrJumps) {
  const JumpCase& c = GetParam();
  VideoFrames stream = KeyFrames(3);
  stream.Choices = {{c.atFrame, {Option("pick", c.goToFrame)}}};
  LivePlayer& player = Open(stream);
  ASSERT_NE(TapToOptions(), nullptr);
  ASSERT_EQ(player.frameNumber, c.atFrame);
  // Makes the choice directly, without a button. An end takes effect within the call, so it is
  // checked without running the clock.
  player.MakeChoice(stream.Choices[0].Choices[0]);
  if (c.ends) {
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.IsShown());
    return;
  }
  EXPECT_EQ(ended, 0);
  // Runs until the stream waits for a tap again. In each case that goes on, the landing frame
  // differs from the one left, so stopping too early would fail the next check.
  ASSERT_TRUE(clock.RunUntil([&] { return player.waitClick; }, 3));
  EXPECT_EQ(player.frameNumber, c.landsOn);
  EXPECT_TRUE(player.IsShown());
}

// The stream has frames 0 to 2. At frame 2 a target of -1 finds no next frame and ends the stream,
// while 0 is a real target and jumps back; 9 names no frame and is treated as -1 would be, going
// from 0 to 1.
INSTANTIATE_TEST_SUITE_P(Jumps, LiveJumpTest,
                         ::testing::Values(JumpCase{"NextAtTheLastFrameEnds", 2, -1, true, 0},
                                           JumpCase{"ZeroAtTheLastFrameJumpsBack", 2, 0, false, 0},
                                           JumpCase{"EndAtOnceFromTheFirstFrame", 0, -2, true, 0},
                                           JumpCase{"EndAtOnceMidStream", 1, -2, true, 0},
                                           JumpCase{"NextInOrder", 0, -1, false, 1},
                                           JumpCase{"Forward", 0, 2, false, 2},
                                           JumpCase{"PastTheLastFrameGoesOnInOrder", 0, 9, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivePlayerTest, AMissingSubtitleTranslationFallsBackAndAMissingOptionLabelStaysEmpty) {
  settings.SetLocale(Language::Russian);
  VideoFrames stream = KeyFrames(2);
  stream.Subtitles = {Subtitle(0, "Only English"), Subtitle(0, "Both", "Оба")};
  stream.Choices = {{0, {Option("Go", -1, "Дальше"), Option("Untranslated", -2)}}};
  LivePlayer& player = Open(stream);
  ASSERT_TRUE(clock.RunUntil([&] { return player.SubtitleBox->IsShown(); }, 3));
  EXPECT_EQ(player.SubtitleText->Text(), "Only English");
  ASSERT_TRUE(TapWhenAccepted());
  clock.Frames(1);
  EXPECT_EQ(player.SubtitleText->Text(), "Оба");
  ASSERT_TRUE(TapWhenAccepted());
  ASSERT_NE(RunUntilOptions(), nullptr);
  // Two options take buttons 1 and 2. The one without Russian text gets an empty label, unlike the
  // subtitle above, which fell back to English.
  EXPECT_EQ(player.Options[1]->Text(), "Дальше");
  EXPECT_EQ(player.Options[2]->Text(), "");
}

TEST_F(LivePlayerTest, InBetweenFramesGoOnByThemselvesAndKeyFramesWait) {
  VideoFrames stream = MakeVideo(4, "show");
  LivePlayer& player = Open(stream);
  ASSERT_TRUE(TapToFrame(1));
  const double frame1At = clock.Now();
  ASSERT_TRUE(clock.RunUntil([&] { return player.frameNumber == 2; }, 1));
  // Frame 1 is an in-between frame: it holds for 0.15 s and fades for 0.23 s, so frame 2 follows
  // about 0.38 s later with no tap.
  EXPECT_NEAR(clock.Now() - frame1At, 0.15 + 1 / 4.4, 3 * kStep);
  EXPECT_TRUE(player.waitClick);
  clock.Seconds(3);
  EXPECT_EQ(player.frameNumber, 2) << "a key frame waits for a tap";

  // Without in-between frames every frame waits and WaitTime is not used.
  VideoFrames keyed = KeyFrames(4);
  // So long a wait would overrun the time limits of TapToFrame if it were used.
  keyed.WaitTime = 100;
  player.Hide();
  Open(keyed);
  ASSERT_TRUE(TapToFrame(1));
  EXPECT_TRUE(player.waitClick);
}

TEST_F(LivePlayerTest, AnInBetweenLastFrameWaitsForTheTapThatEndsTheStream) {
  VideoFrames stream = MakeVideo(2, "show");
  LivePlayer& player = Open(stream);
  ASSERT_TRUE(TapToFrame(1));
  // An in-between frame would move on after about 0.38 s, so 2 s show that the last one stays.
  clock.Seconds(2);
  EXPECT_EQ(player.frameNumber, 1) << "it does not go round to frame 0 by itself";
  EXPECT_TRUE(player.CloseHint->IsShown());
  ASSERT_TRUE(TapWhenAccepted());
  EXPECT_EQ(ended, 1);
}

TEST_F(LivePlayerTest, ALongTickAdvancesTheFadeByAtMostAFiftiethOfASecond) {
  VideoFrames stream = KeyFrames(2);
  LivePlayer& player = Open(stream);
  ASSERT_TRUE(TapWhenAccepted());
  // Ticks the loop directly, because the manual clock moves in small fixed steps. Each 0.5 s tick
  // counts as 0.05 s of fading, 0.05 x 4.4 = 0.22, so two give 0.44; uncut, the first alone would
  // come to 2.2 and finish the fade.
  loop.Tick(0.5);
  loop.Tick(0.5);
  EXPECT_FLOAT_EQ(player.value, 2 * 0.05f * 4.4f);
  EXPECT_EQ(player.frameNumber, 0);
}

struct EffectsCase {
  bool once;
  std::size_t plays;
};

class LiveEffectsTest : public LivePlayerTest, public ::testing::WithParamInterface<EffectsCase> {};

TEST_P(LiveEffectsTest, AFrameRevisitedByAJumpPlaysItsEffectAgainUnlessOnce) {
  VideoFrames stream = KeyFrames(3);
  stream.PlayEffectsOnce = GetParam().once;
  // Two effects on one frame: the first plays and the second must stay silent on each visit.
  stream.SoundEffects = {{1, "bell.wav", 0.6f}, {1, "never.wav", 0.6f}};
  stream.Choices = {{2, {Option("again", 1), Option("stop", -2)}}};
  LivePlayer& player = Open(stream);
  // The first visit to frame 2 picks "again" and goes back to frame 1, the second picks "stop".
  // Frame 1 is thus shown twice, which gives one play with `once` and two without.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_NE(TapToOptions(), nullptr) << visit;
    player.MakeChoice(player.OfferedChoices()->Choices[visit == 0 ? 0 : 1]);
  }
  EXPECT_EQ(ended, 1);
  const auto plays = audio.CallsOf("PlayOneShot");
  EXPECT_EQ(plays.size(), GetParam().plays);
  for (const auto& call : plays) EXPECT_EQ(call.clip, "bell.wav");
}

INSTANTIATE_TEST_SUITE_P(Once, LiveEffectsTest, ::testing::Values(EffectsCase{true, 1}, EffectsCase{false, 2}));

TEST_F(LivePlayerTest, TheLoopRampsWithTheFramesAndNothingSoundsWithSoundsOff) {
  VideoFrames stream = KeyFrames(4);
  stream.Sound = "loop.wav";
  stream.StartVolume = 0.2f;
  stream.EndVolume = 0.6f;
  stream.SoundEffects = {{0, "start.wav", 0.5f}};
  LivePlayer& player = Open(stream);
  EXPECT_EQ(audio.CallsOf("Play").size(), 1u);
  EXPECT_EQ(audio.CallsOf("PlayOneShot").size(), 1u) << "the frame-0 effect plays during the start lock";
  ASSERT_TRUE(TapWhenAccepted());
  // The tap above leaves frame 0; this one is accepted on frame 1 and leads to frame 2.
  ASSERT_TRUE(TapToFrame(2, 5));
  clock.Frames(1);
  // At frame 2 of 4 the ramp stands at 0.2 + 0.4 x 2 / 4 = 0.4; the clock frame before it lets the
  // new volume reach the voice.
  EXPECT_FLOAT_EQ(player.Sound().AudioMainLoop()->Volume(), 0.2f + 0.4f * 2 / 4);
  player.CloseButton().OnClick.Emit();
  EXPECT_FALSE(player.Sound().AudioMainLoop()->IsPlaying());

  settings.SetSounds(false);
  // Drops the calls of the first opening, so the empty lists below speak for the second one alone.
  audio.Clear();
  Open(stream);
  clock.Seconds(3);
  EXPECT_TRUE(audio.CallsOf("Play").empty());
  EXPECT_TRUE(audio.CallsOf("PlayOneShot").empty());
}

TEST_F(LivePlayerTest, TheHintsSayWhetherTheNextTapEndsAndTheMarkersFadeIn) {
  VideoFrames stream = KeyFrames(2);
  LivePlayer& player = Open(stream);
  EXPECT_TRUE(player.NextHint->IsShown());
  EXPECT_FALSE(player.CloseHint->IsShown());
  clock.Seconds(0.5);
  EXPECT_GT(player.Like->Opacity(), 0);
  EXPECT_LT(player.Like->Opacity(), 1);
  // Frame 1 is the last, so from here the next tap ends the stream and the two hints change
  // places.
  ASSERT_TRUE(TapToFrame(1));
  EXPECT_FALSE(player.NextHint->IsShown());
  EXPECT_TRUE(player.CloseHint->IsShown());
  clock.Seconds(1);
  EXPECT_GT(player.TapHint->Opacity(), 0.9f);
  EXPECT_FLOAT_EQ(player.Like->Opacity(), 1);
  ASSERT_TRUE(TapWhenAccepted());
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace pl
