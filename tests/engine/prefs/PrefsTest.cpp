// The preference store: typed values, batches, persistence, damaged files and
// the faults that are not damage (a lock, a read-only file, a full disk).
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "support/FaultyDisk.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Prefs;
using engine::PrefsBatch;
using engine::PreferenceStore;
using engine::SaveStatus;
using engine::StoreRecovery;
using testing_support::DiskFault;
using testing_support::FaultyDisk;

namespace {

// Gives each test a path in a temporary folder of its own. Some tests go through the global Prefs
// functions and others open a PreferenceStore directly, which lets them inject disk faults and
// hold a store beside other connections.
class PrefsFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        folder = fs::temp_directory_path() /
                 ("driftwood-prefs-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. The folder is not
        // created again here, so opening a store has to make it.
        fs::remove_all(folder);
        path = (folder / "saves" / "prefs.sqlite").string();
    }
    void TearDown() override {
        // Prefs is shared by the whole process, so its store is closed before its file is removed
        // and before the next test begins.
        Prefs::Close();
        fs::remove_all(folder);
    }
    // Through the fault-injecting file layer, with a short wait for locks.
    std::unique_ptr<PreferenceStore> OpenStore(int busyTimeoutMs = 200) const {
        engine::PreferenceStoreSettings s;
        s.path = path;
        // The short default makes the tests that hold a lock fail quickly instead of waiting long
        // for it.
        s.busyTimeoutMs = busyTimeoutMs;
        s.fileLayer = FaultyDisk::Name();
        return PreferenceStore::Open(s);
    }
    // A save of two values, written and closed.
    void MakeSave() const {
        // The store is destroyed on return, which closes the file before anyone else opens or
        // damages it.
        auto store = OpenStore();
        store->SetInt("playerLVL", 7);
        store->SetFloat("Health", 55.5f);
    }
    // What the file holds, read by another connection: intact, and the save's values.
    std::string SaveOnDisk() const {
        // For an undamaged save this gives "ok", then "Health|55.5" and "playerLVL|7", each on its
        // own line.
        return ReadRaw("PRAGMA integrity_check") + ReadRaw("SELECT key, value FROM prefs ORDER BY key");
    }
    // What another program reading the file sees (one query, its own connection).
    std::string ReadRaw(const std::string& sql) const {
        sqlite3* db = nullptr;
        // Read-only, so looking at the file cannot create or change it. Result codes are not
        // examined: a query that fails yields only the rows gathered so far, and the caller's
        // comparison shows the difference.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string out;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* o, int n, char** values, char**) {
                auto& text = *static_cast<std::string*>(o);
                // Columns are joined by "|" and each row ends in a newline; a NULL is written out
                // as the word.
                for (int i = 0; i < n; ++i) text += std::string(values[i] ? values[i] : "NULL") + (i + 1 < n ? "|" : "\n");
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
            // The name must start with the prefix. The -wal and -shm companions are passed over so
            // that one damaged database counts as one copy.
            if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 &&
                e.path().string().find("-wal") == std::string::npos && e.path().string().find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    // Its error count lets tests check that a fault was logged once, or that nothing was.
    testing_support::QuietLog quiet;
    fs::path folder;
    std::string path;
};

TEST_F(PrefsFile, TypedValuesRoundTripAndOtherTypesReadAsTheDefault) {
    Prefs::OpenInMemory();
    Prefs::SetInt("scores", -12345);
    // 12.375 has an exact binary form, so the value read back can be compared without a tolerance.
    Prefs::SetFloat("PPX", 12.375f);
    Prefs::SetString("gdpr", "yes");
    EXPECT_EQ(Prefs::GetInt("scores"), -12345);
    EXPECT_EQ(Prefs::GetFloat("PPX"), 12.375f);
    EXPECT_EQ(Prefs::GetString("gdpr"), "yes");
    // Missing keys and keys of another type give the default.
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
    EXPECT_EQ(Prefs::GetFloat("scores", 2.0f), 2.0f);
    EXPECT_EQ(Prefs::GetString("scores", "x"), "x");
    EXPECT_EQ(Prefs::GetInt("PPX", 3), 3);
    EXPECT_EQ(Prefs::GetInt("gdpr", 4), 4);
    EXPECT_TRUE(Prefs::HasKey("PPX"));
    // Writing another type replaces the value and its type.
    Prefs::SetString("scores", "ten");
    EXPECT_EQ(Prefs::GetInt("scores", -1), -1);
    EXPECT_EQ(Prefs::GetString("scores"), "ten");
    // Asking for a missing key or the wrong type is ordinary use and logs no error.
    EXPECT_EQ(quiet.Errors(), 0);
}

TEST_F(PrefsFile, KeysAndValuesAreStoredVerbatimAndSurviveReopening) {
    // The quotes and the SQL inside the key would break a statement put together by pasting text,
    // so this shows that keys are passed as data.
    const std::string key = "bd0'; DROP TABLE prefs; --\"x\"";
    // Joined from pieces because a plain literal would end at the zero byte. Getting it back whole
    // requires the store to keep the length and not stop at the zero.
    const std::string value = std::string("a'b;\"c\" ") + '\0' + "end";
    Prefs::Open(path);  // creates the missing "saves" folder
    ASSERT_EQ(Prefs::Current()->Path(), path);
    Prefs::SetString(key, value);
    Prefs::SetInt("Mapa1", 1);
    Prefs::SetFloat("Health", 99.5f);
    Prefs::SetInt("gone", 5);
    Prefs::DeleteKey("gone");
    Prefs::Close();

    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetString(key), value);
    EXPECT_EQ(Prefs::GetInt("Mapa1"), 1);
    EXPECT_EQ(Prefs::GetFloat("Health"), 99.5f);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // The key was not cut short at its quote.
    EXPECT_FALSE(Prefs::HasKey("bd0'"));
    Prefs::Close();
    // One plain table that any SQLite reader understands.
    EXPECT_EQ(ReadRaw("SELECT key, type, value FROM prefs WHERE type <> 'string' ORDER BY key"),
              "Health|float|99.5\nMapa1|int|1\n");
    // The quote is doubled here because this query is plain SQL text. A count of 1 also shows that
    // the table is still there.
    EXPECT_EQ(ReadRaw("SELECT count(*) FROM prefs WHERE key = '" + std::string("bd0''; DROP TABLE prefs; --\"x\"") + "'"),
              "1\n");

