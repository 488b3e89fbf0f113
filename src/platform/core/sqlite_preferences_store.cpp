// The SQLite preferences store: one table of key → integer or text, written in transactions.
#include "platform/core/sqlite_preferences_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/core/host.h"
#include "platform/core/log.h"

namespace pl {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS lists (name TEXT NOT NULL, position INTEGER NOT NULL, value,"
    " PRIMARY KEY (name, position)) WITHOUT ROWID";

std::string Quoted(const std::filesystem::path& file) {
  std::string quoted = file.string();
  quoted.insert(quoted.begin(), '"');
  quoted += '"';
  return quoted;
}

// A path as a SQLite file URI.
std::string FileUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri;
}

// Why SQLite failed, in the words a player acts on: a full disk is named as such.
std::string Cause(sqlite3* db) {
  const int code = sqlite3_errcode(db);
  const int system = sqlite3_system_errno(db);
  if (code == SQLITE_FULL || system == ENOSPC) return "the disk is full";
  if (system == EDQUOT) return "the disk quota is used up";
  if (code == SQLITE_READONLY || system == EROFS) return "it is read-only";
  if (system == EACCES || system == EPERM) return "permission denied";
  return sqlite3_errmsg(db);
}

// ----- runs of list items -----
// A list is stored as rows of runs: a row holds the items from its position on, each as a
// varint of its length + 1 (0 for a null item) and then its bytes. Rows stay below kRunBytes,
// which SQLite keeps within one page, and a save that only appends rewrites the last row (or
// starts a new one). Reading a list so reads one row per few dozen items instead of one per
// item. Files of earlier versions hold one text (or null) per row, read as one item each.

using ListItem = PreferencesStore::ListItem;
constexpr std::size_t kRunBytes = 800;

std::size_t VarintSize(std::size_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) ++size;
  return size;
}

// What a run records of an item before its bytes: its length + 1, or 0 for a null item.
std::size_t LengthMark(const ListItem& item) { return item ? item->size() + 1 : 0; }

std::size_t EncodedSize(const ListItem& item) { return VarintSize(LengthMark(item)) + (item ? item->size() : 0); }

// The end of the run that starts at `start`: as many items as fit in kRunBytes, one at least.
std::size_t RunEnd(std::span<const ListItem> items, std::size_t start) {
  std::size_t end = start, bytes = 0;
  while (end < items.size() && (end == start || bytes + EncodedSize(items[end]) <= kRunBytes))
    bytes += EncodedSize(items[end++]);
  return end;
}

// The start of the last run when the items from `start` on are cut into runs.
std::size_t LastRunStart(std::span<const ListItem> items, std::size_t start) {
  for (std::size_t end = RunEnd(items, start); end < items.size(); end = RunEnd(items, start)) start = end;
  return start;
}

std::string EncodeRun(std::span<const ListItem> run) {
  std::string bytes;
  for (const ListItem& item : run) {
    for (std::size_t length = LengthMark(item);; length >>= 7) {
      bytes += static_cast<char>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
      if (length < 0x80) break;
    }
    if (item) bytes += *item;
  }
  return bytes;
}

// Calls `each` with the bytes of every item of a run (none for a null item); false when the
// bytes end in the middle of an item.
template <typename Each>
bool DecodeRun(std::string_view bytes, Each&& each) {
  while (!bytes.empty()) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (bytes.empty() || shift > 56) return false;
      const auto byte = static_cast<unsigned char>(bytes.front());
      bytes.remove_prefix(1);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if (byte < 0x80) break;
    }
    if (length == 0) {
      each(std::optional<std::string_view>());
      continue;
    }
    if (length - 1 > bytes.size()) return false;
    each(std::optional<std::string_view>(bytes.substr(0, length - 1)));
    bytes.remove_prefix(length - 1);
  }
  return true;
}

// Steps a statement that returns no rows, and makes it ready for its next bindings.
bool RunOnce(sqlite3_stmt* statement) {
  const int step = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return step == SQLITE_DONE;
}

std::string_view BlobOf(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

}  // namespace

