// A map from records' addresses to small values, for hundreds of thousands of entries: one
// flat table probed linearly, so an entry costs no allocation of its own and the whole map is
// freed at once (a node-based map spent more time allocating and freeing than the loader
// spent reading the records).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pl {

template <typename Value>
class AddressMap {
 public:
  std::size_t size() const { return size_; }

  // The value of `key`, a default one added when it has none. `key` is never null.
  Value& operator[](const void* key) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(key)];
    if (!slot.key) {
      slot = {key, Value{}};
      ++size_;
    }
    return slot.value;
  }

  const Value* Find(const void* key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(key)];
    return slot.key ? &slot.value : nullptr;
  }

  void Erase(const void* key) {
    if (slots_.empty()) return;
    std::size_t hole = SlotOf(key);
    if (!slots_[hole].key) return;
    --size_;
    // Moves back each later entry of the run that may sit in the hole, so that every lookup
    // still finds its entry before the first empty slot.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots_[next].key; next = (next + 1) & mask) {
      const std::size_t home = Home(slots_[next].key);
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = {};
  }

 private:
  struct Slot {
    const void* key = nullptr;
    Value value{};
  };

  std::size_t Home(const void* key) const {
    // Records lie at multiples of 8 or more: Fibonacci hashing spreads the high bits.
    const std::uint64_t hash = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> (64 - std::countr_zero(slots_.size())));
  }
  // The slot holding `key`, or the empty one where it would go.
  std::size_t SlotOf(const void* key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Home(key);
    while (slots_[at].key && slots_[at].key != key) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.key) slots_[SlotOf(slot.key)] = slot;
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t size_ = 0;
};

}  // namespace pl
