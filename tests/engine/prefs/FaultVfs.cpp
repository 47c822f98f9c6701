/*
 * Puts a layer between SQLite and its default VFS that can make a chosen write, truncate or sync
 * fail, or end the process at it. FaultVfs::Name must run first: it finds the default VFS,
 * registers this one and returns the name to open databases with. After that, calls go through to
 * the real file, and those three pass Gate, which counts them and compares the count with the
 * armed positions. The counters are process-wide, so all files opened through this VFS share one
 * sequence.
 */
#include "FaultVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>

namespace testutil {

namespace {

std::atomic<int> gCount{0};
// Positions count from 1, so 0 here or in gExitAt means nothing is armed.
std::atomic<int> gFailAt{0};
std::atomic<int> gFailCode{SQLITE_IOERR};
std::atomic<int> gExitAt{0};
std::atomic<bool> gTriggered{false};
sqlite3_vfs* gRoot = nullptr;

// SQLite allocates this block and sees only base, which must stay the first member for the casts
// between the two types to hold. real points at the root VFS's own file object, placed directly
// behind this struct in the same block.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// Returns an error code to report instead of doing the operation, or SQLITE_OK to go ahead.
int Gate() {
  // The incremented value is kept locally, so concurrent callers each compare their own number.
  // With FailAt(3, code), operations 1 and 2 go through, 3 returns code without touching the file,
  // and 4 goes through again because the match is exact.
  int n = ++gCount;
  // _exit skips exit handlers and destructors, so SQLite gets no chance to tidy up. Earlier
  // operations stay as they were handed to the system, and this one is never done. It is tested
  // first, so it wins if both positions are equal.
  if (gExitAt.load() == n) _exit(FaultVfs::kCrashExitCode);
  if (gFailAt.load() == n) {
    gTriggered = true;
    return gFailCode.load();
  }
  return SQLITE_OK;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (int rc = Gate()) return rc;
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = Gate()) return rc;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (int rc = Gate()) return rc;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), i, sz, e, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// The entries are positional and must follow the field order of sqlite3_io_methods. Version 3
// tells SQLite that the shared memory and fetch calls exist, so the root's files must provide them
// too.
const sqlite3_io_methods kMethods = {3,         Close,     Read,         Write,       Truncate,      Sync,
                                     FileSize,  Lock,      Unlock,       CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
  int rc = gRoot->xOpen(gRoot, name, ff->real, flags, outFlags);
  // Null methods tell SQLite that the file isn't open, so it won't call xClose on it after a
  // failed open.
  ff->base.pMethods = (rc == SQLITE_OK && ff->real->pMethods) ? &kMethods : nullptr;
  return rc;
}
// Deletes bypass Gate, so removing a journal file neither counts nor fails. This and the calls
// below pass gRoot instead of the wrapper, since the root's functions expect their own VFS object.
int Delete(sqlite3_vfs*, const char* n, int s) { return gRoot->xDelete(gRoot, n, s); }
int Access(sqlite3_vfs*, const char* n, int fl, int* r) { return gRoot->xAccess(gRoot, n, fl, r); }
int FullPathname(sqlite3_vfs*, const char* n, int sz, char* out) { return gRoot->xFullPathname(gRoot, n, sz, out); }
void* DlOpen(sqlite3_vfs*, const char* n) { return gRoot->xDlOpen(gRoot, n); }
void DlError(sqlite3_vfs*, int n, char* m) { gRoot->xDlError(gRoot, n, m); }
void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) { return gRoot->xDlSym(gRoot, h, s); }
void DlClose(sqlite3_vfs*, void* h) { gRoot->xDlClose(gRoot, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return gRoot->xRandomness(gRoot, n, out); }
int Sleep(sqlite3_vfs*, int us) { return gRoot->xSleep(gRoot, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return gRoot->xCurrentTime(gRoot, t); }
int LastError(sqlite3_vfs*, int n, char* m) { return gRoot->xGetLastError(gRoot, n, m); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gRoot->xCurrentTimeInt64(gRoot, t); }

}  // namespace

const char* FaultVfs::Name() {
  // Static because SQLite keeps the pointer after registration. The initialiser runs once, and
  // gRoot is set in it before any callback can be reached.
  static sqlite3_vfs vfs = [] {
    sqlite3_initialize();
    gRoot = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 2;
    // SQLite allocates szOsFile bytes per file, so this must cover the wrapper and the root's file
    // object that Open places after it.
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + gRoot->szOsFile;
    v.mxPathname = gRoot->mxPathname;
    v.zName = "fault";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = LastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
    return v;
  }();
  // The 0 keeps the root VFS as default, so only databases opened with this name are affected.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  (void)registered;
  return vfs.zName;
}

void FaultVfs::Reset() {
  gCount = 0;
  gFailAt = 0;
  gExitAt = 0;
  gTriggered = false;
}

// Restarts the count, so n = 1 is the next counted operation. The position is stored last, once
// the code it will return is in place. An armed exit stays armed; Reset clears both.
void FaultVfs::FailAt(int n, int sqliteCode) {
  gCount = 0;
  gTriggered = false;
  gFailCode = sqliteCode;
  gFailAt = n;
}

void FaultVfs::ExitAt(int n) {
  gCount = 0;
  gExitAt = n;
}

// After Reset and a run with nothing armed, this is the number of positions at which a fault can
// be placed for the same work.
int FaultVfs::Count() { return gCount.load(); }
bool FaultVfs::Triggered() { return gTriggered.load(); }

}  // namespace testutil
