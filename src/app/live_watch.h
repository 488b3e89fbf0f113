// LiveWatch: watches live streams for a headless player (autoplay, screenshots) with the real
// LivePlayer on the virtual clock. It taps as soon as a tap is accepted and picks options with
// the run's ChoicePicker, so a stream counts as ended only when the player reached its end.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/choice_picker.h"
#include "media/live_player.h"
#include "platform/core/frame_loop.h"
#include "platform/ui/screen.h"

namespace pl {

class Message;
class PlayerSettings;

// The live stream a contact's message invites to, when it has not been watched to its end.
const VideoFrames* UnendedLive(const Message& message);

// One step of a stand-in for a person: picks one of the options on offer, or taps when a tap
// is accepted. Returns whether it did either.
bool TapThrough(LivePlayer& player, ChoicePicker& picker);

class LiveWatch : public Component {
 public:
  struct Hooks {
    // Each subtitle shown, in the words shown.
    std::function<void(const VideoFrames&, const std::string&)> subtitle;
    // Each option picked (LivePlayer::OptionLabel gives its label as its button shows it).
    std::function<void(const VideoFrames&, const VideoChoice&)> option;
    // The stream was watched to its end and recorded.
    std::function<void(const VideoFrames&)> ended;
  };
  // Gives up on a stream after this much virtual watching (its options may all loop back).
  static constexpr double kGiveUpSeconds = 3600;

  // Holds the conversations back through `pauseCount` while a stream is watched, as the
  // player's window does. The player speaks the language of `settings`, which outlives it.
  LiveWatch(FrameLoop& loop, const PlayerSettings& settings, int& pauseCount, ChoicePicker& picker, Hooks hooks);
  ~LiveWatch() override;

  // Queues a stream; streams are watched one after another in the order they arrived. A
  // stream already waiting or being watched is not queued again.
  void Watch(const VideoFrames& stream);
  bool IsWatching() const { return watching_ != nullptr; }
  // The stream given up on, if any; nothing more is watched after it.
  const VideoFrames* GivenUp() const { return givenUp_; }

  void LateUpdate() override;
  bool Idle() const override { return givenUp_ || (!watching_ && queue_.empty()); }

 private:
  void Finish();
  // The player, made with its screen when the first stream is watched: until then the loop's
  // every frame does not pass over its views (a headless run of a story without streams
  // never makes it).
  LivePlayer& Player();

  const PlayerSettings& settings_;
  int& pauseCount_;
  ChoicePicker& picker_;
  Hooks hooks_;
  MediaLook look_;
  std::unique_ptr<Screen> screen_;
  LivePlayer* player_ = nullptr;
  std::deque<const VideoFrames*> queue_;
  const VideoFrames* watching_ = nullptr;
  const VideoFrames* givenUp_ = nullptr;
  Micros startedAt_ = 0;
  Connection subtitle_, option_, ended_;
};

}  // namespace pl
