/*
 * Wraps SQLite's unix file layer in one that passes calls through, except where the chosen fault
 * makes an open, a write or a shared-memory growth fail. Name() registers the layer, and a
 * database opened under that name gets a File whose method table leads back here. The fault and
 * the sync counters are shared by every open file, so Set() also changes how files opened earlier
 * behave.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <atomic>

namespace testing_support {
namespace {

// Atomic because SQLite may call the layer from another thread than the one that sets the fault or
// reads the counters.
std::atomic<FaultyDisk::Fault> fault{FaultyDisk::Fault::None};
std::atomic<int> databaseSyncs{0};
std::atomic<int> journalSyncs{0};

// SQLite allocates this and knows it only as a sqlite3_file, so base must stay the first member
// for the casts to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the system layer's file, right after this struct
    bool database;
};

sqlite3_vfs* System() { return static_cast<sqlite3_vfs*>(sqlite3_vfs_find("unix")); }
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (fault == FaultyDisk::Fault::ReadOnly) return SQLITE_IOERR_WRITE;  // what EROFS gives
    if (fault == FaultyDisk::Fault::Full) {
        sqlite3_int64 size = 0;
        Real(f)->pMethods->xFileSize(Real(f), &size);
        // Only growth fails: in a file of 8192 bytes, 4096 bytes written at 4096 end at 8192 and
        // pass, while the same write at 8192 is refused.
        if (at + n > size) return SQLITE_FULL;  // what ENOSPC gives
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    // Counted before the real call, so a sync that fails counts too. Whatever was not opened as a
    // main database goes to the journal counter.
    ++(reinterpret_cast<File*>(f)->database ? databaseSyncs : journalSyncs);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // Growing the shared-memory file of a WAL database fails as the system layer's does on ENOSPC.
    if (fault == FaultyDisk::Fault::Full && extend != 0) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {
    3,        Close,     Read,      Write,   Truncate,   Sync,       FileSize,  Lock,  Unlock,
    CheckReservedLock,   FileControl,       SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
    ShmUnmap, Fetch,     Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(out);
    // SQLite closes a file whose pMethods is set even after a failed open, so it stays null until
    // the system layer has set its own.
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (fault == FaultyDisk::Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // As the system layer does when the file system refuses writing: the database opens
        // read-only, and nothing else (journals) can be made.
        if (!f->database) return SQLITE_CANTOPEN;
        // Dropping CREATE as well matters, since SQLite allows it only together with READWRITE.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = System()->xOpen(System(), name, f->real, flags, outFlags);
    if (f->real->pMethods != nullptr) f->base.pMethods = &kMethods;
    return rc;
}

// The path calls hand on System(), not the layer they were called with, so the system's functions
// get their own object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return System()->xDelete(System(), name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return System()->xAccess(System(), name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return System()->xFullPathname(System(), name, n, out);
}

sqlite3_vfs* Layer() {
    // Static because SQLite keeps the pointer after registration; the copy supplies the entries
    // not replaced below, such as sleep and randomness.
    static sqlite3_vfs layer = [] {
        sqlite3_vfs v = *System();
        v.pNext = nullptr;
        v.zName = "faulty-disk";
        // SQLite allocates this many bytes per file: the File, then the system layer's file, which
        // Open finds at f + 1. Too small a size would let the system layer write past the end.
        v.szOsFile = static_cast<int>(sizeof(File)) + System()->szOsFile;
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        return v;
    }();
    return &layer;
}

}  // namespace

const char* FaultyDisk::Name() {
    // The 0 keeps the layer from becoming the default, so only databases that ask for it by name
    // are affected. The static makes later calls skip the registration.
    static const bool registered = sqlite3_vfs_register(Layer(), 0) == SQLITE_OK;
    (void)registered;
    return Layer()->zName;
}

void FaultyDisk::Set(Fault f) { fault = f; }
int FaultyDisk::DatabaseSyncs() { return databaseSyncs; }
int FaultyDisk::JournalSyncs() { return journalSyncs; }
void FaultyDisk::ResetSyncs() {
    databaseSyncs = 0;
    journalSyncs = 0;
}

}  // namespace testing_support
