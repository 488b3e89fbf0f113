// LivePlayer: opening, the frame tick, subtitles, options, taps and the end.
#include "media/live_player.h"

#include <algorithm>
#include <cmath>

#include "content/language.h"
#include "localization/localized_ui.h"
#include "platform/core/log.h"
#include "platform/ui/panel.h"
#include "platform/ui/screen.h"
#include "platform/ui/vertical_stack.h"
#include "progress/game_settings.h"
#include "media/video_window.h"

namespace pl {
namespace {

// Until this long after opening, taps, options, subtitles and the tap hint are held back.
constexpr double kStartLock = 1.5;
// A subtitle cannot be dismissed, and an option's pick holds the fade, this long.
constexpr double kSubtitleLock = 0.75;
constexpr double kChoiceHold = 0.75;
// A fade advances by at most this much frame time per tick: on a slow machine it takes
// longer rather than skipping frames.
constexpr double kMaxFadeStep = 0.05;
constexpr std::size_t kOptionButtons = 3;
constexpr float kMargin = 24;

const Color kLiveRed = Color::Rgb(232, 52, 64);

}  // namespace

LivePlayer::LivePlayer(Screen& screen, const MediaLook& look, const PlayerSettings& settings)
    : View(screen), look_(look), settings_(settings), sound_(look.audio, settings) {
  FillParent();
  SetOnTop(true);
  SetBlocksTaps(true);
  // The stream takes Space and Enter (and the options 1 to 3) while no control has the
  // focus; the focus ring goes only to its controls.
  SetFocusable(false);
  keys_ = GetScreen().OnKey.Connect([this](KeyPress& press) {
    if (!IsVisible() || press.handled) return;
    std::vector<View*> options(Options.begin(), Options.end());
    if (const auto index = DigitIndex(press.key))
      press.handled = GetScreen().ActivateNth(std::move(options), *index);
    else if (press.key == Key::Enter || press.key == Key::Space)
      press.handled = true, ClickNext();
  });
  Add<Panel>(Color::Black()).FillParent();
  stage_ = &Add<FrameStage>();
  CameraShaker = &stage_->Shaker();

  // The top: a shade, the badge in the player's language, the blinking red point beside the
  // close control, the like marker, the close control.
  top_ = &Add<Panel>(Color{0, 0, 0, 0.3f});
  badge_ = &top_->Add<Panel>(Color::Rgb(200, 30, 40));  // white reads on it at 5.7:1
  badge_->SetCornerRadius(6);
  badgeText_ = &badge_->Add<Label>("", 16);
  badgeText_->SetBold(true);
  badgeText_->SetColor(Color::White());
  badgeText_->SetWrap(false);
  badgeText_->SetAlign(TextAlign::Center);
  badgeText_->SetVerticalAlign(VerticalAlign::Middle);
  badgeText_->FillParent();
  if (look.texts) badgeText_->AddComponent<LocalizedUI>(*look.texts, "live.title");
  auto& point = top_->Add<Panel>(kLiveRed);
  point.SetSize({18, 18});
  point.SetCircle(true);
  RedPoint = &point.AddComponent<FadeGroup>();

  auto& like = Add<Panel>(Color{0, 0, 0, 0.35f});
  like.SetCircle(true);
  like.SetSize({56, 56});
  if (look.likeIcon.empty()) {
    auto& heart = like.Add<Label>("♥", 30);
    heart.FillParent();
    heart.SetColor(kLiveRed);
    heart.SetAlign(TextAlign::Center);
    heart.SetVerticalAlign(VerticalAlign::Middle);
  } else {
    auto& heart = like.Add<Image>(look.likeIcon);
    heart.FillParent(Insets::All(14));
    heart.SetColor(kLiveRed);
  }
  Like = &like.AddComponent<FadeGroup>(0.f);

  // The subtitle panel and the option buttons, near the bottom; they never show together.
  // While options are offered, the question above them repeats the frame's last subtitle,
  // which the player has tapped away, so the options are read against what they answer.
  auto addCaption = [&](Label*& text) -> View& {
    auto& box = Add<VerticalStack>(0, Insets{14, 18, 14, 18});
    box.SetColor(Color{0, 0, 0, 0.62f});
    box.SetCornerRadius(16);
    text = &box.Add<Label>("", 22);
    text->SetColor(Color::White());
    text->SetAlign(TextAlign::Center);
    text->SetAutoHeight(true);
    box.Hide();
    return box;
  };
  SubtitleBox = &addCaption(SubtitleText);
  question_ = &addCaption(questionText_);
  question_->SetBlocksTaps(false);

  auto& options = Add<VerticalStack>(12);
  optionsPanel_ = &options;
  for (std::size_t i = 0; i < kOptionButtons; ++i) {
    auto& button = options.Add<Button>();
    button.SetColor(Color{1, 1, 1, 0.92f});
    button.SetPressedColor(Color::Rgb(255, 224, 228));
    button.SetTextColor(Color::Rgb(30, 30, 36));
    button.SetCornerRadius(26);
    button.SetFontSize(21);
    button.SetBold(true);
    button.SetPadding(14);
    button.SetAutoHeight(true, 56);
    button.Hide();
    Options.push_back(&button);
  }
  OptionsAnimator = &options.AddComponent<Animator>();
  OptionsAnimator->Configure("Visible", FlagMotion{Motion::SlideFromBottom, 0.3, 0});
  options.Hide();

  // The hint to tap, with the mark of what the tap does: go on, or end the stream.
  auto& hint = Add<Panel>(Color{0, 0, 0, 0.45f});
  hint.SetCircle(true);
  hint.SetBlocksTaps(false);
  TapHint = &hint.AddComponent<FadeGroup>(0.f);
  TapHint->SetBlocksTaps(false);
  tapLabel_ = &hint.Add<Label>("", 19);
  tapLabel_->SetColor(Color::White());
  tapLabel_->SetVerticalAlign(VerticalAlign::Middle);
  auto addMark = [&](const char* glyph) -> View& {
    auto& mark = hint.Add<Label>(glyph, 22);
    mark.SetColor(Color::White());
    mark.SetBold(true);
    mark.SetFixedSize(true);  // a pictogram beside the words
    mark.SetVerticalAlign(VerticalAlign::Middle);
    return mark;
  };
  NextHint = &addMark("›");
  CloseHint = &addMark("■");
  CloseHint->Hide();

  close_ = &AddCloseControl(*this, look);
  closeTap_ = close_->OnClick.Connect([this] { Hide(); });
  Hide();
}

void LivePlayer::LayoutChildren() {
  View::LayoutChildren();
  const float w = Width(), h = Height();
  top_->SetRect({0, 0, w, 116});
  // Beside the blinking point, clear of the corner where a stream's pictures may carry a mark.
  const float badgeWidth = std::min(badgeText_->PreferredWidth() + 20, w / 2);
  const float badgeGrowth = GetScreen().TextGrowth(badgeText_->Style());
  badge_->SetRect({w - 52 - 18 - 34 - 12 - badgeWidth, 43 - badgeGrowth / 2, badgeWidth, 30 + badgeGrowth});
  close_->SetPosition({w - 52 - 18, 32});
  RedPoint->GetView().SetPosition({w - 52 - 18 - 34, 49});
  Like->GetView().SetPosition({w - 56 - 16, 132});
  const float inner = w - 2 * kMargin;
  const float optionsHeight = optionsPanel_->PreferredHeight(inner);
  optionsPanel_->SetRect({kMargin, h - kMargin - 36 - optionsHeight, inner, optionsHeight});
  const float subtitleHeight = SubtitleBox->PreferredHeight(inner);
  SubtitleBox->SetRect({kMargin, h - 130 - subtitleHeight, inner, subtitleHeight});
  // The panel's height counts only the buttons shown, so the question sits just above them.
  const float questionHeight = question_->PreferredHeight(inner);
  question_->SetRect({kMargin, optionsPanel_->GetRect().y - 16 - questionHeight, inner, questionHeight});
  const float textWidth = tapLabel_->PreferredWidth();
  const float hintWidth = textWidth + 28 + 44;
  const float hintHeight = 48 + GetScreen().TextGrowth(tapLabel_->Style());
  TapHint->GetView().SetRect({(w - hintWidth) / 2, h - 92, hintWidth, hintHeight});
  tapLabel_->SetRect({22, 0, textWidth, hintHeight});
  NextHint->SetRect({22 + textWidth + 10, 0, 24, hintHeight});
  CloseHint->SetRect({22 + textWidth + 10, 0, 24, hintHeight});
}

void LivePlayer::Open(const ::pl::VideoFrames& stream) {
  VideoFrames = &stream;
  Show();
}

// ---- Content lookups ----------------------------------------------------------------------

// The last frame always waits: the end of a stream comes from a tap there, and a last
// in-between frame would go on to frame 0 by itself, so a stream with an even number of frames
// could never end.
bool LivePlayer::IsKeyFrame(int frame) const {
  const int last = static_cast<int>(VideoFrames->Frames.size()) - 1;
  return !VideoFrames->HasIntermediateFrames || frame % 2 == 0 || frame == last;
}

const VideoFrameChoices* LivePlayer::ChoicesAt(int frame) const {
  // An entry without options offers nothing: the stream goes on at a tap, as at a frame
  // without an entry, instead of waiting for an option that never comes.
  const auto& entries = VideoFrames->Choices;
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const VideoFrameChoices& entry) {
    return entry.FrameNumber == frame && !entry.Choices.empty();
  });
  return it == entries.end() ? nullptr : &*it;
}

