// The strikable trees near the player in the game scene's simulation (headless,
// nothing drawn), per frame, beside the same scene without them (no trunk is
// pooled near the player), in one run: the player standing at the start, and
// walking a circle through the grove north of it at a running pace, so the pool
// of trunks keeps moving from tree to tree.
#include "engine/core/Engine.h"
#include "world/IslandTerrain.h"
#include "world/IslandTrees.h"

#include "PlayedGame.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
const glm::vec2 kGrove(812.7f, 428.8f);
constexpr float kCircle = 25.0f;  // metres
constexpr float kPace = 6.0f;     // metres a second

void BM_SimulationNearTrees(benchmark::State& state) {
    const bool strikable = state.range(0) != 0;
    const bool walking = state.range(1) != 0;
    bench_support::OpenPlayedGame();
    engine::Engine e;
    e.LoadSceneNow("game");
    auto* island = e.FindFirst<world::IslandTerrain>();
    auto* trees = e.FindFirst<world::IslandTrees>();
    engine::SceneObject* body = e.Find("FPSController");
    if (island == nullptr || trees == nullptr || body == nullptr) {
        state.SkipWithError("the game scene has no island, trees or player");
        return;
    }
    if (!strikable) trees->maxColliders = 0;
    float angle = 0.0f;
    auto step = [&] {
        if (walking) {
            angle += kPace / kCircle * static_cast<float>(kFrame);
            const glm::vec2 at = kGrove + kCircle * glm::vec2(std::cos(angle), std::sin(angle));
            body->GetTransform().SetPosition({at.x, island->GroundHeight({at.x, 0.0f, at.y}) + 1.0f, at.y});
        }
        e.Frame(kFrame);
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    state.counters["strikable"] = trees->ActiveColliders();
    state.SetLabel(std::string(strikable ? "with" : "without") + " strikable trees, " + (walking ? "walking" : "standing"));
}
BENCHMARK(BM_SimulationNearTrees)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"strikable", "walking"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