SqlitePreferencesStore::FolderLock& SqlitePreferencesStore::FolderLock::operator=(
    FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

SqlitePreferencesStore::FolderLock::~FolderLock() {
  if (fd >= 0) ::close(fd);
}

void SqlitePreferencesStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqlitePreferencesStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferencesStore::SqlitePreferencesStore(Passkey, std::filesystem::path file, Database db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePreferencesStore::~SqlitePreferencesStore() {
  if (!pending_.empty() || !pendingLists_.empty() || !pendingCopies_.empty()) Flush();
}

std::string SqlitePreferencesStore::Problem(std::string_view what) const {
  return "the preferences file " + Quoted(file_) + " " + std::string(what) + ": " + Cause(db_.get());
}

bool SqlitePreferencesStore::Execute(const char* sql) {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::Open(const std::filesystem::path& file,
                                                                 const OpenOptions& options) {
  const std::filesystem::path shm = file.string() + "-shm", wal = file.string() + "-wal";
  std::error_code ignored;
  const bool hadShm = std::filesystem::exists(shm, ignored);
  const bool hadWal = std::filesystem::exists(wal, ignored);
  OpenResult result = OpenFile(file, options);
  // A failed open (a full disk, a damaged file) leaves no stray files: an -shm is made
  // anew by the next open, and a -wal that is empty holds nothing.
  if (!result.store) {
    if (!hadShm) std::filesystem::remove(shm, ignored);
    if (!hadWal && std::filesystem::file_size(wal, ignored) == 0) std::filesystem::remove(wal, ignored);
  }
  return result;
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::OpenFile(const std::filesystem::path& file,
                                                                     const OpenOptions& options) {
  const auto failure = [&](std::string_view reason) {
    return OpenResult{nullptr, "cannot use the preferences file " + Quoted(file) + ": " +
                                   std::string(reason)};
  };
  FolderLock lock;
  if (options.exclusive && host::kFileLocks) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    lock = FolderLock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.fd < 0) return failure("its folder cannot be opened: " + std::string(std::strerror(errno)));
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0)
      return OpenResult{nullptr, "another copy of the game is playing from the data folder " +
                                     Quoted(folder) + "; close it first, or give another folder with --data DIR"};
  }
  sqlite3* raw = nullptr;
  // A store is used by the one thread that opened it: SQLite need not lock its connection
  // around every call (each row read would otherwise take and release a mutex three times).
  const int flags = SQLITE_OPEN_NOMUTEX |
                    (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, options.vfs);
  Database db(raw);  // closed on every path below, also when opening failed
  if (opened != SQLITE_OK) return failure(raw ? Cause(raw) : sqlite3_errstr(opened));
  if (options.readOnly && sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // A reader of a write-ahead-logged file must make its -shm beside it; in a folder it may
    // not write to, the file is read as it stands (without what a game still running, or
    // one that crashed, keeps in its -wal).
    raw = nullptr;
    const int reopened = sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), &raw,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                         options.vfs);
    db.reset(raw);
    if (reopened != SQLITE_OK) return failure(raw ? Cause(raw) : sqlite3_errstr(reopened));
  }
  auto store = std::make_unique<SqlitePreferencesStore>(Passkey(), file, std::move(db));
  store->lock_ = std::move(lock);
  sqlite3* handle = store->db_.get();
  // A damaged file stays as it is (it may hold a player's progress worth rescuing); the
  // message says how to let the game start afresh without losing it.
  const auto damaged = [&](const std::string& reason) {
    return failure(reason + "; move it aside (for example: mv " + Quoted(file) + " " +
                   Quoted(file.string() + ".damaged") + ") and the game starts with a new one");
  };
  const auto lastProblem = [&] {
    const int code = sqlite3_errcode(handle);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return damaged(sqlite3_errmsg(handle));
    return failure(Cause(handle));
  };

  // Another copy of the game may hold the file for a moment while it commits.
  sqlite3_busy_timeout(handle, 5000);
  if (!options.readOnly && sqlite3_db_readonly(handle, "main") == 1)
    return failure("it is read-only (pocketline saves list and saves show can still read it)");

  // A file that is not a database fails here, on its first read.
  const auto singleText = [&](const char* sql) -> std::optional<std::string> {
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &rawStatement, nullptr) != SQLITE_OK)
      return std::nullopt;
    const Statement statement(rawStatement);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return std::string(text ? text : "");
  };
  if (!options.readOnly) {
    const auto mode = singleText("PRAGMA journal_mode=WAL");
    if (!mode) return lastProblem();
    if (*mode != "wal") return failure("it cannot be switched to write-ahead logging");
  }
  // Not stored in the file: set on every open. In WAL mode NORMAL syncs at checkpoints
  // only: a game loses at most its last few saves to a power loss and none to a crash,
  // at a fraction of the cost of syncing every save.
  if (!store->Execute("PRAGMA synchronous=NORMAL")) return lastProblem();
  // Debian's SQLite zeroes every freed byte, which doubles what each save writes; a save
  // file holds nothing to hide.
  if (!store->Execute("PRAGMA secure_delete=OFF")) return lastProblem();
  // A long play-through's slot is megabytes of lists: SQLite's default page cache (2 MB)
  // would read part of it from the file again at each load. Pages are cached only as read.
  if (!store->Execute("PRAGMA cache_size=-16384")) return lastProblem();
  const auto check = singleText("PRAGMA quick_check");
  if (!check) return lastProblem();
  if (*check != "ok") return damaged("it is damaged (" + *check + ")");
  if (!options.readOnly && !store->Execute(kSchema)) return lastProblem();

  const auto prepare = [&](const char* sql, Statement& statement) {
    sqlite3_stmt* rawStatement = nullptr;
    const int result = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT,
                                          &rawStatement, nullptr);
    statement.reset(rawStatement);
    return result == SQLITE_OK;
  };
  if (!prepare("SELECT value FROM preferences WHERE key = ?1", store->select_) ||
      !prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               store->upsert_) ||
      !prepare("DELETE FROM preferences WHERE key = ?1", store->delete_))
    return lastProblem();
  // A file of an older version read without writing may have no lists yet: it reads as
  // having none.
  const bool hasLists =
      prepare("SELECT position, value FROM lists WHERE name = ?1 ORDER BY position", store->selectList_);
  if (options.readOnly && !hasLists) return {std::move(store), {}};
  prepare("SELECT position, length(value), (SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size())"
          " FROM lists WHERE name = ?1 ORDER BY position DESC LIMIT 1",
          store->lastRow_);
  if (!hasLists ||
      !prepare("DELETE FROM lists WHERE name = ?1", store->deleteList_) ||
      !prepare("INSERT INTO lists (name, position, value) SELECT ?2, position, value FROM lists WHERE name = ?1",
               store->copyList_) ||
      !prepare("INSERT OR REPLACE INTO lists (name, position, value) VALUES (?1, ?2, ?3)",
               store->insertRun_))
    return lastProblem();
  return {std::move(store), {}};
}

