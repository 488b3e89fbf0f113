// The preferences store: named integers and strings, and lists of texts beside them,
// written to storage by an explicit Flush.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pl {

class PreferencesStore {
 public:
  using ListItem = std::optional<std::string>;  // an item of a list may be null

  virtual ~PreferencesStore() = default;

  virtual std::optional<int> GetInt(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  // A value of `key` that is neither one of the store's integers nor a text (only an outside
  // edit leaves one): what kind it is and its bytes, so that a reader of texts can keep it
  // aside instead of taking the key for empty.
  struct Foreign {
    std::string kind;   // "a blob", "a real number", "null", "an integer out of range"
    std::string bytes;  // the value as stored (a number in decimal; nothing for null)
  };
  virtual std::optional<Foreign> GetForeign(const std::string& /*key*/) const { return std::nullopt; }

  // Lists live apart from the keys. `lineage` names the history of the caller's list: while
  // the same lineage comes back with a list that has only grown, the store writes just the
  // new items, so a save costs what changed and not the whole list. Any other call (another
  // lineage, a shorter list, the first call since the store opened) writes the list anew;
  // lineage 0 matches nothing.
  virtual void SetList(const std::string& name, std::span<const ListItem> items,
                       std::uint64_t lineage) = 0;
  // A list as read: its items, or, when its stored rows cannot be read as the store wrote
  // them (an outside edit, a damaged disk), the items before the damage and what it is.
  struct ListRead {
    std::vector<ListItem> items;
    std::string damage;  // names the list, the row's position and the fault; empty: all read
  };
  // The items of a list, empty when it was never set or was removed.
  virtual ListRead ReadList(const std::string& name) const = 0;
  // The items alone, for readers that treat a damaged list as the part before the damage.
  std::vector<ListItem> GetList(const std::string& name) const { return ReadList(name).items; }
  virtual void RemoveList(const std::string& name) = 0;
  // Makes the list `to` a copy of the list `from` as stored, a damaged one byte for byte, so
  // that what cannot be read can be kept aside before it is written over. Done at the next
  // Flush, before its other changes; `to` reads as the copy after that Flush.
  virtual void CopyList(const std::string& from, const std::string& to) = 0;

  // Makes every change since the last flush durable at once: after a crash the store holds
  // either all of them or none.
  virtual void Flush() = 0;
  // Why the last Flush could not make the changes durable (naming the cause, such as a full
  // disk); empty when it succeeded. The changes stay readable and go with the next Flush.
  virtual const std::string& LastError() const = 0;
};

// A store that lives in memory only: tests and throwaway runs.
class MemoryPreferencesStore : public PreferencesStore {
 public:
  std::optional<int> GetInt(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override { ints_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { strings_[key] = value; }
  void Remove(const std::string& key) override;
  void SetList(const std::string& name, std::span<const ListItem> items,
               std::uint64_t lineage) override;
  ListRead ReadList(const std::string& name) const override;
  void RemoveList(const std::string& name) override { lists_.erase(name); }
  void CopyList(const std::string& from, const std::string& to) override;
  void Flush() override {
    ++flushCount;
    lastError_ = failFlushesWith;
  }
  const std::string& LastError() const override { return lastError_; }

  int flushCount = 0;
  // While not empty, every Flush fails with this error: a full disk on demand.
  std::string failFlushesWith;
  // Items written by SetList since the store was made: shows whether a save appended or
  // wrote a list anew.
  std::size_t listItemsWritten = 0;

 private:
  struct List {
    std::uint64_t lineage = 0;
    std::vector<ListItem> items;
  };
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
  std::map<std::string, List> lists_;
  std::string lastError_;
};

}  // namespace pl