    Prefs::Open(path);
    Prefs::DeleteAll();
    Prefs::Close();
    // Reopening proves that the deletion reached the file and not only the open store.
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("Mapa1"));
    EXPECT_EQ(ReadRaw("SELECT count(*) FROM prefs"), "0\n");
    EXPECT_EQ(quiet.Errors(), 0);
}

TEST_F(PrefsFile, BatchWritesReachOtherReadersOnlyWhenTheOutermostBatchEnds) {
    Prefs::Open(path);
    // Reads through a second connection, which sees committed rows only; that is how the test
    // tells a pending batch from a finished one.
    const auto count = [&] { return ReadRaw("SELECT count(*) FROM prefs"); };
    {
        PrefsBatch save;
        Prefs::SetInt("item300", 4);
        {
            PrefsBatch inner;
            Prefs::SetInt("item301", 2);
        }
        // The inner batch has ended, yet nothing is committed: only the end of the outermost one
        // writes.
        EXPECT_EQ(count(), "0\n");
        EXPECT_EQ(Prefs::GetInt("item301"), 2);  // the writer sees its own batch
    }
    EXPECT_EQ(count(), "2\n");
    Prefs::SetInt("money", 3);  // outside a batch each write lands at once
    EXPECT_EQ(count(), "3\n");

    // An exception leaving a batch keeps none of its writes, not even the outer ones.
    try {
        PrefsBatch save;
        Prefs::SetInt("item302", 1);
        PrefsBatch inner;
        Prefs::SetInt("item303", 1);
        // Unwinding destroys the inner batch and then the outer one, and both must notice that
        // they are leaving through an exception, or the destructor would commit half a save.
        throw std::runtime_error("died mid-save");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Prefs::HasKey("item302"));
    EXPECT_FALSE(Prefs::HasKey("item303"));
    EXPECT_EQ(count(), "3\n");
    Prefs::SetInt("after", 1);  // the store is usable afterwards
    EXPECT_EQ(count(), "4\n");
}