std::optional<SqlitePreferencesStore::Value> SqlitePreferencesStore::Stored(
    const std::string& key, std::optional<Foreign>* foreign) const {
  sqlite3_stmt* select = select_.get();
  sqlite3_reset(select);
  sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<Value> value;
  const int step = sqlite3_step(select);
  if (step == SQLITE_ROW) {
    switch (sqlite3_column_type(select, 0)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select, 0);
        // Only this store writes the file; a number out of range is not one of its integers.
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
          value = Value(static_cast<int>(number));
        else if (foreign)
          *foreign = Foreign{"an integer out of range", std::to_string(number)};
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        value = Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 0))));
        break;
      }
      case SQLITE_BLOB:
        if (foreign) {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
          *foreign = Foreign{"a blob", std::string(bytes ? bytes : "", static_cast<std::size_t>(
                                                                      sqlite3_column_bytes(select, 0)))};
        }
        break;
      case SQLITE_FLOAT:
        if (foreign) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
          *foreign = Foreign{"a real number", text ? text : ""};
        }
        break;
      default:
        if (foreign) *foreign = Foreign{"null", ""};
        break;
    }
  } else if (step != SQLITE_DONE) {
    Log::Error(Problem("cannot be read"));
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return value;
}

std::optional<PreferencesStore::Foreign> SqlitePreferencesStore::GetForeign(
    const std::string& key) const {
  if (pending_.contains(key)) return std::nullopt;  // about to be replaced by this store's own
  std::optional<Foreign> foreign;
  Stored(key, &foreign);
  return foreign;
}

