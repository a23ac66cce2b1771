#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
const std::vector<std::string> kOurTables = {"prefs"};
const std::vector<std::string> kOurColumns = {"key", "type", "value"};

// "<file>.damaged-20240131-174502" (with "-2", "-3"... when that name is taken).
std::string DamagedName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return name;
}

// Moves the file and its journals aside; the new name, or "" when it cannot be moved.
std::string MoveAside(const std::string& path) {
    const std::string aside = DamagedName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return "";
    // The journals must go with the file: SQLite could roll a journal left under the old name into
    // the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

// Extended SQLite codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
int Primary(int code) { return code & 0xff; }

std::string LastError() { return std::strerror(errno); }

// Copies `from` into a new file `to` and syncs it; "" when done, else why not.
std::string CopyAndSync(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return LastError();
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const std::string error = LastError();
        ::close(in);
        return error;
    }
    std::string error;
    std::vector<char> buffer(64 * 1024);
    while (error.empty()) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno != EINTR) error = LastError();
            continue;
        }
        for (ssize_t done = 0; done < n && error.empty();) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w >= 0) done += w;
            else if (errno != EINTR) error = LastError();
        }
    }
    if (error.empty() && ::fsync(out) != 0) error = LastError();
    if (::close(out) != 0 && error.empty()) error = LastError();
    ::close(in);
    if (!error.empty()) ::unlink(to.c_str());
    return error;
}

// A rename is on the disk only once the folder holding it is synced.
void SyncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// Replaces `to` with a copy of `from`, so that `to` is always whole: the old one or the new one.
std::string CopyWhole(const std::string& from, const std::string& to) {
    const std::string temp = to + ".tmp";
    std::string error = CopyAndSync(from, temp);
    if (error.empty() && ::rename(temp.c_str(), to.c_str()) != 0) {
        error = LastError();
        ::unlink(temp.c_str());
    }
    if (error.empty()) SyncFolderOf(to);
    return error;
}

// When a file was last written, in local time: "2027-01-02 17:05".
std::string ModifiedAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// What a SQLite result code means for the save, in plain words.
std::string ReasonFor(int code, const std::string& detail) {
    // A save left in WAL mode by an older build needs room for its shared-memory file even to be read.
    if (code == SQLITE_IOERR_SHMSIZE) return "the disk is full";
    switch (Primary(code)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the save file is in use by another program";
        case SQLITE_READONLY: return "the save file is read-only";
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_CANTOPEN: return "the save file cannot be opened";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "there is no permission to use the save file";
        case SQLITE_IOERR: return "the disk reported an error (" + detail + ")";
        case SQLITE_NOMEM: return "memory ran out";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return "the save file is damaged";
        default: return detail.empty() ? std::string(sqlite3_errstr(code)) : detail;
    }
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // SQLITE_TRANSIENT makes SQLite copy the key, so the view's text may go away before the
    // statement runs.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs a query and collects its first column; SQLite's code.
int Collect(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(text != nullptr ? text : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Empty, or exactly our table; SQLite's code when the schema cannot be read.
int ReadSchema(sqlite3* db, bool& empty, bool& ours) {
    std::vector<std::string> tables, columns;
    int rc = Collect(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", tables);
    if (rc == SQLITE_OK) rc = Collect(db, "SELECT name FROM pragma_table_info('prefs')", columns);
    empty = tables.empty();
    ours = tables == kOurTables && columns == kOurColumns;
    return rc;
}

// A store of ours that SQLite finds whole.
bool IsSoundStore(const std::string& path, const char* layer) {
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, layer) == SQLITE_OK) {
        bool empty = false, ours = false;
        std::vector<std::string> check;
        sound = ReadSchema(db, empty, ours) == SQLITE_OK && ours &&
                Collect(db, "PRAGMA integrity_check", check) == SQLITE_OK && check == std::vector<std::string>{"ok"};
    }
    sqlite3_close_v2(db);
    return sound;
}
}  // namespace

std::string SaveStatus::Describe() const {
    switch (kind) {
        case Kind::Saving: return "saving";
        case Kind::Failing: return "not saved because " + reason + " (the save file is kept; the next save tries again)";
        case Kind::Off: return "saving off because " + reason;
    }
    return reason;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const PreferenceStoreSettings& settings) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->settings_ = settings;
    store->file_ = settings.path;
    const std::string& path = settings.path;
    if (path.empty()) {
        store->OpenMemory();
        return store;
    }
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    Attached a = store->Attach(path);
    if (a.verdict == Verdict::Damaged) {
        std::optional<Attached> replaced = store->ReplaceDamaged(path, a.detail);
        if (!replaced) return store;  // it stays where it is: the run plays on in memory
        a = *replaced;
    }
    switch (a.verdict) {
        case Verdict::Usable:
            if (a.writeCode != SQLITE_OK) store->WriteFailed(a.writeCode, "opening for writing");
            else Log::Info("Preferences are kept in {0}", path);
            break;
        case Verdict::Locked:
            // Play on with what the file held, if it can be read; nothing goes back to it this run.
            if (!store->CopyIntoMemory(path)) store->OpenMemory();
            store->TurnSavingOff(ReasonFor(a.code, a.detail) + " (waited " +
                                 std::to_string(settings.busyTimeoutMs) + " ms)");
            break;
        case Verdict::NotOurs:
            store->OpenMemory();
            store->TurnSavingOff("the file is not a preference store (" + a.detail + ")");
            break;
        case Verdict::Damaged:
        case Verdict::Unreadable:
            // The file is left as it is; the run plays on the last good save when there is one.
            if (const std::optional<std::string> savedAt = store->SoundLastGood();
                savedAt && store->CopyIntoMemory(LastGoodPath(path))) {
                store->recovery_ = StoreRecovery{StoreRecovery::Kind::LastGood, *savedAt};
            } else {
                store->OpenMemory();
            }
            store->TurnSavingOff(ReasonFor(a.code, a.detail));
            if (store->recovery_.kind == StoreRecovery::Kind::LastGood) {
                Log::Info("Preference store {0}: playing on the last good save, from {1}", path, store->recovery_.savedAt);
            }
            break;
    }
    return store;
}

