// The flat address map against a standard map: lookups after growing, erasing and adding again.
#include "content/address_map.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

namespace pl {
namespace {

TEST(AddressMap, FindsWhatAStandardMapFindsThroughGrowthAndErasure) {
  std::vector<int> records(5000);
  AddressMap<int> map;
  std::unordered_map<const void*, int> model;
  for (int i = 0; i < 5000; ++i) map[&records[i]] = model[&records[i]] = i;
  // Erasing leaves holes inside runs of neighbouring slots; every entry past one must stay found.
  for (int i = 0; i < 5000; i += 3) {
    map.Erase(&records[i]);
    model.erase(&records[i]);
  }
  map.Erase(&records[0]);  // no longer there
  for (int i = 0; i < 5000; i += 6) map[&records[i]] = model[&records[i]] = -i;
  ASSERT_EQ(map.size(), model.size());
  for (int i = 0; i < 5000; ++i) {
    const int* found = map.Find(&records[i]);
    const auto expected = model.find(&records[i]);
    ASSERT_EQ(found != nullptr, expected != model.end()) << i;
    if (found) {
      EXPECT_EQ(*found, expected->second) << i;
    }
  }
  EXPECT_EQ(AddressMap<int>().Find(&records[0]), nullptr);
}

}  // namespace
}  // namespace pl
