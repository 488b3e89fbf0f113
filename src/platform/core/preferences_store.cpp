// The in-memory preferences store.
#include "platform/core/preferences_store.h"

namespace pl {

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

}  // namespace pl
