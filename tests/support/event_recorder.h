// Records every emission of a signal, with the frame clock when one is given, so that "fired
// once", "did not fire" and "fired at 3 s" are one line each in a test.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/core/signal.h"

namespace pl::testing {

template <typename... Args>
class EventRecorder {
 public:
  struct Event {
    std::tuple<std::decay_t<Args>...> args;  // copies: the emitted objects may not outlive the call
    Micros time = 0;
    std::int64_t frame = 0;
  };

  explicit EventRecorder(Signal<Args...>& signal, const FrameLoop* loop = nullptr)
      : loop_(loop),
        connection_(signal.Connect([this](Args... args) {
          events_.push_back(Event{std::tuple<std::decay_t<Args>...>(args...),
                                  loop_ ? loop_->TimeMicros() : 0, loop_ ? loop_->FrameCount() : 0});
        })) {}

  std::size_t Count() const { return events_.size(); }
  bool Empty() const { return events_.empty(); }
  const std::vector<Event>& Events() const { return events_; }
  const Event& Last() const { return events_.back(); }
  void Clear() { events_.clear(); }

 private:
  const FrameLoop* loop_;
  std::vector<Event> events_;
  Connection connection_;
};

}  // namespace pl::testing
