// The game scene's simulation per frame, headless (nothing drawn), with a number
// of animals about the player (boars and wolves on the navigation mesh 8 to 40
// units from the start) beside the same scene with none; the spawn points are
// off, so the count holds. The animals' bites cost nothing, so the player lives
// on and the wolves keep chasing.
#include "PlayedGame.h"
#include "creatures/AnimalBotController.h"
#include "creatures/SpawnAnimalBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_GameSceneSimulationWithAnimals(benchmark::State& state) {
    bench_support::OpenPlayedGame();
    engine::Engine e;
    e.LoadSceneNow("game");
    if (engine::SceneObject* spawns = e.Find("AnimalSpawns")) spawns->SetActive(false);
    e.Frame(1.0 / 60.0);
    const auto wanted = static_cast<int>(state.range(0));
    const engine::NavWorld* world = engine::NavWorld::Active();
    const engine::Template kinds[] = {engine::Template::Load("templates/Bots/BotBoar"),
                                      engine::Template::Load("templates/Bots/BotWolf")};
    engine::Random::Seed(5);
    const glm::vec3 start = e.Find("FPSController")->GetTransform().Position();
    int placed = 0;
    for (int tries = 0; placed < wanted && tries < wanted * 50 && world != nullptr && world->Mesh() != nullptr; ++tries) {
        const float angle = engine::Random::Range(0.0f, 6.2832f), away = engine::Random::Range(8.0f, 40.0f);
        glm::vec3 at = start + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * away;
        if (world->Mesh()->NearestPolygon(at, 20.0f, engine::AllNavAreas, &at) == 0) continue;
        engine::SceneObject* a = e.Instantiate(kinds[placed % 2], at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        a->GetComponent<creatures::AnimalBotController>()->damage = 0;
        ++placed;
    }
    for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60.0);
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.counters["animals"] = static_cast<double>(e.FindAll<creatures::AnimalBotController>().size());
    state.counters["objects"] = e.ObjectCount();
}
BENCHMARK(BM_GameSceneSimulationWithAnimals)->Arg(0)->Arg(50)->ArgName("animals")->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
