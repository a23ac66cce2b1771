// The store's keys, each named once with the spellings saves already hold, and the
// save's version: a save of this game's version or older loads and is saved with
// the version; one of a newer game is neither loaded nor written.
#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace keys = core::save_keys;
namespace fs = std::filesystem;

namespace {

// What saves on devices hold, spelled out: the table must name exactly these.
TEST(SaveKeys, TheTableNamesTheKeysSavesHoldSpelledAsTheyAre) {
    const std::set<std::string> singles = {
        "saveVersion", "PPX", "PPY", "PPZ", "PRX", "PRY", "PRZ", "Health", "Energy", "Fullnes", "Water", "Oxygen",
        "scores", "playerXP", "playerLVL", "daytime", "dayangle", "tutor_", "tutor", "money", "t", "currentNum",
        "felledTrees", "felledGroveTrees", "NuberOfIsland", "param_level", "LevelCurrent", "LevelEnded", "Score", "GAMEMODE", "gdpr",
        "render_scale", "slotHints"};
    const std::set<std::string> families = {"item", "taken", "box", "bd", "plot", "Mapa", "lvl", "w"};
    std::set<std::string> tableSingles, tableFamilies;
    for (const keys::SaveKey& k : keys::AllSaveKeys()) {
        if (k.follows.empty()) {
            EXPECT_TRUE(tableSingles.insert(std::string(k.key)).second) << "named twice: " << k.key;
        } else {
            tableFamilies.insert(std::string(k.key));  // a row for each kind of key a family has
        }
    }
    EXPECT_EQ(tableSingles, singles);
    EXPECT_EQ(tableFamilies, families);

    const struct {
        std::string built;
        const char* stored;
    } built[] = {
        {keys::ItemKey(records::ItemType::Wood), "item300"},
        {keys::ItemKey(records::ItemType::Fists), "item0"},
        {keys::TakenKey("Crate (2)"), "takenCrate (2)"},
        {keys::BoxKey("Chest"), "boxChest"},
        {keys::BuildingKey(12, keys::kBuildingKind), "bd12t"},
        {keys::BuildingKey(0, keys::kBuildingAngleY), "bd0b"},
        {keys::BuildingKey(3, keys::kBuildingLength), "bd3Lenght"},
        {keys::BuildingEntryKey(12, keys::kBuildingEntryKind, 0), "bd12type0"},
        {keys::BuildingEntryKey(2, keys::kBuildingEntryCount, 11), "bd2count11"},
        {keys::PlotKey("Plot1", keys::kPlotSeed), "plotPlot1seed"},
        {keys::PlotKey("Plot1", keys::kPlotTick), "plotPlot1tick"},
        {keys::MapPieceKey(3), "Mapa3"},
    };
    for (const auto& b : built) EXPECT_EQ(b.built, b.stored);
}

// One store holds every part's keys: a key that another family's start could begin
// would be read or overwritten as that family's.
TEST(SaveKeys, NoKeyStartsAsAnotherFamilysKeys) {
    for (const keys::SaveKey& family : keys::AllSaveKeys()) {
        if (family.follows.empty()) continue;
        for (const keys::SaveKey& other : keys::AllSaveKeys()) {
            if (other.key == family.key) continue;
            EXPECT_FALSE(other.key.starts_with(family.key)) << other.key << " starts as the keys of " << family.key;
        }
    }
}

// Keys are spelled in the table alone: no call of the store in the game's sources
// names one itself.
TEST(SaveKeys, NoSourceSpellsAKeyOfItsOwn) {
    const fs::path sources = fs::path(DRIFTWOOD_ASSETS_DIR) / ".." / "src";
    const std::regex literalKey(R"(Prefs::(HasKey|Get\w+|Read\w+|Set\w+|DeleteKey)\(\s*")");
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(std::regex_search(text, literalKey)) << entry.path();
    }
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void KeepProblems(engine::LogLevel level, const std::string& line, void* lines) {
    if (level >= engine::LogLevel::Warning) static_cast<std::vector<std::string>*>(lines)->push_back(line);
}

// A whole run of the game on a save past the tutorial holding 7 wood and a score,
// stamped with a version (or none); the run ends with the quit's save.
TEST(SaveVersion, OnlyASaveOfThisGamesVersionOrOlderIsLoadedAndSaved) {
    const struct {
        const char* name;
        std::function<void()> stamp;
        bool loads;
        const char* said;  // in the log when it is not loaded
    } cases[] = {
        {"a save from before the version was kept", [] {}, true, ""},
        {"a save of this version", [] { engine::Prefs::SetInt(keys::kSaveVersion, 1); }, true, ""},
        {"a save of the next version", [] { engine::Prefs::SetInt(keys::kSaveVersion, 2); }, false,
         "saving off because the save is of a newer version of the game (save version 2, this game's is 1)"},
        {"a save of a far newer game", [] { engine::Prefs::SetInt(keys::kSaveVersion, 99); }, false,
         "saving off because the save is of a newer version of the game (save version 99, this game's is 1)"},
        {"a version that is no number", [] { engine::Prefs::SetString(keys::kSaveVersion, "2.0"); }, false,
         "saving off because the save's version cannot be read (this game's is 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::ScratchFolder scratch("driftwood-save-version");
        const fs::path file = scratch.Path() / "prefs.sqlite";
        engine::Prefs::Open(file.string());
        engine::Prefs::SetInt(keys::kIntroSeen, 1);
        engine::Prefs::SetString(keys::kTutorialSeen, "true");
        engine::Prefs::SetInt(keys::ItemKey(records::ItemType::Wood), 7);
        engine::Prefs::SetInt(keys::kScores, 4321);
        c.stamp();
        engine::Prefs::Close();
        const std::string before = Bytes(file);

        std::vector<std::string> problems;
        engine::Log::ResetCounts();
        engine::Log::SetListener(&KeepProblems, &problems);
        const nlohmann::json report = testing_support::RunPlaythrough("stand-still.txt", 30, scratch.Path());
        engine::Log::SetListener(nullptr, nullptr);

        int wood = 0;
        for (const nlohmann::json& e : report["player"]["inventory"]) {
            if (e["type"] == "Wood") wood += e["count"].get<int>();
        }
        EXPECT_EQ(wood, c.loads ? 7 : 0);
        EXPECT_EQ(report["controller"]["scores"], c.loads ? 4321 : 0);
        if (c.loads) {
            EXPECT_EQ(report["log"]["error"], 0);
            engine::Prefs::Open(file.string());
            EXPECT_EQ(engine::Prefs::ReadInt(keys::kSaveVersion), keys::kCurrentSaveVersion);  // with the quit's save
            EXPECT_EQ(engine::Prefs::GetInt(keys::ItemKey(records::ItemType::Wood)), 7);
            engine::Prefs::Close();
        } else {
            EXPECT_EQ(Bytes(file), before);  // not one write reached it
            EXPECT_EQ(report["log"]["error"], 1);
            bool told = false;
            for (const std::string& line : problems) told = told || line.find(c.said) != std::string::npos;
            EXPECT_TRUE(told) << ::testing::PrintToString(problems);
        }
    }
}

}  // namespace
