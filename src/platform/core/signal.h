// Multicast callbacks with explicit connections.
//
//   Connection c = chat.OnAddMessage.Connect([&](const Message& m) { ... });
//
// A Connection disconnects when it is destroyed or reset, so an object that keeps its
// connections as members can never be called after it is gone. A connection outliving its
// signal is harmless. Handlers connected or disconnected during an emission take effect for
// the next emission; a handler disconnected during an emission is not called after that.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pl {

namespace detail {
struct SignalStateBase {
  virtual ~SignalStateBase() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalStateBase> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  Connection(Connection&& other) noexcept { *this = std::move(other); }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto state = state_.lock()) state->Disconnect(id_);
    state_.reset();
    id_ = 0;
  }
  bool Connected() const { return id_ != 0 && !state_.expired(); }

 private:
  std::weak_ptr<detail::SignalStateBase> state_;
  std::uint64_t id_ = 0;
};

template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection Connect(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{++state_->lastId, std::move(handler), true});
    state_->slots.push_back(slot);
    return Connection(state_, slot->id);
  }

  void Emit(Args... args) const {
    // A snapshot keeps the emission stable while handlers connect or disconnect (one slot
    // is held without copying the list: many signals have one handler and emit every frame).
    const auto& slots = state_->slots;
    if (slots.empty()) return;
    if (slots.size() == 1) {
      const std::shared_ptr<Slot> only = slots.front();
      if (only->alive) only->handler(args...);
      return;
    }
    auto snapshot = slots;
    for (const auto& slot : snapshot)
      if (slot->alive) slot->handler(args...);
  }
  void operator()(Args... args) const { Emit(args...); }

  std::size_t HandlerCount() const { return state_->slots.size(); }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };
  struct State : detail::SignalStateBase {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t lastId = 0;
    void Disconnect(std::uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->alive = false;
          slots.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<State> state_;
};

// Assigns `value` to `field` when the two differ, and says whether it did: a setter that
// changes nothing notifies nothing.
template <typename Field, typename Value>
bool AssignIfChanged(Field& field, Value&& value) {
  if (field == value) return false;
  field = std::forward<Value>(value);
  return true;
}

}  // namespace pl
