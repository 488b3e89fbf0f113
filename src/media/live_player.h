// LivePlayer: watches one live stream, step by step. The stream stops at its key frames until
// the player taps; in-between frames go on by themselves; subtitles show one at a time at
// their frames; at some frames the player picks one of up to three options, which may jump
// to another frame or end the stream. A stream watched to its end is recorded in the
// progress (GameState::SetLiveEnded); closing it before then records nothing.
//
// The view is reused for every stream: showing it starts the stream from frame 0, ending the
// stream hides it.
#pragma once

#include <memory>
#include <vector>

#include "content/language.h"
#include "content/records.h"
#include "media/frame_stage.h"
#include "media/media_look.h"
#include "media/media_sound.h"
#include "platform/core/signal.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/label.h"

namespace pl {

class LivePlayer : public View {
 public:
  // Starts hidden, covering the whole screen on top of everything. It speaks the language of
  // `settings`, which outlives it, and plays sounds while their setting is on.
  LivePlayer(Screen& screen, const MediaLook& look, const PlayerSettings& settings);

  // The stream to watch; written before the view is shown.
  const ::pl::VideoFrames* VideoFrames = nullptr;
  // VideoFrames, then Show.
  void Open(const ::pl::VideoFrames& stream);

  Image& CurrentFrame() const { return stage_->CurrentFrame(); }
  Image& NextFrame() const { return stage_->NextFrame(); }
  View& MaskRect() const { return stage_->MaskRect(); }
  ::pl::CameraShaker* CameraShaker;
  FadeGroup* RedPoint;
  FadeGroup* Like;
  FadeGroup* TapHint;
  View* NextHint;
  View* CloseHint;
  View* SubtitleBox;
  Label* SubtitleText;
  Animator* OptionsAnimator;
  std::vector<Button*> Options;
  Button& CloseButton() const { return *close_; }
  const MediaSound& Sound() const { return sound_; }

  int frameNumber = 0;
  float value = 0;
  double waitToTime = 0;
  bool waitClick = false;
  float likeAlpha = -1;
  double startAnimation = 0;
  double lockSubtitleToTime = 0;
  std::vector<const VideoSubtitle*> alreadyShow;
  int optionsFrameNumber = -1;
  std::vector<const VideoSoundEffect*> sfxAlready;
  int optionNextFrame = -1;

  // A tap anywhere on the stream.
  void ClickNext() { ClickNext(false); }
  // Dismisses a subtitle, moves the stream on or ends it; `force` when an option was picked.
  void ClickNext(bool force);
  void MakeChoice(const VideoChoice& option);
  // The subtitle in `language`, its English text where that one is blank.
  static std::string GetLocalizedText(const VideoSubtitle& subtitle, Language language);
  // An option's label in `language`, as written: an empty field is an empty label.
  static std::string OptionLabel(const VideoChoice& option, Language language);

  // ---- For a player that stands in for a person (autoplay, screenshots) ----
  // Whether a tap now would dismiss the subtitle or move the stream on. False while the
  // frame's subtitles or options are still to come on the next tick.
  bool AcceptsTapNow() const;
  // The options on offer now, or none.
  const VideoFrameChoices* OfferedChoices() const;
  // The question shown above the options, when they answer a subtitle.
  const View& Question() const { return *question_; }
  const Label& QuestionText() const { return *questionText_; }

  Signal<const VideoSubtitle&, const std::string&> OnSubtitle;
  Signal<const VideoChoice&> OnChoice;
  // Options were offered, with their labels top to bottom.
  Signal<const std::vector<std::string>&> OnOptionsShown;
  // The stream was watched to its end; the owner records it (GameState::SetLiveEnded) as
  // the first to hear.
  Signal<const ::pl::VideoFrames&> OnEnded;

 protected:
  void OnShow() override;
  void OnHide() override;
  void Update() override;
  void LayoutChildren() override;
  bool AcceptsTap() const override { return true; }
  void OnTap(Vec2) override { ClickNext(); }

 private:
  bool StartPassed() const { return startAnimation < Time(); }
  bool IsKeyFrame(int frame) const;
  const VideoFrameChoices* ChoicesAt(int frame) const;
  int GetNextFrameNumber() const;
  void SetFrame();
  void SetOptions(const VideoFrameChoices* entry);
  void RemoveOptions();

  const MediaLook& look_;
  const PlayerSettings& settings_;
  FrameStage* stage_;
  View* top_;
  Panel* badge_;
  Label* badgeText_;
  View* optionsPanel_;
  // The frame's last subtitle, repeated above the options it asks about.
  View* question_;
  Label* questionText_;
  // The frame whose subtitle the question repeats; -1 for none.
  int questionFrame_ = -1;
  Label* tapLabel_;
  Button* close_;
  MediaSound sound_;
  std::vector<Connection> optionTaps_;
  Connection closeTap_;
  Connection keys_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pl