std::optional<std::string> PreferenceStore::SoundLastGood() const {
    if (!settings_.keepLastGood || file_.empty()) return std::nullopt;
    const std::string copy = LastGoodPath(file_);
    const char* layer = settings_.fileLayer.empty() ? nullptr : settings_.fileLayer.c_str();
    if (!IsSoundStore(copy, layer)) return std::nullopt;
    return ModifiedAt(copy);
}

std::optional<PreferenceStore::Attached> PreferenceStore::ReplaceDamaged(const std::string& path, const std::string& detail) {
    using Kind = StoreRecovery::Kind;
    const std::optional<std::string> savedAt = SoundLastGood();
    // The copy goes beside the file before the damaged one is moved, so a failure on the way loses neither.
    const std::string restoring = path + ".restoring";
    const std::string copyError = savedAt ? CopyAndSync(LastGoodPath(path), restoring) : "";
    const bool copied = savedAt && copyError.empty();
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
        ::unlink(restoring.c_str());
        // Neither saved over nor lost: the run plays on the last good save, or what it can read, in memory.
        if (savedAt && CopyIntoMemory(LastGoodPath(path))) {
            recovery_ = StoreRecovery{Kind::LastGood, *savedAt};
        } else {
            OpenMemory();
            recovery_.keysKept = Salvage(path);
            recovery_.kind = recovery_.keysKept > 0 ? Kind::Salvaged : Kind::Fresh;
        }
        TurnSavingOff("the save file is damaged (" + detail + ") and cannot be moved aside");
        return std::nullopt;
    }
    if (copied && ::rename(restoring.c_str(), path.c_str()) == 0) {
        SyncFolderOf(path);
        Attached restored = Attach(path);
        if (restored.verdict == Verdict::Usable) {
            recovery_ = StoreRecovery{Kind::LastGood, *savedAt};
            Log::Error("The preference store {0} is damaged ({1}); it was moved to {2} and the last good save, from {3}, "
                       "was loaded in its place",
                       path, detail, aside, *savedAt);
            return restored;
        }
        std::error_code ec;
        fs::remove(path, ec);
    }
    ::unlink(restoring.c_str());
    // No good copy to go back to: a fresh store, with whatever can still be read of the damaged one.
    Attached fresh = Attach(path);
    if (fresh.verdict == Verdict::Usable && fresh.writeCode == SQLITE_OK) recovery_.keysKept = Salvage(aside);
    recovery_.kind = recovery_.keysKept > 0 ? Kind::Salvaged : Kind::Fresh;
    const std::string why = !savedAt ? "" : !copyError.empty() ? " (the last good save could not be copied: " + copyError + ")"
                                                               : " (the last good save could not be put in its place)";
    Log::Error("The preference store {0} is damaged ({1}); it was moved to {2} and a fresh store was started{3}{4}", path,
               detail, aside,
               recovery_.keysKept > 0 ? " with the " + std::to_string(recovery_.keysKept) + " keys still readable in it"
                                      : std::string(),
               why);
    return fresh;
}

