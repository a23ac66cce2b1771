#pragma once
// A SQLite file layer over the system's that can act as a full disk or a
// read-only file system, for the faults a test running as root cannot make
// with file modes. Open a store with PreferenceStoreSettings::fileLayer = Name().

#include <string>

namespace testing_support {

class FaultyDisk {
public:
    enum class Fault {
        None,
        Full,      // a write that would grow a file fails, as with no space left
        ReadOnly,  // files open read-only and new files cannot be made, as on a read-only mount
    };
    static const char* Name();  // registers the layer on first use
    static void Set(Fault fault);
    // Syncs of a database file and of a journal since the last reset, to see what a commit flushed.
    static int DatabaseSyncs();
    static int JournalSyncs();
    static void ResetSyncs();
};

// Sets a fault for its lifetime.
class DiskFault {
public:
    explicit DiskFault(FaultyDisk::Fault f) { FaultyDisk::Set(f); }
    ~DiskFault() { FaultyDisk::Set(FaultyDisk::Fault::None); }
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;
};

}  // namespace testing_support