std::optional<int> SqlitePreferencesStore::GetInt(const std::string& key) const {
  const auto pending = pending_.find(key);
  const std::optional<Value> value = pending != pending_.end() ? pending->second : Stored(key);
  if (value && std::holds_alternative<int>(*value)) return std::get<int>(*value);
  return std::nullopt;
}

std::optional<std::string> SqlitePreferencesStore::GetString(const std::string& key) const {
  const auto pending = pending_.find(key);
  std::optional<Value> value = pending != pending_.end() ? pending->second : Stored(key);
  if (value && std::holds_alternative<std::string>(*value))
    return std::move(std::get<std::string>(*value));
  return std::nullopt;
}

void SqlitePreferencesStore::SetList(const std::string& name, std::span<const ListItem> items,
                                     std::uint64_t lineage) {
  const auto known = knownLists_.find(name);
  const bool grew = lineage != 0 && known != knownLists_.end() &&
                    known->second.lineage == lineage && known->second.size <= items.size();
  std::size_t from = 0;  // where the rows to write begin
  if (grew) {
    if (known->second.size == items.size()) return;  // nothing new
    const auto [pending, made] = pendingLists_.try_emplace(name);
    if (made) pending->second.from = known->second.lastRun;
    from = pending->second.from;
    pending->second.items.assign(items.begin() + static_cast<std::ptrdiff_t>(from), items.end());
  } else {
    pendingLists_[name] = PendingList{true, 0, std::vector<ListItem>(items.begin(), items.end())};
  }
  knownLists_[name] = KnownList{lineage, items.size(), LastRunStart(items, from)};
}

void SqlitePreferencesStore::RemoveList(const std::string& name) {
  pendingLists_[name] = PendingList{true, 0, {}};
  knownLists_[name] = KnownList{};
}

void SqlitePreferencesStore::CopyList(const std::string& from, const std::string& to) {
  // The copy replaces whatever `to` was to become.
  pendingLists_.erase(to);
  knownLists_.erase(to);
  pendingCopies_.emplace_back(from, to);
}

std::string SqlitePreferencesStore::ListDamage(const std::string& name, std::string_view position,
                                               std::string_view fault) const {
  return "the list " + name + " of the preferences file " + Quoted(file_) + " is damaged: its row at position " +
         std::string(position) + " " + std::string(fault) + "; to keep the file as it is, move it aside: mv " +
         Quoted(file_) + " " + Quoted(file_.string() + ".damaged");
}

PreferencesStore::ListRead SqlitePreferencesStore::ReadList(const std::string& name) const {
  ListRead read;
  std::vector<ListItem>& items = read.items;
  const auto pending = pendingLists_.find(name);
  if (selectList_ && (pending == pendingLists_.end() || !pending->second.replace)) {
    const auto bindName = [&](sqlite3_stmt* statement) {
      sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    };
    const auto done = [](sqlite3_stmt* statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    };
    // The last row's position and length bound how many items there are (each takes a byte
    // at least), without reading the row: one lookup in the key's index. A damaged row may
    // claim any position, so the room is reserved only for as many items as the file has
    // bytes; reading the rows then finds the damage.
    if (sqlite3_stmt* last = lastRow_.get()) {
      bindName(last);
      if (sqlite3_step(last) == SQLITE_ROW && sqlite3_column_type(last, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 position = sqlite3_column_int64(last, 0), fileBytes = sqlite3_column_int64(last, 2);
        if (position >= 0 && position <= fileBytes)
          items.reserve(static_cast<std::size_t>(position) +
                        std::max<std::size_t>(1, static_cast<std::size_t>(sqlite3_column_int64(last, 1))));
      }
      done(last);
    }
    sqlite3_stmt* select = selectList_.get();
    sqlite3_reset(select);
    bindName(select);
    int step = SQLITE_DONE;
    while (read.damage.empty() && (step = sqlite3_step(select)) == SQLITE_ROW) {
      // Each row starts at the item that follows the rows before it, as CommitList writes them.
      // (The type is asked before any conversion, which would leave it undefined.)
      const bool whole = sqlite3_column_type(select, 0) == SQLITE_INTEGER;
      const sqlite3_int64 position = sqlite3_column_int64(select, 0);
      const auto fault = [&](std::string_view what) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        read.damage = ListDamage(name, whole ? std::to_string(position) : text ? text : "null", what);
      };
      if (!whole) {
        fault("is not a whole number");
        break;
      }
      if (position != static_cast<sqlite3_int64>(items.size())) {
        fault("does not follow the " + std::to_string(items.size()) + " items before it");
        break;
      }
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_BLOB:
          if (!DecodeRun(BlobOf(select, 1), [&](std::optional<std::string_view> item) {
                if (item) items.emplace_back(std::in_place, *item);
                else items.emplace_back();
              }))
            fault("ends inside an item");
          break;
        case SQLITE_NULL: items.emplace_back(); break;
        case SQLITE_TEXT: {  // one text per row, as earlier versions wrote lists
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
          items.emplace_back(std::in_place, text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
          break;
        }
        default: fault("holds a number, not items"); break;
      }
    }
    // A read that fails part way (a damaged page) leaves a list as short as a damaged row does.
    if (read.damage.empty() && step != SQLITE_DONE)
      read.damage = "the list " + name + " of " + Problem("cannot be read");
    done(select);
  }
  if (pending != pendingLists_.end()) {
    items.resize(std::min(items.size(), pending->second.from));
    items.insert(items.end(), pending->second.items.begin(), pending->second.items.end());
  }
  return read;
}