struct Damage {
    const char* name;
    void (*make)(const std::string& path);
};

void WriteText(const std::string& path) { std::ofstream(path) << "this is not a database"; }
// Runs SQL on the file through a connection of its own.
void ExecOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // This creates the file if it is absent, which the functions that build a damaged file from
    // nothing rely on.
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
void WriteOtherSchema(const std::string& path) { ExecOn(path, "CREATE TABLE scores (name TEXT, points INTEGER)"); }
// Intact header and schema, garbage in a page of rows: only a full check sees it.
void WriteDamagedRows(const std::string& path) {
    // Three hundred rows of 120 hex characters come to over 36,000 bytes, enough to spread across
    // several pages beyond the one overwritten below.
    ExecOn(path,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
           "  INSERT INTO prefs SELECT 'item' || i, 'string', hex(randomblob(60)) FROM n");
    // Opened for both reading and writing, so the existing content is kept and only the bytes
    // written over change.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // With 4096-byte pages this is 200 bytes into the fourth page. The 1500 bytes of garbage end
    // at 1700, inside the same page, so the first page with the header and schema is untouched.
    f.seekp(3 * 4096 + 200);
    f << std::string(1500, '\xAA');
}
void WriteTruncated(const std::string& path) {
    WriteOtherSchema(path);
    // The 20 bytes are the 16-byte SQLite signature with its zero, three 0xFF bytes and the
    // literal's own final zero. The file still looks like SQLite at its start, but the header
    // fields after the signature are overwritten.
    std::ofstream(path, std::ios::in | std::ios::out | std::ios::binary).write("SQLite format 3\0\xff\xff\xff", 20);
    // 700 bytes is less than one 4096-byte page, so even the first page is incomplete.
    fs::resize_file(path, 700);
}

TEST_F(PrefsFile, ADamagedFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    for (const Damage& d : {Damage{"text", WriteText}, Damage{"broken header", WriteTruncated},
                            Damage{"damaged rows", WriteDamagedRows}}) {
        SCOPED_TRACE(d.name);
        fs::remove_all(folder);
        fs::create_directories(fs::path(path).parent_path());
        d.make(path);
        // Taken before opening, because the damaged file is moved and a new one appears under the
        // same path.
        const auto before = fs::file_size(path);
        // Errors from building the file or from the previous case must not count toward the single
        // one expected below.
        engine::Log::ResetCounts();

        Prefs::Open(path);
        EXPECT_EQ(quiet.Errors(), 1);
        EXPECT_NE(engine::Log::LastLine().find(path), std::string::npos);
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::file_size(copies[0]), before);  // kept as it was
        ASSERT_EQ(Prefs::Current()->Path(), path);
        Prefs::SetInt("playerLVL", 3);
        Prefs::Close();
        Prefs::Open(path);
        EXPECT_EQ(Prefs::GetInt("playerLVL"), 3);
        // Still one: the fresh store opens again without complaint.
        EXPECT_EQ(quiet.Errors(), 1);
        Prefs::Close();
    }
}

