#pragma once
// The preference store: the game's persistent key-value store, on SQLite.
// One plain table (key, type, value) so the sqlite3 tool can read a save.
// Static calls act on the store opened by Open (the game has one); before
// Open, and after Close, they act on a store in memory.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class Prefs {
public:
    // Opens (or creates) the store file. A damaged or unreadable file is moved
    // aside (never deleted), one error is logged and a fresh store is used.
    static void Open(const std::string& path);
    // An in-memory store (tests; nothing is written to disk).
    static void OpenInMemory();
    static void Close();
    static PreferenceStore* Current();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

// Makes every write inside its lifetime one transaction (a save is all or nothing).
// Batches nest; the outermost one commits. When an exception leaves any batch,
// the whole transaction is rolled back instead.
class PrefsBatch {
public:
    PrefsBatch();  // on the store of the Prefs calls
    explicit PrefsBatch(PreferenceStore& store);
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    std::shared_ptr<PreferenceStore> keepAlive_;  // a Close during the batch waits for its end
    PreferenceStore* store_;
    int exceptionsAtStart_;
};

}  // namespace engine
