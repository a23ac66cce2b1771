// Ray casts against a 257 × 257 height field: one iteration is 100,000 downward
// casts of unlimited range from spread-out points above a 256 m square field.
// And the cost of a physics step with a thousand boxes falling onto that field
// among two thousand still colliders (an island's trees and buildings).
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 257;
constexpr int kRays = 100000;

engine::TerrainCollider* Field(engine::Engine& e) {
    auto* terrain = e.CreateObject("Terrain")->AddComponent<engine::TerrainCollider>();
    terrain->GetTransform().SetPosition({-128, 0, -128});
    terrain->size = {256, 60, 256};
    std::vector<float> heights(kSide * kSide);
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            heights[z * kSide + x] =
                0.5f + 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.07f) + 0.1f * std::sin(x * z * 0.001f);
        }
    }
    terrain->SetHeights(kSide, kSide, heights);
    return terrain;
}

void BM_RaycastsOnHeightField(benchmark::State& state) {
    engine::Engine e;
    Field(e);
    std::vector<glm::vec3> origins(kRays);
    for (int i = 0; i < kRays; ++i) {
        // A low-discrepancy spread over the field.
        const float u = std::fmod(i * 0.6180339887f, 1.0f), v = std::fmod(i * 0.7548776662f, 1.0f);
        origins[i] = {-128 + 256 * u, 200.0f, -128 + 256 * v};
    }
    engine::RaycastHit hit;
    engine::Physics::Raycast(origins[0], {0, -1, 0}, hit);  // builds the Bullet objects
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const glm::vec3& o : origins) hits += engine::Physics::Raycast(o, {0, -1, 0}, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    if (hits != kRays) state.SkipWithError("a ray missed the field");
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(kRays), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RaycastsOnHeightField)->Unit(benchmark::kMillisecond);

// One iteration is one physics step; 300 steps take the boxes from falling to resting.
void BM_StepBoxesOnHeightField(benchmark::State& state) {
    engine::Engine e;
    Field(e);
    for (int i = 0; i < 2000; ++i) {
        engine::SceneObject* o = e.CreateObject("Still");
        o->GetTransform().SetPosition({-120.0f + (i % 50) * 4.8f, 40.0f, -120.0f + (i / 50) * 6.0f});
        o->AddComponent<engine::BoxCollider>()->size = {0.5f, 4.0f, 0.5f};
    }
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject* o = e.CreateObject("Box");
        o->GetTransform().SetPosition({-60.0f + (i % 32) * 3.7f, 70.0f + (i / 32) * 1.5f, -60.0f + (i % 17) * 7.0f});
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<engine::Rigidbody>();
    }
    for (auto _ : state) e.Frame(engine::Time::FixedStep());
}
BENCHMARK(BM_StepBoxesOnHeightField)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
