// The preferences store kept in one SQLite database file, for the desktop game.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/preferences_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pl {

// Reads see every change at once; changes reach the file only at Flush, all of them in one
// transaction, so a crash or a kill at any moment leaves each key and list as the last
// completed Flush wrote it. The file is in WAL mode with synchronous=NORMAL: a commit is
// safe from a crash of the game at once and reaches the disk itself at the next checkpoint,
// so a power loss can take the last few commits but never tears one.
class SqlitePreferencesStore : public PreferencesStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePreferencesStore> store;  // none when the file cannot be used
    std::string error;                              // names the file and the reason
  };
  // Opens the file, creating it (not its folder) when missing.
  static OpenResult Open(const std::filesystem::path& file);

  // Flushes what is still pending: a store closed in good order loses nothing.
  ~SqlitePreferencesStore() override;

  std::optional<int> GetInt(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override { pending_[key] = Value(value); }
  void SetString(const std::string& key, const std::string& value) override {
    pending_[key] = Value(value);
  }
  void Remove(const std::string& key) override { pending_[key] = std::nullopt; }
  std::optional<Foreign> GetForeign(const std::string& key) const override;
  void SetList(const std::string& name, std::span<const ListItem> items,
               std::uint64_t lineage) override;
  std::vector<ListItem> GetList(const std::string& name) const override;
  void RemoveList(const std::string& name) override;
  // A failed commit is logged and its changes stay pending for the next Flush.
  void Flush() override;

  // Every key that holds a value, in key order.
  std::vector<std::string> Keys() const;
  const std::filesystem::path& File() const { return file_; }
  // The problem of the last Flush, empty when it succeeded.
  const std::string& LastError() const { return lastError_; }

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, CloseDatabase>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  using Value = std::variant<int, std::string>;
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Made only by Open.
  SqlitePreferencesStore(Passkey, std::filesystem::path file, Database db);

 private:
  // Changes to a list since the last Flush: the items from position `from` on, after the
  // stored rows or, when `replace`, instead of them.
  struct PendingList {
    bool replace = false;
    std::size_t from = 0;
    std::vector<ListItem> items;
  };
  // A list as it stands once the pending changes are written, and whose list it came from.
  struct KnownList {
    std::uint64_t lineage = 0;
    std::size_t size = 0;
  };

  // The stored value of `key`, ignoring pending changes; a foreign value is put in `foreign`
  // when asked for.
  std::optional<Value> Stored(const std::string& key, std::optional<Foreign>* foreign = nullptr) const;
  std::string Problem(std::string_view what) const;
  bool Execute(const char* sql);
  bool Commit();
  bool CommitList(const std::string& name, const PendingList& list);

  std::filesystem::path file_;
  Database db_;
  Statement select_, upsert_, delete_;
  std::map<std::string, std::optional<Value>> pending_;  // none: removed
  std::map<std::string, PendingList> pendingLists_;
  std::map<std::string, KnownList> knownLists_;
  Statement selectList_, deleteList_, insertItem_;
  std::string lastError_;
};

}  // namespace pl
