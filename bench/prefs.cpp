// Writing many preference keys: in one batch (a save) and one transaction each;
// and one save the size of a game's, with and without its last good copy.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Both benchmarks run the same loop over the same keys, in a store file that belongs to this
// process, and differ only in whether a PrefsBatch is alive around the writes.
constexpr int kKeys = 5000;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeys; ++i) k.push_back("bd" + std::to_string(i) + "x");
        return k;
    }();
    return keys;
}

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / ("driftwood-bench-prefs-" + std::to_string(getpid())) /
            "prefs.sqlite")
        .string();
}

// Removes the whole folder, so files that the database may keep beside its own go too.
void RemoveBenchFile() { std::filesystem::remove_all(std::filesystem::path(BenchFile()).parent_path()); }

// SetInt of every key, in one PrefsBatch or as one transaction per write.
void BM_SetInt5000(benchmark::State& state, bool inOneBatch) {
    engine::Prefs::Open(BenchFile());
    int round = 0;
    for (auto _ : state) {
        // The batch lives inside the loop body and ends with each pass, so the work of closing it
        // is timed.
        std::optional<engine::PrefsBatch> batch;
        if (inOneBatch) batch.emplace();
        for (const std::string& key : Keys()) engine::Prefs::SetInt(key, round);
        // A new value for each pass means no write repeats the number already stored.
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    engine::Prefs::Close();
    RemoveBenchFile();
}
BENCHMARK_CAPTURE(BM_SetInt5000, InOneBatch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SetInt5000, WithoutBatch, false)->Unit(benchmark::kMillisecond);

// One save of the game's shape: the item counts, a thousand building records of seven
// values each and the containers, written over the previous save.
constexpr int kItems = 110, kBuildings = 1000, kBoxes = 40;
void BM_GameSave(benchmark::State& state, bool keepLastGood) {
    engine::PreferenceStoreSettings settings;
    settings.path = BenchFile();
    settings.keepLastGood = keepLastGood;
    auto store = engine::PreferenceStore::Open(settings);
    std::vector<std::string> buildingKeys;
    for (int j = 0; j < kBuildings; ++j) {
        for (const char* field : {"t", "x", "y", "z", "a", "b", "c"}) buildingKeys.push_back("bd" + std::to_string(j) + field);
    }
    int round = 0;
    for (auto _ : state) {
        engine::PrefsBatch save(*store);
        for (int i = 0; i < kItems; ++i) store->SetInt("item" + std::to_string(i), round + i);
        for (size_t k = 0; k < buildingKeys.size(); ++k) {
            if (k % 7 == 0) store->SetString(buildingKeys[k], "Fists");
            else store->SetFloat(buildingKeys[k], static_cast<float>(round) * 0.5f);
        }
        for (int b = 0; b < kBoxes; ++b) store->SetString("box" + std::to_string(b), "300:4;301:2;302:" + std::to_string(round));
        if (!save.End()) state.SkipWithError("the save was not kept");
        ++round;
    }
    store.reset();
    RemoveBenchFile();
}
BENCHMARK_CAPTURE(BM_GameSave, WithoutLastGood, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameSave, WithLastGood, true)->Unit(benchmark::kMillisecond);

}  // namespace
