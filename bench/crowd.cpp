// The game scene's simulation per frame, headless (nothing drawn), with animals,
// people and cars about the player, beside the empty island in the same run:
// - animals: boars and wolves on the navigation mesh 8 to 40 units from the start;
// - people: pedestrians and soldiers (calm, so they walk between meeting points)
//   on the mesh 8 to 40 units from the start, with seven meeting points there;
// - cars: the road's traffic, capped at the given number.
// The animal spawn points, the settlement and, without cars, the traffic are off, so
// the counts hold. The animals' bites cost nothing, so the player lives on.
#include "PlayedGame.h"
#include "creatures/AnimalBotController.h"
#include "creatures/Car.h"
#include "creatures/spawnbotonwp.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

namespace {

// Up to `wanted` copies of the templates in turn at random mesh points about `start`.
int Scatter(engine::Engine& e, const glm::vec3& start, int wanted, const std::vector<engine::Template>& kinds,
            const std::function<void(engine::SceneObject&)>& placed = {}) {
    const engine::NavWorld* world = engine::NavWorld::Active();
    int count = 0;
    for (int tries = 0; count < wanted && tries < wanted * 50 && world != nullptr && world->Mesh() != nullptr; ++tries) {
        const float angle = engine::Random::Range(0.0f, 6.2832f), away = engine::Random::Range(8.0f, 40.0f);
        glm::vec3 at = start + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * away;
        if (world->Mesh()->NearestPolygon(at, 20.0f, engine::AllNavAreas, &at) == 0) continue;
        engine::SceneObject* o = kinds.empty() ? e.CreateObject("ManPoint")
                                               : e.Instantiate(kinds[count % kinds.size()], at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        o->GetTransform().SetPosition(at);
        if (placed) placed(*o);
        ++count;
    }
    return count;
}

void BM_GameSceneSimulationCrowd(benchmark::State& state) {
    bench_support::OpenPlayedGame();
    engine::Engine e;
    e.LoadSceneNow("game");
    const auto animals = static_cast<int>(state.range(0));
    const auto people = static_cast<int>(state.range(1));
    const auto cars = static_cast<int>(state.range(2));
    for (const char* off : {"AnimalSpawns", "Settlement"}) {
        if (engine::SceneObject* o = e.Find(off)) o->SetActive(false);
    }
    if (engine::SceneObject* traffic = e.Find("Traffic")) {
        if (cars == 0) traffic->SetActive(false);
        for (creatures::spawnbotonwp* s : e.FindAll<creatures::spawnbotonwp>()) s->maxbot = cars;
    }
    e.Frame(1.0 / 60.0);
    engine::Random::Seed(5);
    const glm::vec3 start = e.Find("FPSController")->GetTransform().Position();
    Scatter(e, start, animals,
            {engine::Template::Load("templates/Bots/BotBoar"), engine::Template::Load("templates/Bots/BotWolf")},
            [](engine::SceneObject& a) { a.GetComponent<creatures::AnimalBotController>()->damage = 0; });
    if (people > 0) {
        Scatter(e, start, 7, {}, [](engine::SceneObject& p) { p.tag = "ManPoint"; });
        Scatter(e, start, people,
                {engine::Template::Load("templates/people/Pedestrian"), engine::Template::Load("templates/people/Soldier")});
    }
    for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60.0);
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.counters["animals"] = static_cast<double>(e.FindAll<creatures::AnimalBotController>().size());
    state.counters["people"] = people;
    state.counters["cars"] = static_cast<double>(e.FindAll<creatures::Car>().size());
    state.counters["objects"] = e.ObjectCount();
}
BENCHMARK(BM_GameSceneSimulationCrowd)
    ->Args({0, 0, 0})
    ->Args({25, 10, 0})
    ->Args({50, 20, 0})
    ->Args({50, 20, 5})
    ->ArgNames({"animals", "people", "cars"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
