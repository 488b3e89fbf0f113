// SerializableDictionary: the pair list is the whole state; positions follow every change.
#include "content/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pl {
namespace {

using Dictionary = SerializableDictionary<std::string, int>;
using Pair = Dictionary::Pair;

// Returns the text of a std::invalid_argument, or "no error" if the action throws nothing, which
// then fails the comparison. An exception of another kind is not caught here and fails the test
// itself.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

TEST(SerializableDictionary, NewDictionaryIsEmpty) {
  Dictionary dictionary;
  EXPECT_EQ(dictionary.Count(), 0u);
  EXPECT_TRUE(dictionary.Keys().empty());
  EXPECT_TRUE(dictionary.Values().empty());
  EXPECT_FALSE(dictionary.ContainsKey("a"));
  EXPECT_FALSE(dictionary.Remove("a"));
  EXPECT_FALSE(dictionary.IsReadOnly());
  // Starts at 7 so that the check for 0 proves that a failed lookup overwrites the output.
  int value = 7;
  EXPECT_FALSE(dictionary.TryGetValue("a", value));
  EXPECT_EQ(value, 0);
  // Unlike std::map, indexing with an absent key throws and adds nothing.
  EXPECT_THROW(dictionary["a"], std::out_of_range);
}

TEST(SerializableDictionary, RemovingMovesLaterPairsDown) {
  Dictionary dictionary;
  dictionary.Add("A", 1);
  dictionary.Add("B", 2);
  dictionary.Add("C", 3);
  dictionary.Add("D", 4);
  // B leaves position 1, so C moves from 2 to 1 and D from 3 to 2. Lookups by key must follow, or
  // C and D would read the wrong pair.
  EXPECT_TRUE(dictionary.Remove("B"));
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(dictionary["C"], 3);
  EXPECT_EQ(dictionary["D"], 4);
  EXPECT_FALSE(dictionary.ContainsKey("B"));
  // Appending after a removal takes the next free place.
  dictionary.Set("E", 5);
  EXPECT_EQ(dictionary["E"], 5);
  EXPECT_EQ(dictionary.Values(), (std::vector<int>{1, 3, 4, 5}));
}

TEST(SerializableDictionary, SettingAPresentKeyKeepsItsPlace) {
  Dictionary dictionary;
  dictionary.Set("A", 1);
  dictionary.Set("B", 2);
  // The key is present, so only the value at position 0 changes: the count stays 2 and A stays
  // before B.
  dictionary.Set("A", 10);
  EXPECT_EQ(dictionary.Count(), 2u);
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(dictionary["A"], 10);
  int value = 0;
  EXPECT_TRUE(dictionary.TryGetValue("A", value));
  EXPECT_EQ(value, 10);
}

TEST(SerializableDictionary, PairOperationsLookAtTheKeyOnly) {
  Dictionary dictionary;
  dictionary.Add(Pair("A", 1));
  dictionary.Add("B", 2);
  // The stored value is 1, not 99; the key alone decides, for Contains and for Remove.
  EXPECT_TRUE(dictionary.Contains(Pair("A", 99)));
  EXPECT_FALSE(dictionary.Contains(Pair("Z", 1)));
  EXPECT_TRUE(dictionary.Remove(Pair("A", 99)));
  EXPECT_EQ(dictionary.Keys(), std::vector<std::string>{"B"});
  EXPECT_EQ(dictionary["B"], 2);
}

TEST(SerializableDictionary, MisuseRaisesItsFixedMessages) {
  Dictionary dictionary;
  dictionary.Add("A", 1);
  EXPECT_EQ(MessageOf([&] { dictionary.Add("A", 2); }),
            "An element with the same key already exists in the dictionary.");
  // The refused Add leaves the count and the old value as they were.
  EXPECT_EQ(dictionary.Count(), 1u);
  EXPECT_EQ(dictionary["A"], 1);

  // A null source is refused with a message instead of giving an empty dictionary.
  const std::map<std::string, int>* none = nullptr;
  EXPECT_EQ(MessageOf([&] { Dictionary copy(none); }), "The passed dictionary is null.");

  dictionary.Add("B", 2);
  // Two pairs go into three slots. Index 2 leaves room for one, index 4 lies past the end, and
  // index 1 fits exactly and keeps slot 0.
  std::vector<std::pair<std::string, int>> array(3, {"-", 0});
  EXPECT_EQ(MessageOf([&] { dictionary.CopyTo(array, 2); }), "arrayIndex");
  EXPECT_EQ(MessageOf([&] { dictionary.CopyTo(array, 4); }), "arrayIndex");
  EXPECT_EQ(array[2].first, "-");  // nothing was copied
  dictionary.CopyTo(array, 1);
  EXPECT_EQ(array, (std::vector<std::pair<std::string, int>>{{"-", 0}, {"A", 1}, {"B", 2}}));
}

TEST(SerializableDictionary, ConstructionFromADictionaryAddsInItsOrder) {
  // A std::map iterates in key order, so x comes before y in the new dictionary too.
  const std::map<std::string, int> source{{"x", 1}, {"y", 2}};
  const Dictionary dictionary(&source);
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"x", "y"}));
  std::vector<std::string> enumerated;
  for (const auto& pair : dictionary) enumerated.push_back(pair.Key);
  EXPECT_EQ(enumerated, dictionary.Keys());
}

TEST(SerializableDictionary, LoadedListRebuildsThePositions) {
  Dictionary dictionary;
  dictionary.Add("A", 1);  // builds the positions of the old list
  // Writing the list directly skips the duplicate check of Add, so K can occur twice. The
  // positions still describe the old list, with A at 0 instead of 1, until AfterLoad rebuilds
  // them.
  dictionary.list = {Pair("K", 1), Pair("A", 2), Pair("K", 3)};
  dictionary.AfterLoad();
  // Counts the pairs of the list, not the distinct keys: three pairs, two keys.
  EXPECT_EQ(dictionary.Count(), 3u);
  EXPECT_EQ(dictionary["K"], 3);  // the later pair wins
  EXPECT_EQ(dictionary["A"], 2);

  // Must empty the positions along with the list, or K would still be found.
  dictionary.Clear();
  EXPECT_EQ(dictionary.Count(), 0u);
  EXPECT_FALSE(dictionary.ContainsKey("K"));
}

}  // namespace
}  // namespace pl
