// The in-memory preferences store.
#include "platform/core/preferences_store.h"

namespace pl {

// Keeps integers, strings and lists in three separate maps, where a change is readable at once.
// One key can hold both an integer and a string, so Remove erases it from both maps.
std::optional<int> MemoryPreferencesStore::GetInt(const std::string& key) const {
  auto it = ints_.find(key);
  if (it == ints_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> MemoryPreferencesStore::GetString(const std::string& key) const {
  auto it = strings_.find(key);
  if (it == strings_.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferencesStore::Remove(const std::string& key) {
  ints_.erase(key);
  strings_.erase(key);
}

void MemoryPreferencesStore::SetList(const std::string& name, std::span<const ListItem> items,
                                     std::uint64_t lineage) {
  List& list = lists_[name];
  // The kept items are not compared with the new ones. With 3 items stored under lineage 7, a call
  // with 5 under 7 appends 2; under lineage 8 it writes all 5.
  const bool grew = lineage != 0 && list.lineage == lineage && list.items.size() <= items.size();
  if (!grew) list.items.clear();
  const std::size_t from = list.items.size();
  list.items.insert(list.items.end(), items.begin() + static_cast<std::ptrdiff_t>(from), items.end());
  list.lineage = lineage;
  listItemsWritten += items.size() - from;
}

PreferencesStore::ListRead MemoryPreferencesStore::ReadList(const std::string& name) const {
  const auto it = lists_.find(name);
  return {it == lists_.end() ? std::vector<ListItem>() : it->second.items, ""};
}

void MemoryPreferencesStore::CopyList(const std::string& from, const std::string& to) {
  const auto it = lists_.find(from);
  // A missing source leaves no target either. A copy gets lineage 0, so the next SetList on it
  // rewrites it whole.
  if (it == lists_.end()) lists_.erase(to);
  else lists_[to] = List{0, it->second.items};
}

}  // namespace pl
