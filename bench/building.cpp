// The save with a full base: 1000 placed buildings (one in ten a box holding two
// kinds) and the player's game with its 109 item keys, written to a store file as
// one transaction, as the autosave and quitting write it; and the start-up load of
// those 1000 buildings from the store.
#include "services/GameServices.h"
#include "core/SavedGame.h"
#include "crafting/BuildSaver.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "records/ContainerLinks.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/JournalLine.h"
#include "survival/PlayerData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using records::ItemType;

constexpr int kBuildings = 1000;

// The process id keeps two runs at the same time out of each other's store. Both benchmarks in one
// process get the same path, so each one removes the folder when it finishes.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("driftwood-bench-building-" + std::to_string(getpid()));
}

// Builds a catalogue entry whose template comes from JSON in memory rather than an asset file. The
// type's name serves as both the item name and the template name.
records::ItemStats Piece(ItemType type, nlohmann::json description) {
    records::ItemStats r;
    r.type = type;
    r.itemName = records::ItemTypeName(type);
    r.usingType = records::ItemUsingType::Use;
    r.itemTemplate = engine::Template::FromJson(std::move(description), records::ItemTypeName(type));
    return r;
}

// A game scene's save path: body, vitals, player's store, catalogue, saved game, building saver.
struct Base {
    engine::Engine engine;
    crafting::BuildSaver* saver = nullptr;

    // The store must already be open, because the saved game is read here; both benchmarks call
    // Prefs::Open before making a Base. The journal writer is replaced by one that drops its
    // lines.
    Base() {
        engine::Log::SetEchoToStderr(false);
        records::JournalLine::SetWriter([](const std::string&, bool, const engine::Sprite&) {});
        engine::SceneObject* body = engine.CreateObject("FPSController");
        auto* store = body->AddComponent<records::Inventory>();
        store->isPlayerInventory = true;
        for (ItemType kind : {ItemType::Fists, ItemType::Wood, ItemType::Stone, ItemType::Meat, ItemType::BWall}) {
            store->AddItem(kind, 3);
        }
        engine::SceneObject* gc = engine.CreateObject("GameController");
        gc->AddComponent<survival::PlayerData>();
        auto* setup = gc->AddComponent<records::ItemsSetup>();
        setup->others = {Piece(ItemType::BWall, {{"name", "BWall"}}),
                         Piece(ItemType::BBox, {{"name", "BBox"},
                                                {"components", {{{"class", "LootItem"}, {"doDestroyObject", false}}}}})};
        services::Get<core::SavedGame>()->LoadAllItems();  // a game that has read its save may write one
        engine::SceneObject* o = engine.CreateObject("BuildSaver");
        // The object is off while the saver is added and its ring sized, so nothing that runs on
        // activation can see another ring length.
        o->SetActive(false);
        saver = o->AddComponent<crafting::BuildSaver>();
        saver->ringLength = kBuildings + 1;  // slot 0 stays empty until the ring wraps
        o->SetActive(true);
    }
    // This body runs before the engine member is destroyed, so the scene objects go away with no
    // journal writer set and the log echo back on.
    ~Base() {
        records::JournalLine::SetWriter(nullptr);
        engine::Log::SetEchoToStderr(true);
    }

    // Fills slots 1 to 1000 of the ring, which leaves currentNum at 1000; the load benchmark
    // checks for that number.
    void PlaceAll() {
        saver->LoadAllBuilds();  // nothing saved yet
        records::ItemsSetup* setup = records::ItemsSetup::Instance();
        for (int i = 0; i < kBuildings; ++i) {
            // True for 0, 10, 20 up to 990, which gives 100 boxes and 900 walls.
            const bool box = i % 10 == 0;
            // A grid of 40 columns and 25 rows, 5.44 apart. The row uses integer division: piece
            // 41 has column 1 and row 1, so it stands at x 5.44, z 5.44.
            engine::SceneObject* piece = engine.Instantiate(setup->GetTemplate(box ? "BBox" : "BWall"),
                                                            {5.44f * (i % 40), 16.32f, 5.44f * (i / 40)},
                                                            glm::quat(1, 0, 0, 0));
            saver->AddBuild(box ? ItemType::BBox : ItemType::BWall, piece->GetTransform());
            if (box) {
                // currentNum is read straight after AddBuild, when it is the slot of the box just
                // added; another AddBuild in between would put the items in the wrong building.
                records::Inventory* contents =
                    saver->builds[static_cast<size_t>(saver->currentNum)].Container()->ContainerStore();
                contents->AddItem(ItemType::Wood, 5);
                contents->AddItem(ItemType::Stone, 2);
            }
        }
    }
};

void BM_SaveGameWith1000Buildings(benchmark::State& state) {
    std::filesystem::create_directories(BenchFolder());
    engine::Prefs::Open((BenchFolder() / "prefs.sqlite").string());
    {
        // The inner scope destroys the whole game before the store is closed and its folder
        // removed.
        Base base;
        base.PlaceAll();
        for (auto _ : state) {
            if (!services::Get<core::SavedGame>()->SaveGame()) state.SkipWithError("the save was not kept");
        }
        state.counters["buildings"] = kBuildings;
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_SaveGameWith1000Buildings)->Unit(benchmark::kMillisecond);

void BM_Load1000Buildings(benchmark::State& state) {
    std::filesystem::create_directories(BenchFolder());
    engine::Prefs::Open((BenchFolder() / "prefs.sqlite").string());
    {
        // The writing game is gone before timing starts, so the loads below can get the buildings
        // only from the store, which stays open.
        Base writer;
        writer.PlaceAll();
        services::Get<core::SavedGame>()->SaveGame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs a new game, so that the load starts with no buildings placed. Making it
        // is left out of the time.
        auto base = std::make_unique<Base>();
        state.ResumeTiming();
        base->saver->LoadAllBuilds();
        state.PauseTiming();
        if (base->saver->currentNum != kBuildings) state.SkipWithError("not every building came back");
        // Reset by hand while the clock is stopped; left to the end of the loop body, the teardown
        // of 1000 buildings would fall after ResumeTiming and be counted.
        base.reset();
        state.ResumeTiming();
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_Load1000Buildings)->Unit(benchmark::kMillisecond);

}  // namespace
