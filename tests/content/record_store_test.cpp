// The record store: records stay where they are as chunks are added and dropped.
#include "content/record_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pl {
namespace {

TEST(RecordStore, KeepsAddressesAndOrderAcrossChunks) {
  RecordStore<std::string, 4> store;
  std::vector<const std::string*> addresses;
  for (int i = 0; i < 10; ++i) addresses.push_back(&store.emplace_back("record " + std::to_string(i)));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(&store[i], addresses[i]);
  EXPECT_EQ(&store[1] + 1, &store[2]) << "records of one chunk lie side by side";

  while (store.size() > 3) store.pop_back();  // drops the chunks emptied
  EXPECT_EQ(store.back(), "record 2");
  store.emplace_back("again");
  std::vector<std::string> read(store.begin(), store.end());
  EXPECT_EQ(read, (std::vector<std::string>{"record 0", "record 1", "record 2", "again"}));
  EXPECT_EQ(&store[0], addresses[0]);

  const RecordStore<std::string, 4> moved = std::move(store);  // moving keeps every record in place
  EXPECT_EQ(&moved[0], addresses[0]);
  EXPECT_TRUE(store.empty());
}

TEST(RecordStore, DestroysEveryRecordOnce) {
  const auto counter = std::make_shared<int>(0);
  {
    RecordStore<std::shared_ptr<int>, 2> store;
    for (int i = 0; i < 5; ++i) store.emplace_back(counter);
    store.pop_back();
    EXPECT_EQ(counter.use_count(), 5);
  }
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace
}  // namespace pl
