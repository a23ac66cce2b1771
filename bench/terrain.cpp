// The island height map at 1025 x 1025 samples: the job on one thread and with its
// rows split over every core. The all-cores run reports its speed-up over one thread.
#include "world/terrain/Heightmapbuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kResolution = 1025;
double oneThreadSeconds = 0.0;  // filled by the one-thread run, or measured once when it was skipped

double BuildOnce(int threads) {
    world::Heightmapbuilder job;
    job.Heightmap = engine::FloatGrid(kResolution, kResolution);
    job.TerrainSeed = 1234;
    job.TerrainSize = {2000.0f, 200.0f, 2000.0f};
    job.HeightmapScale = glm::vec2(2000.0f / (kResolution - 1));
    job.HeightMultiplier = 1.0f;
    job.BumpMultiplier = 1.0f;
    job.threadCount = threads;
    const auto start = std::chrono::steady_clock::now();
    job.Start();
    while (!job.Update()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    benchmark::DoNotOptimize(job.Heightmap.values.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Heightmap1025(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));  // 0: every core
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = BuildOnce(threads);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perBuild = total / static_cast<double>(state.iterations());
    const int used = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    state.counters["threads"] = used;
    if (threads == 1) {
        oneThreadSeconds = perBuild;
        return;
    }
    if (oneThreadSeconds == 0.0) oneThreadSeconds = BuildOnce(1);
    state.counters["speedup"] = oneThreadSeconds / perBuild;
}
BENCHMARK(BM_Heightmap1025)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
