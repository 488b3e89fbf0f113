// A hash map for hundreds of thousands of small entries, such as a story's records by address
// or its nodes by name: one flat table probed linearly, so an entry costs no allocation of its
// own, a lookup reads one slot (a short name is held in it) and the whole map is freed at once.
// A node-based map spent more time allocating, probing and freeing than the loader spent
// reading the records.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pl {

// Keys are addresses (never null) or strings (never empty); strings are looked up by view.
template <typename Key, typename Value>
class FlatMap {
 public:
  std::size_t size() const { return size_; }

  // The value of `key`, and whether it was added (with `value`) by this call.
  template <typename Lookup>
  std::pair<Value*, bool> try_emplace(const Lookup& key, Value value) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(key)];
    if (!Empty(slot.key)) return {&slot.value, false};
    slot = {Key(key), std::move(value)};
    ++size_;
    return {&slot.value, true};
  }

  // The value of `key`, a default one added when it has none.
  template <typename Lookup>
  Value& operator[](const Lookup& key) {
    return *try_emplace(key, Value{}).first;
  }

  template <typename Lookup>
  const Value* Find(const Lookup& key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(key)];
    return Empty(slot.key) ? nullptr : &slot.value;
  }

  template <typename Lookup>
  void Erase(const Lookup& key) {
    if (slots_.empty()) return;
    std::size_t hole = SlotOf(key);
    if (Empty(slots_[hole].key)) return;
    --size_;
    // Moves back each later entry of the run that may sit in the hole, so that every lookup
    // still finds its entry before the first empty slot.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; !Empty(slots_[next].key); next = (next + 1) & mask) {
      const std::size_t home = Home(slots_[next].key);
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        slots_[hole] = std::move(slots_[next]);
        hole = next;
      }
    }
    slots_[hole] = Slot{};
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
  };

  static bool Empty(const void* key) { return key == nullptr; }
  static bool Empty(const std::string& key) { return key.empty(); }
  static std::uint64_t Hash(const void* key) { return reinterpret_cast<std::uintptr_t>(key); }
  static std::uint64_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

  template <typename Lookup>
  std::size_t Home(const Lookup& key) const {
    // Fibonacci hashing spreads the bits of addresses, which are multiples of 8 or more.
    const std::uint64_t hash = Hash(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> (64 - std::countr_zero(slots_.size())));
  }
  // The slot holding `key`, or the empty one where it would go.
  template <typename Lookup>
  std::size_t SlotOf(const Lookup& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Home(key);
    while (!Empty(slots_[at].key) && slots_[at].key != key) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (Slot& slot : old)
      if (!Empty(slot.key)) slots_[SlotOf(slot.key)] = std::move(slot);
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t size_ = 0;
};

}  // namespace pl
