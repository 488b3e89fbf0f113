// A small helper for dictionaries whose values are lists.
#pragma once

#include <vector>

#include "content/serializable_dictionary.h"

namespace pl {

struct CollectionUtility {
  // Appends `value` to the list stored under `key`, or stores a new list holding only it.
  template <typename TKey, typename TItem>
  static void AddItem(SerializableDictionary<TKey, std::vector<TItem>>& serializableDictionary,
                      const TKey& key, TItem value) {
    if (serializableDictionary.ContainsKey(key)) {
      serializableDictionary.At(key).push_back(std::move(value));
      return;
    }
    serializableDictionary.Add(key, std::vector<TItem>{std::move(value)});
  }
};

}  // namespace pl
