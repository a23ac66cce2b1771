// The preference store: typed values, batches, persistence and damaged files.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Prefs;
using engine::PrefsBatch;
using engine::PreferenceStore;

namespace {

class PrefsFile : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("driftwood-prefs-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = (folder / "saves" / "prefs.sqlite").string();
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(folder);
    }
    static std::unique_ptr<PreferenceStore> OpenAt(const std::string& p) {
        engine::PreferenceStoreSettings s;
        s.path = p;
        return PreferenceStore::Open(s);
    }
    // What another program reading the file sees (one query, its own connection).
    std::string ReadRaw(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string out;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* o, int n, char** values, char**) {
                auto& text = *static_cast<std::string*>(o);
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
            if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 &&
                e.path().string().find("-wal") == std::string::npos && e.path().string().find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    testing_support::QuietLog quiet;
    fs::path folder;
    std::string path;
};

TEST_F(PrefsFile, TypedValuesRoundTripAndOtherTypesReadAsTheDefault) {
    Prefs::OpenInMemory();
    Prefs::SetInt("scores", -12345);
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
    EXPECT_EQ(quiet.Errors(), 0);
}

TEST_F(PrefsFile, KeysAndValuesAreStoredVerbatimAndSurviveReopening) {
    const std::string key = "bd0'; DROP TABLE prefs; --\"x\"";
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
    EXPECT_FALSE(Prefs::HasKey("bd0'"));
    Prefs::Close();
    // One plain table that any SQLite reader understands.
    EXPECT_EQ(ReadRaw("SELECT key, type, value FROM prefs WHERE type <> 'string' ORDER BY key"),
              "Health|float|99.5\nMapa1|int|1\n");
    EXPECT_EQ(ReadRaw("SELECT count(*) FROM prefs WHERE key = '" + std::string("bd0''; DROP TABLE prefs; --\"x\"") + "'"),
              "1\n");

    Prefs::Open(path);
    Prefs::DeleteAll();
    Prefs::Close();
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("Mapa1"));
    EXPECT_EQ(ReadRaw("SELECT count(*) FROM prefs"), "0\n");
    EXPECT_EQ(quiet.Errors(), 0);
}

TEST_F(PrefsFile, BatchWritesReachOtherReadersOnlyWhenTheOutermostBatchEnds) {
    Prefs::Open(path);
    const auto count = [&] { return ReadRaw("SELECT count(*) FROM prefs"); };
    {
        PrefsBatch save;
        Prefs::SetInt("item300", 4);
        {
            PrefsBatch inner;
            Prefs::SetInt("item301", 2);
        }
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
void WriteOtherSchema(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
// Intact header and schema, garbage in a page of rows: only a full check sees it.
void WriteDamagedRows(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                 "  INSERT INTO prefs SELECT 'item' || i, 'string', hex(randomblob(60)) FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(3 * 4096 + 200);
    f << std::string(1500, '\xAA');
}
void WriteTruncated(const std::string& path) {
    WriteOtherSchema(path);
    std::ofstream(path, std::ios::in | std::ios::out | std::ios::binary).write("SQLite format 3\0\xff\xff\xff", 20);
    fs::resize_file(path, 700);
}

TEST_F(PrefsFile, ADamagedFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    for (const Damage& d : {Damage{"text", WriteText}, Damage{"other tables", WriteOtherSchema},
                            Damage{"broken header", WriteTruncated}, Damage{"damaged rows", WriteDamagedRows}}) {
        SCOPED_TRACE(d.name);
        fs::remove_all(folder);
        fs::create_directories(fs::path(path).parent_path());
        d.make(path);
        const auto before = fs::file_size(path);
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
    std::ofstream(folder / "saves") << "a file, not a folder";
    Prefs::Open(path);
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_TRUE(Prefs::Current()->InMemory());
    Prefs::SetString("t", "kept for this run");
    EXPECT_EQ(Prefs::GetString("t"), "kept for this run");
}

}  // namespace