TEST_F(PrefsFile, WithoutAUsableFileTheStoreLivesInMemory) {
    // Calls before any Open work on memory.
    Prefs::Close();
    Prefs::SetInt("early", 1);
    EXPECT_EQ(Prefs::GetInt("early"), 1);
    { PrefsBatch b; Prefs::SetInt("early", 2); }
    EXPECT_EQ(Prefs::GetInt("early"), 2);

    // A folder that cannot be made (a file stands in its way).
    fs::create_directories(folder);
    // A plain file takes the name of the folder that the path needs, so the folder cannot be
    // created.
    std::ofstream(folder / "saves") << "a file, not a folder";
    Prefs::Open(path);
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_TRUE(Prefs::Current()->InMemory());
    EXPECT_EQ(Prefs::Status().kind, SaveStatus::Kind::Off);
    EXPECT_EQ(Prefs::Status().Describe(), "saving off because the save file cannot be opened");
    // Kept for this run, but the write says it was not saved.
    EXPECT_FALSE(Prefs::SetString("t", "kept for this run"));
    EXPECT_EQ(Prefs::GetString("t"), "kept for this run");
}

// Another connection holding the file's write lock (an uncommitted change) until released.
class Locker {
public:
    // The statement chooses how much is locked. In rollback-journal mode BEGIN IMMEDIATE keeps out
    // other writers but still lets them read, while BEGIN EXCLUSIVE keeps out readers too.
    Locker(const std::string& path, const char* begin) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, begin, nullptr, nullptr, nullptr);
        // The 99 is never committed; if it did reach the file, the comparison with the earlier
        // save would fail.
        sqlite3_exec(db_, "UPDATE prefs SET value = 99 WHERE key = 'playerLVL'", nullptr, nullptr, nullptr);
    }
    ~Locker() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PrefsFile, FaultsThatAreNotDamageKeepTheFileAndSaySo) {
    using Kind = SaveStatus::Kind;
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(const std::string& path)> fault;  // held while opening and writing
        Kind status;                 // after opening and one write
        const char* reason;
        bool readsTheSave;           // the run starts from the saved values
        bool savesOnceFixed;         // with the fault gone, the next write reaches the file
        std::function<void(PreferenceStore&)> afterOpening = {};  // the program's own say
    } cases[] = {
        {"a writer's open transaction",
         [](const std::string& p) { return std::make_shared<Locker>(p, "BEGIN IMMEDIATE"); }, Kind::Off,
         "saving off because the save file is in use by another program", true, false},
        {"an exclusive lock", [](const std::string& p) { return std::make_shared<Locker>(p, "BEGIN EXCLUSIVE"); },
         Kind::Off, "saving off because the save file is in use by another program", false, false},
        {"a read-only file system",
         [](const std::string&) { return std::make_shared<DiskFault>(FaultyDisk::Fault::ReadOnly); },
         Kind::Failing, "not saved because the save file is read-only", true, true},
        {"a full disk", [](const std::string&) { return std::make_shared<DiskFault>(FaultyDisk::Fault::Full); },
         Kind::Failing, "not saved because the disk is full", true, true},
        {"a save an older build left in WAL mode, on a full disk",
         [](const std::string& p) {
             ExecOn(p, "PRAGMA journal_mode = WAL");
             return std::make_shared<DiskFault>(FaultyDisk::Fault::Full);
         },
         Kind::Off, "saving off because the disk is full", false, false},
        {"another program's database",
         [](const std::string& p) {
             WriteOtherSchema(p);
             return std::shared_ptr<void>();
         },
         Kind::Off, "saving off because the file is not a preference store", false, false},
        {"the program leaving the file alone", [](const std::string&) { return std::shared_ptr<void>(); }, Kind::Off,
         "saving off because the save is not for this program", false, false,
         [](PreferenceStore& s) { s.LeaveFileAlone("the save is not for this program"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        MakeSave();
        const std::string saved = SaveOnDisk();
        ASSERT_EQ(saved, "ok\nHealth|55.5\nplayerLVL|7\n");
        engine::Log::ResetCounts();

        std::shared_ptr<void> fault = c.fault(path);
        auto store = OpenStore();
        if (c.afterOpening) c.afterOpening(*store);
        EXPECT_EQ(store->GetInt("playerLVL", -1), c.readsTheSave ? 7 : -1);
        EXPECT_FALSE(store->SetInt("playerLVL", 8));  // never reported as saved
        EXPECT_NE(engine::Log::LastLine().find(path), std::string::npos) << engine::Log::LastLine();
        PrefsBatch batch(*store);
        store->SetInt("scores", 100);
        EXPECT_FALSE(batch.End());
        EXPECT_EQ(store->Status().kind, c.status);
        EXPECT_EQ(store->Status().Describe().rfind(c.reason, 0), 0u) << store->Status().Describe();
        EXPECT_EQ(quiet.Errors(), 1);  // said once

        fault.reset();
        EXPECT_TRUE(DamagedCopies().empty());
        EXPECT_EQ(SaveOnDisk(), saved);  // the previous save is whole
        EXPECT_EQ(store->SetInt("playerLVL", 9), c.savesOnceFixed);
        EXPECT_EQ(store->Status().Saving(), c.savesOnceFixed);
        if (c.savesOnceFixed) {
            EXPECT_EQ(ReadRaw("SELECT value FROM prefs WHERE key = 'playerLVL'"), "9\n");
        }
    }
}

TEST_F(PrefsFile, ALockLetGoWhileOpeningWaitsIsNoFault) {
    MakeSave();
    auto lock = std::make_unique<Locker>(path, "BEGIN EXCLUSIVE");
    // The lock is dropped from another thread because opening blocks this one. After the thread
    // starts, only it touches the lock.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        lock.reset();
    });
    // Ten seconds leaves ample room over the 150 ms hold, so a slow machine does not turn the wait
    // into a failure.
    auto store = OpenStore(10000);
    release.join();
    EXPECT_TRUE(store->Status().Saving());
    EXPECT_EQ(store->GetInt("playerLVL"), 7);
    EXPECT_TRUE(store->SetInt("playerLVL", 8));
    EXPECT_EQ(quiet.Errors(), 0);
}