int LivePlayer::GetNextFrameNumber() const {
  if (optionNextFrame >= 0) return optionNextFrame;
  return frameNumber + 1 < static_cast<int>(VideoFrames->Frames.size()) ? frameNumber + 1 : 0;
}

std::string LivePlayer::GetLocalizedText(const VideoSubtitle& subtitle, Language language) {
  return ChooseText(subtitle.Message, FieldOf(subtitle, subtitle.Message, language));
}

std::string LivePlayer::OptionLabel(const VideoChoice& option, Language language) {
  return FieldOf(option, option.Message, language);
}

// ---- Opening and closing -------------------------------------------------------------------

void LivePlayer::OnShow() {
  // A stream without frames cannot be shown; the checker reports it.
  if (!VideoFrames || VideoFrames->Frames.empty()) {
    Log::Error("a live stream without frames cannot be watched");
    Loop().AtEndOfFrame([alive = std::weak_ptr<bool>(alive_), this] {
      if (alive.lock()) Hide();
    });
    return;
  }
  alreadyShow.clear();
  sfxAlready.clear();
  SubtitleBox->Hide();
  question_->Hide();
  questionFrame_ = -1;
  RemoveOptions();
  OptionsAnimator->SetBoolImmediate("Visible", false);

  frameNumber = 0;
  value = 0;
  optionsFrameNumber = -1;
  optionNextFrame = -1;

  TapHint->SetOpacity(0);
  Like->SetOpacity(0);
  likeAlpha = -1;
  startAnimation = Time() + kStartLock;
  tapLabel_->SetText(look_.Label("live.tap"));

  // The setting is read before frame 0's effect can play.
  sound_.Open(VideoFrames->Sound, VideoFrames->StartVolume);
  stage_->Open(*VideoFrames);
  SetFrame();
  // The frames' own height against the phone's, as the drift was made for a full-height frame.
  CameraShaker->SetFactorY(stage_->MaskHeight() / Screen::kHeight);

  sound_.StartLoop();
}