int PreferenceStore::Salvage(const std::string& path) {
    if (db_ == nullptr || set_ == nullptr) return 0;
    sqlite3* source = nullptr;
    const char* layer = settings_.fileLayer.empty() ? nullptr : settings_.fileLayer.c_str();
    if (sqlite3_open_v2(path.c_str(), &source, SQLITE_OPEN_READONLY, layer) == SQLITE_OK) {
        Exec(db_, "BEGIN");
        // From both ends of the table: a damaged page stops the scan that meets it, not the other one.
        for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY rowid",
                                "SELECT key, type, value FROM prefs ORDER BY rowid DESC"}) {
            sqlite3_stmt* read = nullptr;
            if (sqlite3_prepare_v2(source, sql, -1, &read, nullptr) == SQLITE_OK) {
                while (sqlite3_step(read) == SQLITE_ROW) {
                    if (sqlite3_column_type(read, 0) != SQLITE_TEXT || sqlite3_column_type(read, 1) != SQLITE_TEXT) continue;
                    for (int column : {1, 2}) {
                        sqlite3_bind_text(set_, column, reinterpret_cast<const char*>(sqlite3_column_text(read, column - 1)),
                                          sqlite3_column_bytes(read, column - 1), SQLITE_TRANSIENT);
                    }
                    sqlite3_bind_value(set_, 3, sqlite3_column_value(read, 2));
                    sqlite3_step(set_);
                    sqlite3_reset(set_);
                    sqlite3_clear_bindings(set_);
                }
            }
            sqlite3_finalize(read);
        }
        Exec(db_, "COMMIT");
    }
    sqlite3_close_v2(source);
    std::vector<std::string> count;
    Collect(db_, "SELECT count(*) FROM prefs", count);
    return count.empty() ? 0 : std::stoi(count.front());
}

void PreferenceStore::KeepLastGood() {
    if (!settings_.keepLastGood || path_.empty() || hold_ == nullptr) return;
    // Held across the copy, the read lock keeps other programs from changing the file under it.
    const int rc = sqlite3_step(hold_);
    std::string error;
    std::vector<std::string> check;
    if (rc != SQLITE_ROW) {
        error = ReasonFor(rc, sqlite3_errmsg(db_));
    } else if (Collect(db_, "PRAGMA quick_check", check) != SQLITE_OK || check != std::vector<std::string>{"ok"}) {
        // Damage that came in under the running game must not replace the good copy.
        error = "the save file itself is damaged";
    } else {
        error = CopyWhole(path_, LastGoodPath(path_));
    }
    sqlite3_reset(hold_);
    if (!error.empty()) {
        Log::Warning("Preference store {0}: the last good save could not be updated ({1}); the previous one is kept",
                     file_, error);
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return Open(PreferenceStoreSettings{}); }

PreferenceStore::~PreferenceStore() {
    // Autocommit is off while a transaction is open. It has to be ended before Disconnect
    // finalizes the statements that end it.
    if (db_ != nullptr && !sqlite3_get_autocommit(db_)) {
        // Closed in the middle of a batch: keep what was written, unless part of it failed.
        Log::Warning("The preference store was closed inside a batch; its writes are {0}",
                     batchFailed_ ? "dropped" : "committed");
        sqlite3_step(batchFailed_ ? rollback_ : commit_);
    }
    Disconnect();
}

// Records only the first failure in code, so Setup can prepare all its statements in a row and
// check once. The persistent flag tells SQLite the statement will be kept for long.
sqlite3_stmt* PreferenceStore::Prepare(const char* sql, int& code) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK && code == SQLITE_OK) code = rc;
    return stmt;
}