TEST_F(PrefsFile, ANewStoreOnAFullDiskStartsOnceThereIsRoom) {
    // The disk is full before any file exists, so there is no earlier save to fall back on and
    // reads give the default.
    auto fault = std::make_unique<DiskFault>(FaultyDisk::Fault::Full);
    auto store = OpenStore();
    EXPECT_EQ(store->Status().Describe(), "not saved because the disk is full (the save file is kept; the next save tries again)");
    EXPECT_EQ(store->GetInt("playerLVL", -1), -1);
    EXPECT_FALSE(store->SetInt("playerLVL", 1));
    fault.reset();
    EXPECT_TRUE(store->SetInt("playerLVL", 2));
    store.reset();
    // One row holding 2: the refused value was not queued and written later.
    EXPECT_EQ(ReadRaw("SELECT value FROM prefs"), "2\n");
}

TEST_F(PrefsFile, AfterAFailedWriteTheRestOfTheBatchWritesNothing) {
    MakeSave();
    auto store = OpenStore();
    // The batch begins while the disk still works and outlives the fault, so the failure falls in
    // the middle of it.
    PrefsBatch save(*store);
    {
        DiskFault full(FaultyDisk::Fault::Full);
        EXPECT_FALSE(store->SetInt("item300", 4));
    }
    // Room again, but SQLite may have dropped the transaction: a write now would land on its own.
    EXPECT_FALSE(store->SetInt("item301", 2));
    EXPECT_FALSE(save.End());
    // Neither the failed item nor the one tried after it is in the file, and the earlier save is
    // unchanged.
    EXPECT_EQ(SaveOnDisk(), "ok\nHealth|55.5\nplayerLVL|7\n");
    EXPECT_EQ(quiet.Errors(), 1);
}

