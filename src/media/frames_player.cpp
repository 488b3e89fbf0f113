// FramesPlayer: opening, the frame tick, the two buttons.
#include "media/frames_player.h"

#include <algorithm>

#include "platform/ui/panel.h"
#include "platform/ui/screen.h"

namespace pl {
namespace {

// Plays a list of still frames as a looping video with sound, under a bar with pause, mute and a
// progress slider. OnShow resets the state, opens the stage and the sound, and calls SetFrame,
// which puts up a frame with its successor behind it and sets when its hold ends. Update waits for
// that moment, fades the front picture out, then advances frameNumber and calls SetFrame again.
// The buttons flip isPaused and isMuted, which Update reads on its next run.
constexpr float kControlsHeight = 104;
constexpr float kButtonSize = 60;
constexpr float kBadgeSize = 24;
constexpr Color kMutedBadge{0.75f, 0.12f, 0.12f, 1};  // white reads at 6:1 on it
// The last frame holds this long whatever the video says, so the loop's seam is brief.
constexpr double kLastFrameHold = 0.5;

// An empty icon path falls back to the text glyph, so the button is never blank.
void DressRoundButton(Button& button, const std::string& icon, const char* glyph) {
  button.SetSize({kButtonSize, kButtonSize});
  button.SetCircle(true);
  button.SetColor(Color{1, 1, 1, 0.18f});
  button.SetPressedColor(Color{1, 1, 1, 0.35f});
  button.SetPadding(16);
  button.SetFontSize(24);
  if (icon.empty())
    button.SetText(glyph);
  else
    button.SetIcon(icon);
}

}  // namespace

FramesPlayer::FramesPlayer(Screen& screen, const MediaLook& look, const PlayerSettings& settings)
    : View(screen), PlayIcon(look.playIcon), PauseIcon(look.pauseIcon), look_(look), sound_(look.audio, settings) {
  FillParent();
  stage_ = &Add<FrameStage>();
  cameraShaker = &stage_->Shaker();

  controls_ = &Add<Panel>(Color{0, 0, 0, 0.45f});
  PlayButton = &controls_->Add<Button>();
  // Starts with the pause icon because OnShow begins playing at once.
  DressRoundButton(*PlayButton, PauseIcon, "II");
  SoundButton = &controls_->Add<Button>();
  DressRoundButton(*SoundButton, look.soundIcon, "♪");
  // Muted, a red badge with a cross sits on the button's corner.
  MutedMark = &SoundButton->Add<Panel>(kMutedBadge);
  MutedMark->SetCircle(true);
  // The badge covers a corner of the sound button, so it must let taps through to it.
  MutedMark->SetBlocksTaps(false);
  MutedMark->SetRect({kButtonSize - kBadgeSize, kButtonSize - kBadgeSize, kBadgeSize, kBadgeSize});
  auto& cross = MutedMark->Add<Label>("\xE2\x9C\x95", 13);  // a multiplication x
  cross.FillParent();
  cross.SetBold(true);
  cross.SetColor(Color::White());
  cross.SetAlign(TextAlign::Center);
  cross.SetVerticalAlign(VerticalAlign::Middle);
  cross.SetWrap(false);
  cross.SetFixedSize(true);  // a mark on a fixed badge, not reading text
  PlaySlider = &controls_->Add<Slider>();
  // The slider only displays progress; Update moves it and the player cannot seek with it.
  PlaySlider->SetInteractive(false);
  PlaySlider->SetColors(Color{1, 1, 1, 0.3f}, Color::White(), Color::Clear());

  playTap_ = PlayButton->OnClick.Connect([this] { TogglePause(); });
  soundTap_ = SoundButton->OnClick.Connect([this] { ToggleMute(); });
  ShowSoundState();
}

void FramesPlayer::ToggleMute() {
  isMuted = !isMuted;
  ShowSoundState();
}

void FramesPlayer::ShowSoundState() { MutedMark->SetShown(isMuted); }

void FramesPlayer::LayoutChildren() {
  View::LayoutChildren();
  controls_->SetRect({0, Height() - kControlsHeight, Width(), kControlsHeight});
  const float y = (kControlsHeight - kButtonSize) / 2;
  PlayButton->SetPosition({24, y});
  SoundButton->SetPosition({Width() - 24 - kButtonSize, y});
  // Also the margin kept on the right for the sound button: 24 + 60 + 20 = 104, so a bar 400 wide
  // leaves a slider of 192.
  const float left = 24 + kButtonSize + 20;
  PlaySlider->SetRect({left, kControlsHeight / 2 - 8, Width() - 2 * left, 16});
}

// Wraps to 0 after the last frame: three frames go 0, 1, 2, 0. A single frame is its own
// successor.
int FramesPlayer::FrameAfter(int frame) const {
  const int count = static_cast<int>(VideoFrames->Frames.size());
  return frame + 1 < count ? frame + 1 : 0;
}

// The icon shows what a tap will do, not the current state, so isPaused must be set before this is
// called.
void FramesPlayer::ShowPlayIcon() {
  const std::string& icon = isPaused ? PlayIcon : PauseIcon;
  if (icon.empty())
    PlayButton->SetText(isPaused ? "▶" : "II");
  else
    PlayButton->SetIcon(icon);
  PlayButton->Refresh();
}

void FramesPlayer::OnShow() {
  isPaused = false;
  ShowPlayIcon();
  isMuted = false;
  ShowSoundState();
  frameNumber = 0;
  value = 0;
  // A video without frames has nothing to show; the checker reports it.
  if (!VideoFrames || VideoFrames->Frames.empty()) return;
  // The order matters: SetFrame draws on the opened stage and may move the loop's position, so
  // both are opened before it and the loop starts after it.
  stage_->Open(*VideoFrames);
  sound_.Open(VideoFrames->Sound, VideoFrames->StartVolume);
  SetFrame();
  sound_.StartLoop();
}

void FramesPlayer::OnHide() {
  sound_.Close();
  stage_->Close();
}

// Needs a video with at least one frame and a frameNumber within its list; OnShow and Update
// return early otherwise.
void FramesPlayer::SetFrame() {
  const ::pl::VideoFrames& video = *VideoFrames;
  // Applies to the first showing as well as to each replay, since both begin at frame 0.
  if (video.ResetOnReplay && frameNumber == 0) sound_.SetLoopPosition(video.ResetToTime);
  const auto effect = std::find_if(video.SoundEffects.begin(), video.SoundEffects.end(),
                                   [&](const VideoSoundEffect& e) { return e.FrameNumber == frameNumber; });
  // Only the first effect listed for a frame plays. One skipped while muted is not made up for
  // when the sound comes back.
  if (effect != video.SoundEffects.end() && !isMuted) sound_.PlayEffect(effect->Sound, effect->Volume);
  const int next = FrameAfter(frameNumber);
  stage_->ShowCurrent(video.Frames[static_cast<std::size_t>(frameNumber)]);
  stage_->ShowNext(video.Frames[static_cast<std::size_t>(next)]);
  // The fade left the front picture transparent; it now holds the picture that was behind it, so
  // making it opaque again changes nothing on screen.
  stage_->ResetColors();
  // Frames 0, 2, 4... (the first, third, fifth) hold WaitOddFrameTime, the others WaitTime.
  const double hold = next == 0 ? kLastFrameHold : (frameNumber % 2 == 1 ? video.WaitTime : video.WaitOddFrameTime);
  // With three frames, WaitOddFrameTime 2 and WaitTime 1, the holds are 2, 1 and 0.5 seconds.
  waitToTime = Time() + hold;
}

void FramesPlayer::Update() {
  if (!VideoFrames || VideoFrames->Frames.empty()) return;
  const ::pl::VideoFrames& video = *VideoFrames;
  const double dt = Loop().FrameTime();
  const auto count = static_cast<float>(video.Frames.size());

  if (!isPaused) {
    // Back at frame 0 after a pass, the slider is still near its end and returns to 0; the small
    // values that follow do not trigger this again.
    if (frameNumber == 0 && PlaySlider->Value() > 0.5f) PlaySlider->SetValue(0, Notify::No);
    // Estimated seconds for one pass, an average hold plus one fade per frame: waits of 1 and 3
    // with Speed 2 give 2.5 a frame, 25 for ten frames.
    const double pass = ((video.WaitTime + video.WaitOddFrameTime) * 0.5 + 1.0 / video.Speed) * count;
    PlaySlider->SetValue(PlaySlider->Value() + static_cast<float>(dt / pass), Notify::No);
  }

  const float progress = std::clamp(static_cast<float>(frameNumber) / count, 0.f, 1.f);
  // Set on each update, which is how a mute reaches the running loop. With four frames, a volume
  // from 1 to 0 steps through 1, 0.75, 0.5 and 0.25.
  sound_.SetLoopVolume(isMuted ? 0.f : video.StartVolume + (video.EndVolume - video.StartVolume) * progress);

  if (Time() >= waitToTime) {
    // Tested before value grows, so the fully faded picture stays for one update before the
    // switch. At Speed 4 and 0.1 seconds an update, value runs 0.4, 0.8, 1.2, and the fourth
    // update advances the frame.
    if (value > 1) {
      value = 0;
      frameNumber = FrameAfter(frameNumber);
      SetFrame();
      return;
    }
    // With reduced motion a cross-fade is a cut: the next frame shows at once.
    value = GetScreen().ReducedMotion() ? 2.f : value + static_cast<float>(dt) * video.Speed;
    // May go below 0 on the last step; SetCurrentAlpha clamps it.
    stage_->SetCurrentAlpha(1 - value);
    return;
  }
  // Paused during a hold: the hold does not run out.
  if (isPaused) waitToTime += dt;
}

// The sound loop and the camera drift stop and restart together with the frame holds.
void FramesPlayer::TogglePause() {
  isPaused = !isPaused;
  ShowPlayIcon();
  if (isPaused) {
    sound_.PauseLoop();
    cameraShaker->Pause();
  } else {
    sound_.StartLoop();
    cameraShaker->Resume();
  }
}

}  // namespace pl
