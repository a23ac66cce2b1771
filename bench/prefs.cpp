// Writing many preference keys: in one batch (a save) and one transaction each.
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

}  // namespace