bool SqlitePreferencesStore::CommitList(const std::string& name, const PendingList& list) {
  if (list.replace) {
    sqlite3_bind_text(deleteList_.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (!RunOnce(deleteList_.get())) return false;
  }
  // Runs cut as SetList cut them, from the row that was last and may have grown.
  sqlite3_stmt* insert = insertRun_.get();
  for (std::size_t start = 0; start < list.items.size();) {
    const std::size_t end = RunEnd(list.items, start);
    const std::string bytes = EncodeRun(std::span(list.items).subspan(start, end - start));
    sqlite3_bind_text(insert, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(list.from + start));
    sqlite3_bind_blob64(insert, 3, bytes.data(), bytes.size(), SQLITE_STATIC);
    if (!RunOnce(insert)) return false;
    start = end;
  }
  return true;
}

bool SqlitePreferencesStore::CommitCopy(const std::string& from, const std::string& to) {
  sqlite3_stmt* remove = deleteList_.get();
  sqlite3_bind_text(remove, 1, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
  if (!RunOnce(remove)) return false;
  sqlite3_stmt* copy = copyList_.get();
  sqlite3_bind_text(copy, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
  sqlite3_bind_text(copy, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
  return RunOnce(copy);
}

bool SqlitePreferencesStore::Commit() {
  if (!Execute("BEGIN IMMEDIATE")) return false;
  for (const auto& [from, to] : pendingCopies_)
    if (!CommitCopy(from, to)) return false;
  for (const auto& [name, list] : pendingLists_)
    if (!CommitList(name, list)) return false;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* number = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (!RunOnce(statement)) return false;
  }
  return Execute("COMMIT");
}

void SqlitePreferencesStore::Flush() {
  if (pending_.empty() && pendingLists_.empty() && pendingCopies_.empty()) return;
  if (Commit()) {
    pending_.clear();
    pendingLists_.clear();
    pendingCopies_.clear();
    // A browser keeps whole files: the log is folded into the file first, so what it keeps
    // is one file holding every save, copied in one transaction.
    if constexpr (host::kBrowser) Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    host::KeepSavedFiles();
    if (!lastError_.empty()) Log::Warning("the preferences file " + Quoted(file_) + " is written again");
    lastError_.clear();
    return;
  }
  const std::string error = Problem("could not be written");
  Execute("ROLLBACK");
  // One line for a run of failures (every message of a long play tries again), not one each.
  if (lastError_.empty()) Log::Error(error + "; the changes are kept and written by the next save that succeeds");
  lastError_ = error;
}

std::vector<std::string> SqlitePreferencesStore::Keys() const {
  std::map<std::string, bool> keys;  // key → holds a value
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), "SELECT key FROM preferences ORDER BY key", -1, &raw,
                         nullptr) == SQLITE_OK) {
    Statement all(raw);
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
      if (text) keys[std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 0)))] = true;
    }
  }
  for (const auto& [key, value] : pending_) keys[key] = value.has_value();
  std::vector<std::string> result;
  for (const auto& [key, present] : keys)
    if (present) result.push_back(key);
  return result;
}

}  // namespace pl
