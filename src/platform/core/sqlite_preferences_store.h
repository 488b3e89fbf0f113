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
// transaction, so a crash or a kill at any moment leaves each key with its value of the last
// completed Flush. The file is opened in WAL mode with full syncing at each commit.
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
  // The stored value of `key`, ignoring pending changes.
  std::optional<Value> Stored(const std::string& key) const;
  std::string Problem(std::string_view what) const;
  bool Execute(const char* sql);
  bool Commit();

  std::filesystem::path file_;
  Database db_;
  Statement select_, upsert_, delete_;
  std::map<std::string, std::optional<Value>> pending_;  // none: removed
  std::string lastError_;
};

}  // namespace pl
