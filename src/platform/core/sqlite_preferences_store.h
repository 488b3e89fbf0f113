// The preferences store kept in one SQLite database file, for the desktop game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
// so a power loss can take the last few commits but never tears one. A store belongs to the
// thread that opened it (its connection takes no locks).
class SqlitePreferencesStore : public PreferencesStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePreferencesStore> store;  // none when the file cannot be used
    std::string error;                              // names the file and the reason
  };
  struct OpenOptions {
    // Holds the file's folder for this store alone while it is open: a second game on the
    // same data folder is refused at once. The lock is the operating system's (flock), so it
    // ends with the process however that ends, and leaves no file behind. A browser has no
    // such lock (host::kFileLocks): there one tab plays a save folder.
    bool exclusive = false;
    // Only reads: works on a file the player may not write (`saves list`, `saves show`).
    bool readOnly = false;
    const char* vfs = nullptr;  // the SQLite file system by name; none: the default
  };
  // Opens the file, creating it (not its folder) when missing. Files SQLite makes beside it
  // (-shm, -wal) are removed again when opening fails.
  static OpenResult Open(const std::filesystem::path& file, const OpenOptions& options);
  static OpenResult Open(const std::filesystem::path& file) { return Open(file, OpenOptions()); }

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
  ListRead ReadList(const std::string& name) const override;
  void RemoveList(const std::string& name) override;
  void CopyList(const std::string& from, const std::string& to) override;
  // A failed commit is logged and its changes stay pending for the next Flush.
  void Flush() override;

  // Every key that holds a value, in key order.
  std::vector<std::string> Keys() const;
  const std::filesystem::path& File() const { return file_; }
  const std::string& LastError() const override { return lastError_; }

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
  // An open descriptor of the locked folder; closing it ends the lock.
  struct FolderLock {
    int fd = -1;
    FolderLock() = default;
    explicit FolderLock(int descriptor) : fd(descriptor) {}
    FolderLock(FolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();
  };

 public:
  // Made only by Open.
  SqlitePreferencesStore(Passkey, std::filesystem::path file, Database db);

 private:
  // Changes to a list since the last Flush: the items from position `from` on, after the
  // stored rows or, when `replace`, instead of them. `from` is where a row starts.
  struct PendingList {
    bool replace = false;
    std::size_t from = 0;
    std::vector<ListItem> items;
  };
  // A list as it stands once the pending changes are written, and whose list it came from.
  struct KnownList {
    std::uint64_t lineage = 0;
    std::size_t size = 0;
    std::size_t lastRun = 0;  // where its last row starts: the one an append rewrites
  };

  // The stored value of `key`, ignoring pending changes; a foreign value is put in `foreign`
  // when asked for.
  std::optional<Value> Stored(const std::string& key, std::optional<Foreign>* foreign = nullptr) const;
  static OpenResult OpenFile(const std::filesystem::path& file, const OpenOptions& options);
  std::string Problem(std::string_view what) const;
  bool Execute(const char* sql);
  bool Commit();
  bool CommitList(const std::string& name, const PendingList& list);
  bool CommitCopy(const std::string& from, const std::string& to);
  // Why the list's row at `position` cannot be read as written, naming the file and the list.
  std::string ListDamage(const std::string& name, std::string_view position, std::string_view fault) const;

  std::filesystem::path file_;
  FolderLock lock_;  // before db_, so that the database is closed before the lock ends
  Database db_;
  Statement select_, upsert_, delete_;
  std::map<std::string, std::optional<Value>> pending_;  // none: removed
  std::map<std::string, PendingList> pendingLists_;
  std::map<std::string, KnownList> knownLists_;
  std::vector<std::pair<std::string, std::string>> pendingCopies_;  // from, to
  Statement selectList_, deleteList_, insertRun_, lastRow_, copyList_;
  std::string lastError_;
};

}  // namespace pl
