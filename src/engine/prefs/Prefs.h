#pragma once
// The preference store: the game's persistent key-value store, on SQLite.
// One plain table (key, type, value) so the sqlite3 tool can read a save.
// Static calls act on the store opened by Open (the game has one); before
// Open, and after Close, they act on a store in memory.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;
struct PreferenceStoreSettings;
struct SaveStatus;
struct StoreRecovery;

class Prefs {
public:
    // Opens (or creates) the store file; see PreferenceStore::Open for what
    // happens to a damaged, locked, read-only or unreadable file.
    static void Open(const std::string& path);
    static void Open(const PreferenceStoreSettings& settings);
    // An in-memory store (tests; nothing is written to disk).
    static void OpenInMemory();
    static void Close();
    static PreferenceStore* Current();
    // Whether writes reach the file, and why not (for the save notice).
    static const SaveStatus& Status();
    // What opening did with a damaged or unreadable file (for the notice at start).
    static const StoreRecovery& Recovery();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // None for a missing key, another type or a damaged value (see PreferenceStore::ReadInt).
    static std::optional<int> ReadInt(std::string_view key);
    static std::optional<float> ReadFloat(std::string_view key);
    // False when the write was not kept (see PreferenceStore::SetInt).
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // See PreferenceStore::LeaveFileAlone.
    static void LeaveFileAlone(const std::string& reason);
};

// Makes every write inside its lifetime one transaction (a save is all or nothing).
// Batches nest; the outermost one commits. When an exception leaves any batch,
// or any write in it fails, the whole transaction is rolled back instead.
class PrefsBatch {
public:
    PrefsBatch();  // on the store of the Prefs calls
    explicit PrefsBatch(PreferenceStore& store);
    ~PrefsBatch();  // ends the batch unless End did
    // Ends the batch now: true when its writes were kept (for an inner batch,
    // when none has failed so far; the outermost one's End tells for all).
    bool End();
    // Whether this batch opened the transaction: only its End commits (a save's "done" belongs there).
    bool Outermost() const { return outermost_; }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    std::shared_ptr<PreferenceStore> keepAlive_;  // a Close during the batch waits for its end
    PreferenceStore* store_;
    int exceptionsAtStart_;
    bool outermost_;
    bool ended_ = false;
};

}  // namespace engine
