// What the distance activator saves a frame: the game scene in play, the player at
// the start, with the far loot's cells switched by distance (as the scene has it) and
// with the activator off and every cell on. Headless (the simulation alone) and drawn
// offscreen at 1280 × 720 looking over the island from the start.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "world/IslandTerrain.h"
#include "world/agOptimizer.h"

#include "OffscreenFrames.h"
#include "PlayedGame.h"

#include <benchmark/benchmark.h>

namespace {

// Settles the scene; without the activator every cell it switched comes back on.
bool Settle(engine::Engine& e, bool activator) {
    e.LoadSceneNow("game");
    auto* switcher = e.FindFirst<world::agOptimizer>();
    if (switcher == nullptr) return false;
    for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60.0);
    if (!activator) {
        switcher->SetEnabled(false);
        for (const auto& cell : switcher->Objects()) {
            if (cell) cell->SetActive(true);
        }
        for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);
    }
    return true;
}

void BM_FarLootSimulation(benchmark::State& state) {
    bench_support::OpenPlayedGame();
    engine::Engine e;
    if (!Settle(e, state.range(0) != 0)) {
        state.SkipWithError("the game scene has no distance activator");
        return;
    }
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.SetLabel(state.range(0) != 0 ? "far cells off" : "every cell on");
}
BENCHMARK(BM_FarLootSimulation)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FarLootDrawn(benchmark::State& state) {
    bench_support::OpenPlayedGame();
    engine::Engine e;
    auto front = bench_support::OpenOffscreen(state);
    if (!front) return;
    if (!Settle(e, state.range(0) != 0) || engine::Camera::Main() == nullptr) {
        state.SkipWithError("the game scene has no distance activator or no camera");
        return;
    }
    auto* island = e.FindFirst<world::IslandTerrain>();
    const glm::vec3 eye(816.0f, island->GroundHeight({816.0f, 0, 376.0f}) + 30.0f, 376.0f);
    auto place = [&] {
        engine::Transform& t = engine::Camera::Main()->GetTransform();
        t.SetPosition(eye);
        t.SetEuler({20, 250, 0});  // over the island's middle, away from the sea
    };
    for (int i = 0; i < 30; ++i) {
        place();
        e.Frame(1.0 / 60.0);
    }
    bench_support::TimeFrameBatches(state, e, *front, place);
    state.SetLabel(state.range(0) != 0 ? "far cells off" : "every cell on");
}
BENCHMARK(BM_FarLootDrawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
