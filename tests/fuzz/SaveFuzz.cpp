// The save loader: the preference store opening a save file, reading its keys and
// writing again, then the game reading its saved game from the store (the public
// SavedGame::LoadAllItems, as the game scene's first frame calls it), its placed
// buildings (BuildSaver::LoadAllBuilds, as the 11th frame does), a box among them, the
// loot memory (a container's saved contents, a pickup taken), a garden plot's crop and
// the felled trees; then "Take all" on every box and the container into the backpack,
// and the whole game saved again over what was read.
//
// An input that starts as a SQLite file does ("SQLite format 3") is the save file
// itself. Any other input is the store's contents as lines of "key=value", each value
// stored as a whole number, a number or a text, whichever it reads as: that reaches the
// game's checks of the values sooner than mutated database pages do.
#include "FuzzSupport.h"
#include "core/SaveKeys.h"
#include "core/SavedGame.h"
#include "crafting/BuildSaver.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/StackMove.h"
#include "records/Inventory.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "records/ItemType.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "world/IslandTrees.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // with its zero, the first 16 bytes of a database

// The game scene's parts that loading a save touches, in the game scene's order.
std::string GameScene() {
    using nlohmann::json;
    return testing_support::GameSceneJson(
        json::array({{{"class", "GameController"}, {"playerController", testing_support::BodyRef()}}, "GamePause",
                     "PlayerProgress", "ItemActions", {{"class", "BuildSaver"}, {"ringLength", 8}}, "SavedGame",
                     "LootMemory", "PlayerData", json::parse(R"({"class": "ItemsSetup", "others": [
            {"type": "Wood", "usingType": "None"}, {"type": "Coconut", "usingType": "Eat"},
            {"type": "CornSeed", "usingType": "None"},
            {"type": "BWall", "usingType": "Use", "template": {"name": "BWall"}},
            {"type": "BBox", "usingType": "Use", "template": {"name": "BBox", "components": [
                {"class": "LootItem", "doDestroyObject": false, "isFinite": false}]}}]})")}),
        json::parse(R"({"position": [0, 1, 0], "components": [
            {"class": "Inventory", "isPlayerInventory": true}, {"class": "PlayerController"}, {"class": "Player"}]})"),
        json::parse(R"([
            {"name": "FuzzCrate", "components": [{"class": "LootItem", "doDestroyObject": false, "isFinite": false}]},
            {"name": "FuzzPickup", "components": [{"class": "LootItem", "whatToLoot": [{"type": "Wood", "count": 1}]}]},
            {"name": "FuzzPlot", "components": [{"class": "CropPlot", "crops": [{"seed": "CornSeed", "plant": {
                "name": "Corn", "components": [{"class": "Flower", "gethealthmax": 10}],
                "children": [{"name": "Crop", "components": [{"class": "TreeController", "treeHealthMax": 1}]}]}}]}]}])"));
}

namespace keys = core::save_keys;
constexpr const char* kCrate = "FuzzCrate";
constexpr const char* kPickup = "FuzzPickup";
constexpr const char* kPlot = "FuzzPlot";

const std::vector<std::string>& SavedKeys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k;
        for (const keys::SaveKey& key : keys::AllSaveKeys()) {
            if (key.follows.empty()) k.emplace_back(key.key);
        }
        for (std::string_view field : {keys::kBuildingKind, keys::kBuildingX, keys::kBuildingY, keys::kBuildingZ,
                                       keys::kBuildingAngleX, keys::kBuildingAngleY, keys::kBuildingAngleZ,
                                       keys::kBuildingLength}) {
            k.push_back(keys::BuildingKey(1, field));
        }
        for (int entry : {0, 1}) {
            k.push_back(keys::BuildingEntryKey(1, keys::kBuildingEntryKind, entry));
            k.push_back(keys::BuildingEntryKey(1, keys::kBuildingEntryCount, entry));
        }
        for (const records::ItemTypeEntry& entry : records::ItemTypeNames()) k.push_back(keys::ItemKey(entry.first));
        k.push_back(keys::BoxKey(kCrate));
        k.push_back(keys::TakenKey(kPickup));
        k.push_back(keys::PlotKey(kPlot, keys::kPlotSeed));
        k.push_back(keys::PlotKey(kPlot, keys::kPlotTick));
        return k;
    }();
    return all;
}

void StoreLines(std::string_view text) {
    engine::Prefs::OpenInMemory();
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        const char* end = value.data() + value.size();
        int whole = 0;
        float number = 0;
        if (auto r = std::from_chars(value.data(), end, whole); r.ec == std::errc() && r.ptr == end) {
            engine::Prefs::SetInt(key, whole);
        } else if (auto f = std::from_chars(value.data(), end, number); f.ec == std::errc() && f.ptr == end) {
            engine::Prefs::SetFloat(key, number);
        } else {
            engine::Prefs::SetString(key, value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    fuzzing::WriteScratch("assets/scenes/game.json", GameScene());
    engine::Resources::SetRoot(fuzzing::ScratchFolder() + "/assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzzing::Bytes(data, size);
    fuzzing::ClearScratch("save");
    if (bytes.size() >= sizeof kSqliteMagic && std::memcmp(bytes.data(), kSqliteMagic, sizeof kSqliteMagic) == 0) {
        fuzzing::WriteScratch("save/prefs.sqlite", bytes);
        engine::Prefs::Open(fuzzing::ScratchFolder() + "/save/prefs.sqlite");
    } else {
        StoreLines(bytes);
    }
    // The store's reads of every key the game saves, as each type.
    for (const std::string& key : SavedKeys()) {
        engine::Prefs::HasKey(key);
        engine::Prefs::GetInt(key);
        engine::Prefs::GetFloat(key);
        engine::Prefs::GetString(key);
    }
    {
        engine::Engine engine;
        engine.SetBuildList({"game"});
        engine.LoadSceneNow("game");
        auto* saved = services::Get<core::SavedGame>();
        saved->LoadAllItems();
        if (auto* buildings = services::Get<crafting::BuildSaver>()) buildings->LoadAllBuilds();
        (void)world::IslandTrees::SavedFelled();
        engine.Frame(1.0 / 60.0);  // the first frame of the loaded boxes, the crate, the pickup and the plot
        // "Take all" on every box and the crate, as the box screen's button does.
        records::Inventory* backpack = records::Inventory::PlayerInventory();
        for (inventory_ui::LootItem* loot : engine.FindAll<inventory_ui::LootItem>(true)) {
            if (backpack != nullptr && !loot->doDestroyObject) inventory_ui::MoveAll(*loot->Inventory(), *backpack);
        }
        engine.Frame(1.0 / 60.0);
        // And the whole game saved on top of what was read.
        engine::Prefs::SetString(keys::kTutorialSeen, "true");
        saved->SaveGame();
    }
    engine::Prefs::Close();
    return 0;
}