PreferenceStore::Attached PreferenceStore::Attach(const std::string& path) {
    Attached a;
    const auto refuse = [&](Verdict verdict, int code, std::string detail = {}) {
        a.verdict = verdict;
        a.code = code;
        a.detail = !detail.empty() ? std::move(detail) : db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Disconnect();
        return a;
    };
    // Only SQLite's own word that the file is no database, or is corrupt, counts as damage.
    const auto byCode = [&](int code) {
        const int p = Primary(code);
        return refuse(p == SQLITE_NOTADB || p == SQLITE_CORRUPT ? Verdict::Damaged
                      : p == SQLITE_BUSY || p == SQLITE_LOCKED  ? Verdict::Locked
                                                                : Verdict::Unreadable,
                      code);
    };

    const char* layer = settings_.fileLayer.empty() ? nullptr : settings_.fileLayer.c_str();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, layer);
    if (rc != SQLITE_OK) return refuse(Verdict::Unreadable, rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, settings_.busyTimeoutMs);

    // Reading the schema is the first access of the file: a file that is not a database fails here.
    bool empty = false, ours = false;
    if (rc = ReadSchema(db_, empty, ours); rc != SQLITE_OK) return byCode(rc);
    std::vector<std::string> check;
    if (rc = Collect(db_, "PRAGMA integrity_check", check); rc != SQLITE_OK) return byCode(rc);
    if (check != std::vector<std::string>{"ok"}) {
        return refuse(Verdict::Damaged, SQLITE_CORRUPT, "integrity check: " + (check.empty() ? "" : check.front()));
    }
    if (!empty && !ours) return refuse(Verdict::NotOurs, SQLITE_OK, "it holds other tables than the preference table");

    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly) {
        // A rollback journal synced at every commit: a commit that returned is on the disk, and a
        // power cut during one leaves the save before it (SQLite rolls the journal back on the
        // next open). A file left in WAL mode by an older build is turned back when it can be.
        Exec(db_, "PRAGMA journal_mode = DELETE");
    }
    Exec(db_, "PRAGMA synchronous = FULL");
    path_ = path;
    // Only opening waits for another program's lock: after it, a read or a write that finds the
    // file locked fails at once rather than holding up a frame (see ReadBlocked, WriteFailed).
    const auto usable = [&] {
        sqlite3_busy_timeout(db_, 0);
        return a;
    };

    if (readOnly) {
        a.writeCode = SQLITE_READONLY;
        if (!empty) Setup();  // reads still work
        return usable();
    }
    if (rc = Setup(); rc != SQLITE_OK) {
        if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) return byCode(rc);
        a.writeCode = rc;  // a new file on a full disk: nothing in it to lose, the next write tries again
        return usable();
    }
    // Whether this run may write: another program holding a write lock shows here, after the busy wait.
    rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc == SQLITE_DONE) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    } else if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) {
        return byCode(rc);
    } else {
        a.writeCode = rc;
    }
    return usable();
}

