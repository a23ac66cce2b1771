#pragma once
// One preference store: a SQLite file (or memory) holding typed key-value pairs
// in a single plain table, readable with the sqlite3 tool:
//     CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value)
// Every key and value goes through bound parameters, never into SQL text.
//
// The file is the player's save, so it is only ever moved aside when SQLite
// itself says it is not a database or is corrupt. Every other fault (another
// program holding the file, a read-only file, a full disk, a file that is some
// other program's database) leaves the file as it is and shows in Status().
// After each batch that commits, a copy of the file is kept beside it as the
// last good save ("<file>.last-good"), which a damaged file is replaced with.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PreferenceStoreSettings {
    std::string path;          // "" = in memory
    int busyTimeoutMs = 3000;  // how long opening waits for another program's lock (reads and writes never wait)
    std::string fileLayer;     // SQLite VFS name ("" = the system's); tests put faults in with it
    bool keepLastGood = true;  // copy the file to "<file>.last-good" after each committed batch
};

// What opening did with a file it found damaged (or could not read), for the one who tells the player.
struct StoreRecovery {
    enum class Kind {
        None,      // the file was sound (or new)
        LastGood,  // the last good save was loaded in its place
        Salvaged,  // no good copy: what could still be read of the damaged file was kept
        Fresh,     // no good copy and nothing readable: a fresh store
    };
    Kind kind = Kind::None;
    std::string savedAt;  // LastGood: when that save was made, local time ("2027-01-02 17:05")
    int keysKept = 0;     // Salvaged: how many keys were read from the damaged file
    bool told = false;    // the player has been told (see PreferenceStore::RecoveryTold)
};

// Whether writes reach the file, and why not.
struct SaveStatus {
    enum class Kind {
        Saving,   // writes reach the file (or memory, for a store opened in memory)
        Failing,  // the file is kept but the last write could not reach it; the next write tries again
        Off,      // this run keeps its changes in memory only; the file is left as it was
    };
    Kind kind = Kind::Saving;
    std::string reason;  // why not, in plain words ("the disk is full"); "" while saving

    bool Saving() const { return kind == Kind::Saving; }
    // One line for the player or the log: "saving off because the save file is in use by another program".
    std::string Describe() const;
};

class PreferenceStore {
public:
    // Opens or creates the file (and its parent folders). Never returns null:
    // - a file SQLite finds not a database or corrupt is moved to
    //   "<file>.damaged-<timestamp>"; the last good save takes its place when
    //   that copy is sound, else a fresh store with every key still readable in it;
    // - a file locked by another program is waited for (busyTimeoutMs), then the
    //   run goes on with saving off, on a copy of what the file held when it can be read;
    // - a read-only file, or a full disk, keeps the file: reads come from it and
    //   each write tries again;
    // - a file that cannot be read at all, or is another program's database, is
    //   left alone and the run keeps its preferences in memory with saving off
    //   (starting from the last good save when the file cannot be read).
    static std::unique_ptr<PreferenceStore> Open(const PreferenceStoreSettings& settings);
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The file it writes ("" when in memory, also when saving is off).
    const std::string& Path() const { return path_; }
    bool InMemory() const { return path_.empty(); }
    const SaveStatus& Status() const { return status_; }
    const StoreRecovery& Recovery() const { return recovery_; }
    // Said once a run, however often a scene that tells it starts.
    void RecoveryTold() { recovery_.told = true; }
    // Where the last good save of `file` is kept.
    static std::string LastGoodPath(const std::string& file) { return file + ".last-good"; }

    bool HasKey(std::string_view key);
    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // The value only when the key holds one of that type that fits it (a whole number
    // within int, a finite number); none for a missing, other-typed or damaged value.
    std::optional<int> ReadInt(std::string_view key);
    std::optional<float> ReadFloat(std::string_view key);
    // Each write says whether it was kept: true when it reached the file (or the
    // memory of a store opened in memory). With saving off the value still
    // lives in memory for this run, but the write answers false. Inside a batch,
    // true means "not failed so far"; EndBatch gives the answer for all of it.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Leaves the file as it is for the rest of the run, for a reason of the caller's
    // (its contents are not for this program): the store goes on empty, in memory,
    // with saving off, and says so once in the log. Not inside a batch.
    void LeaveFileAlone(const std::string& reason);

    // Batches (see PrefsBatch): the outermost Begin opens a transaction, the
    // matching End commits it, or rolls it back when any level failed. After a
    // failed write the rest of the batch writes nothing, so a save is never
    // kept in part. True when the outermost End committed. A write never waits
    // for another program's lock: it fails at once and the next write tries again.
    // Nor does a read: it gives the default, and the run then saves off, since it
    // may lack saved values.
    void BeginBatch();
    bool EndBatch(bool succeeded);
    bool InBatch() const { return batchDepth_ > 0; }

private:
    enum class Verdict { Usable, Damaged, NotOurs, Locked, Unreadable };
    struct Attached {
        Verdict verdict = Verdict::Usable;
        int code = 0;        // SQLite's result code behind the verdict
        std::string detail;  // SQLite's message
        int writeCode = 0;   // usable, but a write already failed with this code (read-only, full)
    };

    PreferenceStore() = default;
    // Opens `path` and checks that it is a sound store of ours; sets db_ and path_ when usable.
    Attached Attach(const std::string& path);
    // Creates the table when missing and prepares the statements; SQLite's code.
    int Setup();
    void OpenMemory();
    // Copies what the file holds into memory (read-only access); false when it cannot be read.
    bool CopyIntoMemory(const std::string& path);
    // A damaged file at start: moved aside, and the last good save or what is readable takes its place.
    // None when it cannot be moved: the run then plays on in memory with saving off.
    std::optional<Attached> ReplaceDamaged(const std::string& path, const std::string& detail);
    // Copies every row still readable in `path` into the store; how many were kept.
    int Salvage(const std::string& path);
    // The sound last good save beside the file: when it was made, or none.
    std::optional<std::string> SoundLastGood() const;
    // After a commit: the file, copied whole, becomes the last good save.
    void KeepLastGood();
    // A read found the file locked: it gave the default, and this run no longer writes the file.
    void ReadBlocked();
    void Disconnect();
    void FinalizeStatements();
    sqlite3_stmt* Prepare(const char* sql, int& code);
    // Before a write outside a batch or at the start of one: a store whose file
    // failed tries again (reopening a read-only connection, making a missing table).
    bool ReadyToWrite();
    // The statement to write with, or null when this write cannot be made.
    sqlite3_stmt* Writer(sqlite3_stmt* PreferenceStore::*which);
    // Runs a prepared write (values bound by the caller) and resets it.
    bool RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what);
    // Steps the lookup for `key` with `type`; true when a row of that type is there.
    // Leaves the row in find_'s columns; EndRead resets it.
    bool Find(std::string_view key, const char* type);
    void EndRead();
    // Status changes, each told once in the log.
    void WriteFailed(int code, const char* what);
    void WriteSucceeded();
    void TurnSavingOff(const std::string& reason);

    sqlite3* db_ = nullptr;
    std::string path_;     // the file, while attached to it
    std::string file_;     // the file asked for, kept for messages and retries
    PreferenceStoreSettings settings_;
    SaveStatus status_;
    StoreRecovery recovery_;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* hold_ = nullptr;  // a read that holds the file's read lock while it is copied
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    bool batchWrote_ = false;  // a write of this batch went in: its commit makes a new last good save
    bool readBlocked_ = false;
};

}  // namespace engine
