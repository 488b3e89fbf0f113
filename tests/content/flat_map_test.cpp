// The flat map against a standard map: lookups after growing, erasing and adding again, by
// address and by name.
#include "content/flat_map.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace pl {
namespace {

// Adds `keys` (`key(i)`), erases every third and adds every sixth again, then compares every
// lookup with a standard map's.
template <typename Key, typename Lookup, typename KeyOf>
void CompareWithStandardMap(int count, const KeyOf& key) {
  FlatMap<Key, int> map;
  std::unordered_map<Key, int> model;
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(map.try_emplace(Lookup(key(i)), i).second);
    model[key(i)] = i;
  }
  EXPECT_FALSE(map.try_emplace(Lookup(key(1)), -1).second);
  // Erasing leaves holes inside runs of neighbouring slots; every entry past one must stay found.
  for (int i = 0; i < count; i += 3) {
    map.Erase(Lookup(key(i)));
    model.erase(key(i));
  }
  map.Erase(Lookup(key(0)));  // no longer there
  for (int i = 0; i < count; i += 6) map[Lookup(key(i))] = model[key(i)] = -i;
  ASSERT_EQ(map.size(), model.size());
  for (int i = 0; i < count; ++i) {
    const int* found = map.Find(Lookup(key(i)));
    const auto expected = model.find(key(i));
    ASSERT_EQ(found != nullptr, expected != model.end()) << i;
    if (found) {
      EXPECT_EQ(*found, expected->second) << i;
    }
  }
  EXPECT_EQ((FlatMap<Key, int>().Find(Lookup(key(0)))), nullptr);
}

TEST(FlatMap, FindsWhatAStandardMapFindsThroughGrowthAndErasure) {
  std::vector<int> records(5000);
  CompareWithStandardMap<const void*, const void*>(5000, [&](int i) -> const void* { return &records[i]; });
  // Names longer than a string keeps in place, and short ones.
  CompareWithStandardMap<std::string, std::string_view>(
      5000, [](int i) { return (i % 2 ? "a node named at some length " : "n") + std::to_string(i); });
}

}  // namespace
}  // namespace pl