int PreferenceStore::Setup() {
    FinalizeStatements();
    bool empty = false, ours = false;
    int rc = ReadSchema(db_, empty, ours);
    if (rc == SQLITE_OK && empty) {
        rc = Exec(db_, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
    }
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
    find_ = Prepare("SELECT type, value FROM prefs WHERE key = ?1", rc);
    set_ = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", rc);
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", rc);
    deleteAll_ = Prepare("DELETE FROM prefs", rc);
    begin_ = Prepare("BEGIN IMMEDIATE", rc);
    commit_ = Prepare("COMMIT", rc);
    rollback_ = Prepare("ROLLBACK", rc);
    hold_ = Prepare("SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) FinalizeStatements();
    return rc;
}

void PreferenceStore::OpenMemory() {
    Disconnect();
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    Setup();
}

// Fills a memory database from a file that is locked for writing but may still be readable. A copy
// that fails, or that holds other tables than ours, is thrown away for an empty memory store and
// gives false.
bool PreferenceStore::CopyIntoMemory(const std::string& path) {
    Disconnect();
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3* source = nullptr;
    const char* layer = settings_.fileLayer.empty() ? nullptr : settings_.fileLayer.c_str();
    bool copied = false;
    if (sqlite3_open_v2(path.c_str(), &source, SQLITE_OPEN_READONLY, layer) == SQLITE_OK) {
        sqlite3_busy_timeout(source, 250);
        if (sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main")) {
            // The -1 copies all pages in one step; a result other than SQLITE_DONE, such as a lock
            // outlasting the 250 ms, counts as no copy.
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    sqlite3_close_v2(source);
    bool empty = false, ours = false;
    if (copied && (ReadSchema(db_, empty, ours) != SQLITE_OK || !(ours || empty))) copied = false;
    if (!copied) {
        OpenMemory();
        return false;
    }
    return Setup() == SQLITE_OK;
}

void PreferenceStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&find_, &set_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_, &hold_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

// Statements go first, since sqlite3_close_v2 keeps a connection alive until its last statement is
// finalized. A second call does nothing, as SQLite accepts null for both.
void PreferenceStore::Disconnect() {
    FinalizeStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void PreferenceStore::LeaveFileAlone(const std::string& reason) {
    OpenMemory();
    TurnSavingOff(reason);
}

// Changes only the status and the log; callers have already put db_ on a memory database, so later
// writes go there.
void PreferenceStore::TurnSavingOff(const std::string& reason) {
    status_ = SaveStatus{SaveStatus::Kind::Off, reason};
    Log::Error("Preference store {0}: {1}; this run keeps its preferences in memory and leaves the file as it was",
               file_, status_.Describe());
}

void PreferenceStore::WriteFailed(int code, const char* what) {
    const std::string reason = ReasonFor(code, db_ != nullptr ? sqlite3_errmsg(db_) : "");
    if (status_.kind == SaveStatus::Kind::Off) {
        Log::Error("Preference store in memory: {0} failed ({1})", what, reason);
        return;
    }
    // News is logged as an error, a repeat as a warning: disk full, disk full, read-only gives
    // error, warning, error.
    const bool news = status_.kind != SaveStatus::Kind::Failing || status_.reason != reason;
    status_ = SaveStatus{SaveStatus::Kind::Failing, reason};
    if (news) {
        Log::Error("Preference store {0}: {1} failed because {2}; the file keeps the previous save and the next "
                   "write tries again",
                   file_, what, reason);
    } else {
        Log::Warning("Preference store {0}: {1} failed again because {2}", file_, what, reason);
    }
}

void PreferenceStore::WriteSucceeded() {
    if (status_.kind != SaveStatus::Kind::Failing) return;
    status_ = SaveStatus{};
    Log::Info("Preference store {0}: saving works again", file_);
}

void PreferenceStore::ReadBlocked() {
    if (readBlocked_) return;
    readBlocked_ = true;
    // The run may now hold defaults where the file has saved values: saving them would lose those.
    TurnSavingOff("a read of the save file found it in use by another program, so this run may lack saved values");
}

bool PreferenceStore::ReadyToWrite() {
    if (readBlocked_ && !path_.empty()) {
        // Once the file can be read again the run goes on in memory from what it holds, as saving off does.
        const int rc = sqlite3_step(hold_);
        sqlite3_reset(hold_);
        if (rc != SQLITE_ROW || !CopyIntoMemory(file_)) return false;
    }
    if (status_.kind != SaveStatus::Kind::Failing) return db_ != nullptr;
    if (db_ != nullptr && sqlite3_db_readonly(db_, "main") != 1) {
        if (find_ != nullptr) return true;
        const int rc = Setup();
        if (rc == SQLITE_OK) return true;
        WriteFailed(rc, "making the preference table");
        return false;
    }
    // A read-only connection stays read-only: look at the file afresh.
    Disconnect();
    const Attached a = Attach(file_);
    if (a.verdict == Verdict::Usable) {
        if (a.writeCode == SQLITE_OK) return true;
        WriteFailed(a.writeCode, "opening for writing");
        return false;
    }
    OpenMemory();
    TurnSavingOff(ReasonFor(a.code, a.detail));
    return true;
}

// A finished read must not keep holding the file's read lock.
void PreferenceStore::EndRead() {
    if (find_ != nullptr) sqlite3_reset(find_);
}

bool PreferenceStore::Find(std::string_view key, const char* type) {
    if (find_ == nullptr) return false;
    BindKey(find_, key);
    const int rc = sqlite3_step(find_);
    if (rc != SQLITE_ROW) {
        if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) ReadBlocked();
        return false;
    }
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(find_, 0));
    return type == nullptr || (stored != nullptr && std::string_view(stored) == type);
}

bool PreferenceStore::HasKey(std::string_view key) {
    const bool found = Find(key, nullptr);
    EndRead();
    return found;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    const int value = Find(key, kInt) ? sqlite3_column_int(find_, 1) : defaultValue;
    EndRead();
    return value;
}

std::optional<int> PreferenceStore::ReadInt(std::string_view key) {
    std::optional<int> value;
    if (Find(key, kInt) && sqlite3_column_type(find_, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(find_, 1);
        // A stored 3000000000 does not fit an int and gives no value instead of a cut-off number.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) value = static_cast<int>(v);
    }
    EndRead();
    return value;
}

std::optional<float> PreferenceStore::ReadFloat(std::string_view key) {
    std::optional<float> value;
    if (Find(key, kFloat)) {
        const int type = sqlite3_column_type(find_, 1);
        const double v = sqlite3_column_double(find_, 1);
        // A stored 1e300 is finite but beyond the float range, so it is refused before the cast.
        if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) && std::isfinite(v) &&
            std::fabs(v) <= std::numeric_limits<float>::max()) {
            value = static_cast<float>(v);
        }
    }
    EndRead();
    return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const float value = Find(key, kFloat) ? static_cast<float>(sqlite3_column_double(find_, 1)) : defaultValue;
    EndRead();
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    if (Find(key, kString)) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find_, 1));
        // Assigning by byte count keeps zero bytes inside the text; the count is read after
        // column_text, so it is that of the UTF-8 form.
        value.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(find_, 1)));
    }
    EndRead();
    return value;
}