void LivePlayer::OnHide() {
  for (Button* button : Options) button->Hide();
  RemoveOptions();
  sound_.Close();
  stage_->Close();
}

// ---- Frames --------------------------------------------------------------------------------

void LivePlayer::SetFrame() {
  const ::pl::VideoFrames& stream = *VideoFrames;
  const auto effect = std::find_if(stream.SoundEffects.begin(), stream.SoundEffects.end(),
                                   [&](const VideoSoundEffect& e) { return e.FrameNumber == frameNumber; });
  if (effect != stream.SoundEffects.end()) {
    const bool played = std::find(sfxAlready.begin(), sfxAlready.end(), &*effect) != sfxAlready.end();
    if (!stream.PlayEffectsOnce || !played) sound_.PlayEffect(effect->Sound, effect->Volume);
    if (stream.PlayEffectsOnce && !played) sfxAlready.push_back(&*effect);
  }

  // The jump that led here is cleared before the frame behind is chosen, so after a jump the
  // picture behind is the frame after the target and the fade out of the target is a real one.
  optionNextFrame = -1;
  const int following = GetNextFrameNumber();
  // Every frame shown sets up its options anew, so a stream that comes back to a frame (even
  // by a jump to that very frame) offers them again.
  optionsFrameNumber = -1;

  stage_->ShowCurrent(stream.Frames[static_cast<std::size_t>(frameNumber)]);
  stage_->ShowNext(stream.Frames[static_cast<std::size_t>(following)]);
  stage_->ResetColors();
  NextHint->SetShown(following > 0);
  CloseHint->SetShown(following == 0);

  if (IsKeyFrame(frameNumber))
    waitClick = true;
  else
    waitToTime = Time() + stream.WaitTime;
}