TEST_F(PrefsFile, EveryCommitIsOnTheDiskBeforeItReturns) {
    auto store = OpenStore();
    for (const char* how : {"one write", "a batch"}) {
        SCOPED_TRACE(how);
        // The counts start again for each case, so the syncs of the first commit cannot satisfy
        // the check for the second.
        FaultyDisk::ResetSyncs();
        if (std::string(how) == "one write") {
            ASSERT_TRUE(store->SetInt("playerLVL", 3));
        } else {
            PrefsBatch save(*store);
            store->SetInt("playerXP", 10);
            store->SetInt("scores", 20);
            // Ended explicitly so that the result can be tested and the commit is done before the
            // syncs are counted.
            ASSERT_TRUE(save.End());
        }
        // The journal that undoes a half-written commit, then the database itself.
        EXPECT_GE(FaultyDisk::JournalSyncs(), 1);
        EXPECT_GE(FaultyDisk::DatabaseSyncs(), 1);
    }
}

}  // namespace

namespace {

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void FlipBit(const std::string& file, std::streamoff offset, int bit) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(offset);
    const char byte = static_cast<char>(f.get() ^ (1 << bit));
    f.seekp(offset);
    f.put(byte);
}

constexpr int kPage = 4096;
constexpr int kSavedKeys = 300;

// Where a flip goes, found in the file itself.
enum class Spot { Header, RowsPage, LastPage, Value };
std::streamoff OffsetOf(const std::string& file, Spot spot) {
    const std::string bytes = Bytes(file);
    const auto pages = static_cast<std::streamoff>(bytes.size() / kPage);
    switch (spot) {
        case Spot::Header: return 0;  // "SQLite format 3": no database at all
        case Spot::LastPage: return (pages - 1) * kPage;  // a page's kind, now none that exists
        case Spot::RowsPage:
            for (std::streamoff p = 1; p < pages; ++p) {
                if (bytes[static_cast<size_t>(p * kPage)] == 0x0D) return p * kPage;  // the first leaf of rows
            }
            return -1;
        case Spot::Value: return static_cast<std::streamoff>(bytes.find("driftwood"));  // 'd' to 'D'
    }
    return -1;
}
int BitOf(Spot spot) { return spot == Spot::Value ? 5 : 0; }

// A save in several pages of rows, as a game's is, written in one batch.
class LastGoodSave : public PrefsFile {
protected:
    void WriteSave(PreferenceStore& store, int round) const {
        PrefsBatch save(store);
        for (int i = 0; i < kSavedKeys; ++i) store.SetString("item" + std::to_string(i), Value(i, round));
        store.SetString("note", "driftwood");
        ASSERT_TRUE(save.End());
    }
    static std::string Value(int i, int round) { return std::to_string(round) + std::string(40, 'a' + i % 26); }
    // How many of the first save's keys the store holds, each with its saved value (-1 for a wrong one).
    static int SavedKeysIn(PreferenceStore& store) {
        int found = 0;
        for (int i = 0; i < kSavedKeys; ++i) {
            const std::string key = "item" + std::to_string(i);
            if (!store.HasKey(key)) continue;
            if (store.GetString(key) != Value(i, 1)) return -1;
            ++found;
        }
        return found;
    }
    std::string LastGood() const { return PreferenceStore::LastGoodPath(path); }
};

