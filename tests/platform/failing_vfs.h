// A SQLite file system over the default one whose writes fail as on a full disk, on demand:
// a test opens a store with FailingVfs::kName and sets FailingVfs::full.
#pragma once

#include <sqlite3.h>

namespace pl::testing {

class FailingVfs {
 public:
  static constexpr const char* kName = "pocketline-failing";
  // While set, every write to a file opened through this file system fails with SQLITE_FULL.
  static inline bool full = false;

  // Registers the file system once (later calls do nothing).
  static void Register() {
    static const bool registered = [] {
      static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
      vfs.pAppData = sqlite3_vfs_find(nullptr);
      vfs.zName = kName;
      vfs.szOsFile = static_cast<int>(sizeof(File)) + Base()->szOsFile;
      vfs.xOpen = &Open;
      vfs.pNext = nullptr;
      return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    (void)registered;
  }

 private:
  // Our file, with the default file system's file right behind it.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_vfs* Base() { return sqlite3_vfs_find(nullptr) == nullptr ? nullptr : sqlite3_vfs_find(nullptr); }
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int result = base->xOpen(base, name, ours->real, flags, outFlags);
    ours->base.pMethods = ours->real->pMethods ? &kMethods : nullptr;
    return result;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
  static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return full ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
  static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
  static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
  static int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
  static int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p); }
  static int ShmLock(sqlite3_file* f, int o, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), o, n, flags); }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }

  // Version 2: no memory-mapped reads, so every page goes through Read and Write.
  static constexpr sqlite3_io_methods kMethods = {
      2,    &Close,      &Read,      &Write,        &Truncate,    &Sync,
      &FileSize, &Lock,  &Unlock,    &CheckReservedLock, &FileControl, &SectorSize,
      &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier, &ShmUnmap, nullptr, nullptr};
};

}  // namespace pl::testing