void LivePlayer::Update() {
  if (!VideoFrames || VideoFrames->Frames.empty()) return;
  const ::pl::VideoFrames& stream = *VideoFrames;
  const double now = Time();
  const double dt = Loop().FrameTime();
  const float progress = std::clamp(static_cast<float>(frameNumber) / static_cast<float>(stream.Frames.size()), 0.f, 1.f);
  sound_.SetLoopVolume(stream.StartVolume + (stream.EndVolume - stream.StartVolume) * progress);
  // The red point blinks, or with reduced motion stays lit.
  RedPoint->SetOpacity(GetScreen().ReducedMotion() ? 1.f : static_cast<float>(std::sin(3 * now) + 0.5));

  if (waitClick) {
    const bool started = StartPassed();
    const VideoFrameChoices* choices = ChoicesAt(frameNumber);
    if (started && lockSubtitleToTime < now && !choices) {
      const float opacity = TapHint->Opacity();
      TapHint->SetOpacity(opacity + (1 - opacity) * std::clamp(static_cast<float>(3 * dt), 0.f, 1.f));
    }
    if (started && !SubtitleBox->IsShown()) {
      const auto it = std::find_if(stream.Subtitles.begin(), stream.Subtitles.end(), [&](const VideoSubtitle& s) {
        return s.FrameNumber == frameNumber && std::find(alreadyShow.begin(), alreadyShow.end(), &s) == alreadyShow.end();
      });
      if (it != stream.Subtitles.end()) {
        alreadyShow.push_back(&*it);
        SubtitleText->SetText(GetLocalizedText(*it, settings_.Locale()));
        SubtitleBox->Show();
        questionFrame_ = frameNumber;
        lockSubtitleToTime = now + kSubtitleLock;
        OnSubtitle.Emit(*it, SubtitleText->Text());
      }
    }
    if (started && optionsFrameNumber != frameNumber && !SubtitleBox->IsShown()) {
      optionsFrameNumber = frameNumber;
      SetOptions(choices);
    }
  }

  likeAlpha += static_cast<float>(3 * dt);
  Like->SetOpacity(std::clamp(likeAlpha, 0.f, 1.f));

  if (waitToTime > now || lockSubtitleToTime > now || waitClick) return;
  if (value > 1) {
    value = 0;
    frameNumber = GetNextFrameNumber();
    SetFrame();
    return;
  }
  // With reduced motion a cross-fade is a cut: the next frame shows at once.
  value = GetScreen().ReducedMotion() ? 2.f : value + static_cast<float>(std::clamp(dt, 0.0, kMaxFadeStep)) * stream.Speed;
  stage_->SetCurrentAlpha(1 - value);
}