// Takes a member pointer, not a statement, because ReadyToWrite may finalize the statements and
// prepare new ones; the member is read afterwards. Null means do not write.
sqlite3_stmt* PreferenceStore::Writer(sqlite3_stmt* PreferenceStore::*which) {
    // Inside a failed batch nothing more is written: SQLite may already have rolled the
    // transaction back, and a later write would then land on its own.
    if (InBatch() ? batchFailed_ : !ReadyToWrite()) return nullptr;
    return this->*which;
}

bool PreferenceStore::RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    if (key.data() != nullptr) BindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        WriteFailed(sqlite3_extended_errcode(db_) != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc, what);
        if (InBatch()) batchFailed_ = true;
        return false;
    }
    if (InBatch()) batchWrote_ = true;
    else WriteSucceeded();
    return status_.kind != SaveStatus::Kind::Off;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* s = Writer(&PreferenceStore::set_);
    if (s == nullptr) return false;
    sqlite3_bind_text(s, 2, kInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, value);
    return RunWrite(s, key, "writing an int");
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* s = Writer(&PreferenceStore::set_);
    if (s == nullptr) return false;
    sqlite3_bind_text(s, 2, kFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    return RunWrite(s, key, "writing a float");
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = Writer(&PreferenceStore::set_);
    if (s == nullptr) return false;
    sqlite3_bind_text(s, 2, kString, -1, SQLITE_STATIC);
    // A null pointer would be stored as NULL, so an empty view without data is bound as an empty
    // string.
    sqlite3_bind_text(s, 3, value.data() != nullptr ? value.data() : "", static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return RunWrite(s, key, "writing a string");
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = Writer(&PreferenceStore::delete_);
    return s != nullptr && RunWrite(s, key, "deleting a key");
}

bool PreferenceStore::DeleteAll() {
    sqlite3_stmt* s = Writer(&PreferenceStore::deleteAll_);
    return s != nullptr && RunWrite(s, {}, "deleting all keys");
}

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    batchFailed_ = false;
    batchWrote_ = false;
    if (!ReadyToWrite() || begin_ == nullptr) {
        batchFailed_ = true;
        return;
    }
    const int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) {
        WriteFailed(sqlite3_extended_errcode(db_), "starting a save");
        batchFailed_ = true;
    }
}

bool PreferenceStore::EndBatch(bool succeeded) {
    if (batchDepth_ == 0) return false;
    if (!succeeded) batchFailed_ = true;
    if (--batchDepth_ > 0) return !batchFailed_;
    const bool open = db_ != nullptr && !sqlite3_get_autocommit(db_);
    if (batchFailed_) {
        Log::Warning("A preference batch failed; none of its writes were kept");
        if (open) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return false;
    }
    if (!open) return false;
    const int rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc != SQLITE_DONE) {
        WriteFailed(sqlite3_extended_errcode(db_), "committing a save");
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return false;
    }
    WriteSucceeded();
    if (batchWrote_ && status_.kind == SaveStatus::Kind::Saving) KeepLastGood();
    return status_.kind != SaveStatus::Kind::Off;
}

}  // namespace engine
