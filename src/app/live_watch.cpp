// LiveWatch: the queue of streams, the taps and the hour after which it gives up.
#include "app/live_watch.h"

#include <algorithm>

#include "content/libraries.h"
#include "conversation/message.h"
#include "progress/game_state.h"

namespace pl {

// Plays queued live streams one at a time with no person at the screen. Each LateUpdate does one
// thing: it starts the stream at the front of the queue, gives up on one that has run past
// kGiveUpSeconds, or makes one move through TapThrough. A stream's end arrives through the
// player's OnEnded signal, which records it in GameState, runs the hook and then calls Finish. A
// set watching_ goes with one count held in pauseCount_, so the two must change together.
const VideoFrames* UnendedLive(const Message& message) {
  const auto* live = AssetAs<VideoFrames>(message.attachment);
  if (!live || message.isChoice || !AppLibrary::Instance || !AppLibrary::Instance->IsLiveStream(*live)) return nullptr;
  if (GameState::Instance && GameState::Instance->LiveEnded(*live)) return nullptr;
  return live;
}

bool TapThrough(LivePlayer& player, ChoicePicker& picker) {
  if (const VideoFrameChoices* offered = player.OfferedChoices()) {
    // The pick is limited to the smaller count: with 4 choices and 3 options in the player, the
    // picker is asked for one of 3.
    const std::size_t shown = std::min<std::size_t>(offered->Choices.size(), player.Options.size());
    player.MakeChoice(offered->Choices[picker.PickIndex(shown)]);
    return true;
  }
  if (!player.AcceptsTapNow()) return false;
  player.ClickNext();
  return true;
}

LiveWatch::LiveWatch(FrameLoop& loop, const PlayerSettings& settings, int& pauseCount, ChoicePicker& picker,
                     Hooks hooks)
    : Component(loop), settings_(settings), pauseCount_(pauseCount), picker_(picker), hooks_(std::move(hooks)) {}

LivePlayer& LiveWatch::Player() {
  if (player_) return *player_;
  screen_ = std::make_unique<Screen>(Loop());
  player_ = &screen_->Root().Add<LivePlayer>(look_, settings_);
  subtitle_ = player_->OnSubtitle.Connect([this](const VideoSubtitle&, const std::string& text) {
    if (hooks_.subtitle) hooks_.subtitle(*watching_, text);
  });
  option_ = player_->OnChoice.Connect([this](const VideoChoice& option) {
    if (hooks_.option) hooks_.option(*watching_, option);
  });
  ended_ = player_->OnEnded.Connect([this](const VideoFrames& live) {
    if (GameState::Instance) GameState::Instance->SetLiveEnded(live);
    // The hook is handed *watching_, so Finish, which clears it, has to come after.
    if (hooks_.ended) hooks_.ended(*watching_);
    Finish();
  });
  return *player_;
}

LiveWatch::~LiveWatch() {
  // Destroyed in the middle of a stream, it gives back the count that LateUpdate took.
  if (watching_) --pauseCount_;
}

void LiveWatch::Watch(const VideoFrames& stream) {
  if (watching_ == &stream || std::find(queue_.begin(), queue_.end(), &stream) != queue_.end()) return;
  queue_.push_back(&stream);
}

void LiveWatch::Finish() {
  watching_ = nullptr;
  --pauseCount_;
}

void LiveWatch::LateUpdate() {
  if (givenUp_) return;
  if (!watching_) {
    if (queue_.empty()) return;
    watching_ = queue_.front();
    queue_.pop_front();
    ++pauseCount_;
    startedAt_ = Loop().TimeMicros();
    Player().Open(*watching_);
    return;
  }
  if (Loop().TimeMicros() - startedAt_ > ToMicros(kGiveUpSeconds)) {
    // Taken before Finish clears watching_; once set, it stops every later LateUpdate at its first
    // line.
    givenUp_ = watching_;
    Finish();
    Player().Hide();
    return;
  }
  TapThrough(Player(), picker_);
}

}  // namespace pl
