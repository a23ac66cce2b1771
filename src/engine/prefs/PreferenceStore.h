#pragma once
// One preference store: a SQLite file (or memory) holding typed key-value pairs
// in a single plain table, readable with the sqlite3 tool:
//     CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value)
// Every key and value goes through bound parameters, never into SQL text.

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PreferenceStoreSettings {
    std::string path;          // "" = in memory
    int busyTimeoutMs = 2000;  // how long a write waits for another connection's lock
};

class PreferenceStore {
public:
    // Opens or creates the file (and its parent folders). A file that is not a
    // store of ours is moved aside to "<file>.damaged-<timestamp>" with one
    // logged error, and a fresh store takes its place; when even that fails the
    // store lives in memory. Never returns null.
    static std::unique_ptr<PreferenceStore> Open(const PreferenceStoreSettings& settings);
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The file it writes ("" when in memory; also after a fall-back to memory).
    const std::string& Path() const { return path_; }
    bool InMemory() const { return path_.empty(); }

    bool HasKey(std::string_view key);
    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Batches (see PrefsBatch): the outermost Begin opens a transaction, the
    // matching End commits it, or rolls it back when any level failed.
    void BeginBatch();
    void EndBatch(bool succeeded);
    bool InBatch() const { return batchDepth_ > 0; }

private:
    PreferenceStore() = default;
    // Opens `path` ("" = memory) and checks it; the error text when it is not usable.
    std::string Connect(const std::string& path, const PreferenceStoreSettings& settings);
    void Disconnect();
    sqlite3_stmt* Prepare(const char* sql, std::string& error);
    bool Exec(const char* sql);
    // Runs a prepared write with the key (and a value bound by the caller) and resets it.
    void RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what);
    // Steps the lookup for `key` with `type`; true when a row of that type is there.
    // Leaves the row in find_'s columns; EndRead resets it.
    bool Find(std::string_view key, const char* type);
    void EndRead();
    void ReportError(const char* what) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
};

}  // namespace engine