TEST_F(LastGoodSave, ADamagedSaveStartsOnTheLastGoodOneOrOnWhatItStillHolds) {
    using Kind = StoreRecovery::Kind;
    const struct Case {
        const char* name;
        Spot spot;
        enum { Kept, Missing, AlsoDamaged } copy;
        Kind recovery;
    } cases[] = {
        {"a flip in the header", Spot::Header, Case::Kept, Kind::LastGood},
        {"a flip in a page of rows", Spot::RowsPage, Case::Kept, Kind::LastGood},
        {"a flip in the last page", Spot::LastPage, Case::Kept, Kind::LastGood},
        {"a flip in a page of rows, no copy", Spot::RowsPage, Case::Missing, Kind::Salvaged},
        {"a flip in a page of rows, the copy damaged too", Spot::RowsPage, Case::AlsoDamaged, Kind::Salvaged},
        {"a flip in the header, no copy", Spot::Header, Case::Missing, Kind::Fresh},
        {"a flip in a value, which SQLite cannot see", Spot::Value, Case::Kept, Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        WriteSave(*OpenStore(), 1);
        ASSERT_EQ(Bytes(LastGood()), Bytes(path));
        const std::streamoff at = OffsetOf(path, c.spot);
        ASSERT_GE(at, 0);
        FlipBit(path, at, BitOf(c.spot));
        if (c.copy == Case::Missing) fs::remove(LastGood());
        if (c.copy == Case::AlsoDamaged) FlipBit(LastGood(), at, BitOf(c.spot));
        engine::Log::ResetCounts();

        auto store = OpenStore();
        EXPECT_EQ(store->Recovery().kind, c.recovery);
        EXPECT_TRUE(store->Status().Saving()) << store->Status().Describe();
        EXPECT_EQ(DamagedCopies().size(), c.recovery == Kind::None ? 0u : 1u);
        EXPECT_EQ(quiet.Errors(), c.recovery == Kind::None ? 0 : 1);  // said once, naming the file
        if (c.recovery != Kind::None) {
            EXPECT_NE(engine::Log::LastLine().find(path), std::string::npos);
        }
        const int kept = SavedKeysIn(*store);
        switch (c.recovery) {
            case Kind::LastGood:
                EXPECT_EQ(kept, kSavedKeys);
                EXPECT_EQ(store->GetString("note"), "driftwood");
                EXPECT_FALSE(store->Recovery().savedAt.empty());
                break;
            case Kind::Salvaged:  // all but the damaged page's rows, each as it was saved
                EXPECT_GT(kept, kSavedKeys / 2);
                EXPECT_LT(kept, kSavedKeys);
                EXPECT_EQ(store->Recovery().keysKept, kept + (store->HasKey("note") ? 1 : 0));
                break;
            case Kind::Fresh: EXPECT_EQ(kept, 0); break;
            case Kind::None:  // its own state, the flipped letter and all
                EXPECT_EQ(kept, kSavedKeys);
                EXPECT_EQ(store->GetString("note"), "Driftwood");
                break;
        }
        // The next save is the new last good one.
        WriteSave(*store, 2);
        store.reset();
        EXPECT_EQ(Bytes(LastGood()), Bytes(path));
        EXPECT_EQ(ReadRaw("PRAGMA integrity_check"), "ok\n");
    }
}

TEST_F(LastGoodSave, OnlyACommittedSaveBecomesTheLastGoodOne) {
    auto store = OpenStore();
    WriteSave(*store, 1);
    const std::string first = Bytes(path);
    ASSERT_EQ(Bytes(LastGood()), first);
    {
        PrefsBatch save(*store);
        store->SetString("item1", "half");
        DiskFault full(FaultyDisk::Fault::Full);
        for (int i = 0; i < kSavedKeys; ++i) store->SetString("item" + std::to_string(i), std::string(900, 'x'));
        EXPECT_FALSE(save.End());
    }
    EXPECT_EQ(Bytes(LastGood()), first);
    EXPECT_FALSE(fs::exists(LastGood() + ".tmp"));
    {
        PrefsBatch load(*store);  // reads only: nothing new to keep
        EXPECT_EQ(SavedKeysIn(*store), kSavedKeys);
    }
    EXPECT_EQ(Bytes(LastGood()), first);
    store.reset();

    // A store told not to keep one leaves none.
    fs::remove_all(folder);
    engine::PreferenceStoreSettings s;
    s.path = path;
    s.keepLastGood = false;
    WriteSave(*PreferenceStore::Open(s), 1);
    EXPECT_FALSE(fs::exists(LastGood()));
}

// A file that cannot be read is left as it is, and the run plays on its last good save.
TEST_F(LastGoodSave, AnUnreadableFilePlaysOnTheLastGoodSaveWithoutSaving) {
    WriteSave(*OpenStore(), 1);
    fs::remove(path);
    fs::create_directory(path);  // in the file's place, something SQLite cannot open
    auto store = OpenStore();
    EXPECT_EQ(store->Recovery().kind, StoreRecovery::Kind::LastGood);
    EXPECT_EQ(store->Status().kind, SaveStatus::Kind::Off);
    EXPECT_EQ(SavedKeysIn(*store), kSavedKeys);
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_TRUE(fs::is_directory(path));
}

// Another program's lock, taken on another thread after the store opened, and held until
// let go or for 2 s: a read or a write that waited for it would then get through.
class LockDuringPlay {
public:
    LockDuringPlay(const std::string& path, const char* begin)
        : other_([this, path, begin] {
              Locker lock(path, begin);
              locked_ = true;
              for (int i = 0; i < 200 && !letGo_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }) {
        while (!locked_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LockDuringPlay() {
        letGo_ = true;
        other_.join();
    }

private:
    std::atomic<bool> locked_{false}, letGo_{false};
    std::thread other_;
};

// A lock taken by another program during play: a save fails at once rather than
// waiting on the frame, and the next one saves.
TEST_F(PrefsFile, ASaveDuringAnotherProgramsLockFailsAtOnceAndTheNextOneSaves) {
    MakeSave();
    auto store = OpenStore(10000);  // opening would wait 10 s
    auto lock = std::make_unique<LockDuringPlay>(path, "BEGIN IMMEDIATE");
    PrefsBatch save(*store);
    store->SetInt("scores", 100);
    const bool kept = save.End();
    const bool keptAlone = store->SetInt("playerLVL", 8);
    lock.reset();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptAlone);
    EXPECT_EQ(store->Status().Describe().rfind("not saved because the save file is in use by another program", 0), 0u)
        << store->Status().Describe();
    EXPECT_EQ(SaveOnDisk(), "ok\nHealth|55.5\nplayerLVL|7\n");
    EXPECT_EQ(quiet.Errors(), 1);

    PrefsBatch next(*store);
    store->SetInt("scores", 101);
    EXPECT_TRUE(next.End());
    EXPECT_TRUE(store->Status().Saving());
    EXPECT_EQ(ReadRaw("SELECT value FROM prefs WHERE key = 'scores'"), "101\n");
}

// A read that finds the file locked gives its default at once; the run may then lack
// saved values, so it goes on in memory and never writes them over the save.
TEST_F(PrefsFile, AReadDuringAnotherProgramsLockGivesTheDefaultAtOnceAndTurnsSavingOff) {
    MakeSave();
    auto store = OpenStore(10000);
    auto lock = std::make_unique<LockDuringPlay>(path, "BEGIN EXCLUSIVE");
    const int read = store->GetInt("playerLVL", -1);
    lock.reset();
    EXPECT_EQ(read, -1);  // a read that waited would have got 7 once the lock was let go
    EXPECT_EQ(store->Status().Describe().rfind("saving off because a read of the save file found it in use", 0), 0u)
        << store->Status().Describe();
    EXPECT_EQ(quiet.Errors(), 1);

    PrefsBatch save(*store);
    store->SetInt("playerLVL", 1);
    EXPECT_FALSE(save.End());
    EXPECT_EQ(store->GetInt("playerLVL"), 1);  // this run's, in memory
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(SaveOnDisk(), "ok\nHealth|55.5\nplayerLVL|7\n");
}

}  // namespace