// ---- Options -------------------------------------------------------------------------------

void LivePlayer::SetOptions(const VideoFrameChoices* entry) {
  if (!entry) return;
  const std::size_t n = std::min(entry->Choices.size(), kOptionButtons);
  for (Button* button : Options) button->Hide();
  optionTaps_.clear();
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < n; ++i) {
    const VideoChoice& option = entry->Choices[i];
    // One option takes the third button, two the second and third, three all of them.
    Button& button = *Options[i + kOptionButtons - n];
    button.Show();
    button.SetText(OptionLabel(option, settings_.Locale()));
    button.Refresh();
    optionTaps_.push_back(button.OnClick.Connect([this, &option] { MakeChoice(option); }));
    labels.push_back(button.Text());
  }
  OnOptionsShown.Emit(labels);
  if (n == 0) return;
  OptionsAnimator->SetBool("Visible", true);
  if (questionFrame_ == frameNumber) {
    questionText_->SetText(SubtitleText->Text());
    question_->Show();
  }
}

void LivePlayer::RemoveOptions() { optionTaps_.clear(); }

void LivePlayer::MakeChoice(const VideoChoice& option) {
  if (!waitClick || !StartPassed()) return;
  waitToTime = Time() + kChoiceHold;
  const int frames = static_cast<int>(VideoFrames->Frames.size());
  optionNextFrame = option.GoToFrame;
  if (optionNextFrame >= frames) {
    Log::Error("an option of the live stream " + VideoFrames->assetName + " jumps to frame " +
               std::to_string(optionNextFrame) + ", which it does not have; the stream goes on in order");
    optionNextFrame = -1;
  }
  if (optionNextFrame >= 0) stage_->ShowNext(VideoFrames->Frames[static_cast<std::size_t>(optionNextFrame)]);
  OptionsAnimator->SetBool("Visible", false);
  question_->Hide();
  RemoveOptions();
  OnChoice.Emit(option);
  ClickNext(true);
}

// ---- Taps ----------------------------------------------------------------------------------

void LivePlayer::ClickNext(bool force) {
  if (!VideoFrames || VideoFrames->Frames.empty()) return;
  if (!SubtitleBox->IsShown() && !force && ChoicesAt(frameNumber)) return;
  if (!waitClick || !StartPassed()) return;
  if (SubtitleBox->IsShown()) {
    if (lockSubtitleToTime < Time()) SubtitleBox->Hide();
    return;
  }
  waitClick = false;
  TapHint->SetOpacity(0);
  if ((GetNextFrameNumber() == 0 && optionNextFrame == -1) || optionNextFrame == -2) {
    OnEnded.Emit(*VideoFrames);
    Hide();
  }
}

bool LivePlayer::AcceptsTapNow() const {
  if (!IsVisible() || !VideoFrames || !waitClick || !StartPassed()) return false;
  if (SubtitleBox->IsShown()) return lockSubtitleToTime < Time();
  // Until the tick has shown the frame's subtitles and set up its options, a tap would skip them.
  return optionsFrameNumber == frameNumber && !ChoicesAt(frameNumber);
}

const VideoFrameChoices* LivePlayer::OfferedChoices() const {
  if (!IsVisible() || !VideoFrames || !waitClick || !StartPassed() || SubtitleBox->IsShown()) return nullptr;
  return optionsFrameNumber == frameNumber ? ChoicesAt(frameNumber) : nullptr;
}

}  // namespace pl
