// An ordered dictionary whose whole stored state is its list of key/value pairs.
//
// Lookups go through a position map that is built lazily from the pair list and discarded
// whenever the list is loaded from storage (AfterLoad). Misuse raises the argument errors
// with the fixed messages below; a missing key raises std::out_of_range.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pl {

// The empty common base of every SerializableDictionary.
class SerializableDictionaryBase {
 public:
  virtual ~SerializableDictionaryBase() = default;
};

template <typename TKey, typename TValue>
struct SerializableKeyValuePair {
  TKey Key;
  TValue Value;
  SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
  void SetValue(TValue value) { Value = std::move(value); }
};

template <typename TKey, typename TValue>
class SerializableDictionary : public SerializableDictionaryBase {
 public:
  using Pair = SerializableKeyValuePair<TKey, TValue>;

  SerializableDictionary() = default;
  // Mirrors construction from another dictionary; a null source is an argument error.
  template <typename Dictionary>
  explicit SerializableDictionary(const Dictionary* source) {
    if (!source) throw std::invalid_argument("The passed dictionary is null.");
    for (const auto& [key, value] : *source) Add(key, value);
  }

  const TValue& operator[](const TKey& key) const { return list[Positions().at(key)].Value; }
  TValue& At(const TKey& key) { return list[Positions().at(key)].Value; }
  const TValue& At(const TKey& key) const { return list[Positions().at(key)].Value; }

  // The indexer's set: replaces the value in place, or appends a new pair.
  void Set(const TKey& key, TValue value) {
    auto& positions = Positions();
    auto it = positions.find(key);
    if (it != positions.end()) {
      list[it->second].SetValue(std::move(value));
      return;
    }
    positions[key] = static_cast<std::uint32_t>(list.size());
    list.emplace_back(key, std::move(value));
  }

  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(list.size());
    for (const auto& pair : list) keys.push_back(pair.Key);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(list.size());
    for (const auto& pair : list) values.push_back(pair.Value);
    return values;
  }

  bool ContainsKey(const TKey& key) const { return Positions().count(key) != 0; }

  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key))
      throw std::invalid_argument("An element with the same key already exists in the dictionary.");
    Set(key, std::move(value));
  }
  void Add(const Pair& pair) { Add(pair.Key, pair.Value); }

  bool Remove(const TKey& key) {
    auto& positions = Positions();
    auto it = positions.find(key);
    if (it == positions.end()) return false;
    const std::uint32_t position = it->second;
    positions.erase(it);
    list.erase(list.begin() + position);
    for (std::size_t i = position; i < list.size(); ++i)
      positions[list[i].Key] = static_cast<std::uint32_t>(i);
    return true;
  }
  bool Remove(const Pair& pair) { return Remove(pair.Key); }

  bool TryGetValue(const TKey& key, TValue& value) const {
    const auto& positions = Positions();
    auto it = positions.find(key);
    if (it == positions.end()) {
      value = TValue{};
      return false;
    }
    value = list[it->second].Value;
    return true;
  }

  std::size_t Count() const { return list.size(); }
  bool IsReadOnly() const { return false; }

  void Clear() {
    list.clear();
    positions_.emplace();
  }

  bool Contains(const Pair& pair) const { return ContainsKey(pair.Key); }

  template <typename Array>
  void CopyTo(Array& array, std::size_t arrayIndex) const {
    if (array.size() < arrayIndex || array.size() - arrayIndex < list.size())
      throw std::invalid_argument("arrayIndex");
    for (std::size_t i = 0; i < list.size(); ++i)
      array[arrayIndex + i] = std::pair<TKey, TValue>(list[i].Key, list[i].Value);
  }

  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }

  // Call after `list` was filled from storage: the positions are rebuilt on next use.
  void AfterLoad() { positions_.reset(); }

  // The stored state, in insertion order.
  std::vector<Pair> list;

 private:
  std::map<TKey, std::uint32_t>& Positions() const {
    if (!positions_) MakeKeyPositions();
    return *positions_;
  }
  // Walks the list from the front; for a key stored twice the later index wins.
  void MakeKeyPositions() const {
    positions_.emplace();
    for (std::size_t i = 0; i < list.size(); ++i)
      (*positions_)[list[i].Key] = static_cast<std::uint32_t>(i);
  }
  mutable std::optional<std::map<TKey, std::uint32_t>> positions_;
};

}  // namespace pl
