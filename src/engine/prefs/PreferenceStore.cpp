#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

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

// Moves the file and its WAL companions aside; the new name, or "" when it cannot be moved.
std::string MoveAside(const std::string& path) {
    const std::string aside = DamagedName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const PreferenceStoreSettings& settings) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    const std::string& path = settings.path;
    if (path.empty()) {
        store->Connect("", settings);
        return store;
    }
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    std::string error = store->Connect(path, settings);
    if (error.empty()) {
        Log::Info("Preferences are kept in {0}", path);
        return store;
    }
    store->Disconnect();
    const std::string aside = fs::exists(path, ec) ? MoveAside(path) : "";
    if (!aside.empty()) {
        Log::Error("The preference store {0} cannot be used ({1}); it was moved to {2} and a fresh store was started",
                   path, error, aside);
        error = store->Connect(path, settings);
        if (error.empty()) return store;
        store->Disconnect();
        Log::Error("A fresh preference store cannot be made at {0} ({1}); preferences are kept in memory and will "
                   "not be saved",
                   path, error);
    } else {
        Log::Error("The preference store {0} cannot be used ({1}); preferences are kept in memory and will not be "
                   "saved",
                   path, error);
    }
    store->Connect("", settings);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return Open(PreferenceStoreSettings{}); }

PreferenceStore::~PreferenceStore() {
    if (db_ != nullptr && !sqlite3_get_autocommit(db_)) {
        // Closed in the middle of a batch: keep what was written.
        Log::Warning("The preference store was closed inside a batch; its writes are committed");
        sqlite3_step(commit_);
    }
    Disconnect();
}

sqlite3_stmt* PreferenceStore::Prepare(const char* sql, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK && error.empty()) {
        error = sqlite3_errmsg(db_);
    }
    return stmt;
}

bool PreferenceStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string PreferenceStore::Connect(const std::string& path, const PreferenceStoreSettings& settings) {
    const int rc = sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file cannot be written";
    sqlite3_busy_timeout(db_, settings.busyTimeoutMs);

    // Reading the schema is the first access of the file: a file that is not a
    // database fails here. Then it must be empty or hold exactly our table.
    std::string error;
    std::vector<std::string> tables, columns;
    sqlite3_stmt* stmt = Prepare("SELECT name FROM sqlite_schema WHERE type = 'table'", error);
    if (!error.empty()) return error;
    while (sqlite3_step(stmt) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    stmt = Prepare("SELECT name FROM pragma_table_info('prefs')", error);
    if (!error.empty()) return error;
    while (sqlite3_step(stmt) == SQLITE_ROW) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    stmt = Prepare("PRAGMA quick_check", error);
    if (!error.empty()) return error;
    const bool intact = sqlite3_step(stmt) == SQLITE_ROW &&
                        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (!intact) return "the file is damaged";

    if (tables.empty()) {
        if (!Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")) {
            return sqlite3_errmsg(db_);
        }
    } else if (tables != std::vector<std::string>{"prefs"} ||
               columns != std::vector<std::string>{"key", "type", "value"}) {
        return "it holds other tables than the preference table";
    }
    if (!path.empty()) {
        // WAL with NORMAL sync: a commit costs no fsync, a crash loses at most the last commits.
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
    }

    find_ = Prepare("SELECT type, value FROM prefs WHERE key = ?1", error);
    set_ = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", error);
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", error);
    deleteAll_ = Prepare("DELETE FROM prefs", error);
    begin_ = Prepare("BEGIN IMMEDIATE", error);
    commit_ = Prepare("COMMIT", error);
    rollback_ = Prepare("ROLLBACK", error);
    if (error.empty()) path_ = path;
    return error;
}

void PreferenceStore::Disconnect() {
    for (sqlite3_stmt** s : {&find_, &set_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void PreferenceStore::ReportError(const char* what) const {
    Log::Error("Preference store {0}: {1} failed ({2})", path_.empty() ? "in memory" : path_, what,
               db_ != nullptr ? sqlite3_errmsg(db_) : "not open");
}

// A finished read must not keep holding the file's read snapshot.
void PreferenceStore::EndRead() {
    if (find_ != nullptr) sqlite3_reset(find_);
}

bool PreferenceStore::Find(std::string_view key, const char* type) {
    if (find_ == nullptr) return false;
    BindKey(find_, key);
    if (sqlite3_step(find_) != SQLITE_ROW) return false;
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

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const float value = Find(key, kFloat) ? static_cast<float>(sqlite3_column_double(find_, 1)) : defaultValue;
    EndRead();
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    if (Find(key, kString)) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find_, 1));
        value.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(find_, 1)));
    }
    EndRead();
    return value;
}

void PreferenceStore::RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    if (stmt == nullptr) return;
    if (key.data() != nullptr) BindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        ReportError(what);
        if (InBatch()) batchFailed_ = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (set_ == nullptr) return;
    sqlite3_bind_text(set_, 2, kInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(set_, 3, value);
    RunWrite(set_, key, "writing an int");
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (set_ == nullptr) return;
    sqlite3_bind_text(set_, 2, kFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(set_, 3, static_cast<double>(value));
    RunWrite(set_, key, "writing a float");
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (set_ == nullptr) return;
    sqlite3_bind_text(set_, 2, kString, -1, SQLITE_STATIC);
    sqlite3_bind_text(set_, 3, value.data() != nullptr ? value.data() : "", static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    RunWrite(set_, key, "writing a string");
}

void PreferenceStore::DeleteKey(std::string_view key) { RunWrite(delete_, key, "deleting a key"); }

void PreferenceStore::DeleteAll() { RunWrite(deleteAll_, {}, "deleting all keys"); }

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0 || begin_ == nullptr) return;
    batchFailed_ = false;
    // When the transaction cannot start, the writes still land one by one.
    if (sqlite3_step(begin_) != SQLITE_DONE) ReportError("starting a batch");
    sqlite3_reset(begin_);
}

void PreferenceStore::EndBatch(bool succeeded) {
    if (batchDepth_ == 0) return;
    if (!succeeded) batchFailed_ = true;
    if (--batchDepth_ > 0 || db_ == nullptr || sqlite3_get_autocommit(db_)) return;
    if (batchFailed_) {
        Log::Warning("A preference batch failed; none of its writes were kept");
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
        return;
    }
    if (sqlite3_step(commit_) != SQLITE_DONE) {
        ReportError("committing a batch");
        sqlite3_reset(commit_);
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return;
    }
    sqlite3_reset(commit_);
}

}  // namespace engine
