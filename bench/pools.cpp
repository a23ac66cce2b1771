// A burst of 200 arrows and 50 explosions, made and removed, with and without the
// pool: the time of a burst's frames and the allocations it makes, in one run.
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "lifetime/Pool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
// Atomic because any thread may allocate. It only grows, so a burst's count is the difference
// between two readings.
std::atomic<long long> allocations{0};
}  // namespace

// Replaces the global operator new for the whole program, so the engine's allocations count as
// well as the benchmark's. Zero bytes become one, since malloc(0) may return null and that would
// be taken for a failure.
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both the plain and the sized delete
// must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kArrows = 200;
constexpr int kExplosions = 50;

void BM_ArrowAndExplosionBurst(benchmark::State& state) {
    const bool pooled = state.range(0) != 0;
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    const engine::Template arrow = engine::Template::Load("templates/combat/Arrow");
    const engine::Template explosion = engine::Template::Load("templates/combat/Explosion");
    lifetime::TemplatesPool* pool = nullptr;
    if (pooled) {
        // The pool is set up before the timed loop, with counts equal to one burst.
        pool = engine.CreateObject("TemplatesPool")->AddComponent<lifetime::TemplatesPool>();
        pool->AddPool(arrow, kArrows);
        pool->AddPool(explosion, kExplosions);
    }
    std::vector<engine::SceneObject*> out;
    // Room for all 250 pointers up front, and clear() keeps it, so the vector adds nothing to the
    // count.
    out.reserve(kArrows + kExplosions);
    const auto make = [&](const engine::Template& t, int i) {
        // Rows of 20: index 45 lands at x 5, z 2.
        const glm::vec3 at(static_cast<float>(i % 20), 1.0f, static_cast<float>(i / 20));
        const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
        out.push_back(pooled ? pool->GetInstance(t, nullptr, at, still) : engine.Instantiate(t, at, still));
    };
    long long made = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        for (int i = 0; i < kArrows; ++i) make(arrow, i);
        for (int i = 0; i < kExplosions; ++i) make(explosion, i);
        engine.Frame(kFrame);
        for (engine::SceneObject* o : out) {
            if (pooled) pool->RestoreInstance(*o);
            else engine.Destroy(o);
        }
        out.clear();
        // A second frame, so that work the removal leaves for the next frame falls inside the
        // burst's time and count.
        engine.Frame(kFrame);
        made += allocations.load() - before;
    }
    // The mean over all passes: 5000 allocations in 10 passes would show as 500.
    state.counters["allocationsPerBurst"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_ArrowAndExplosionBurst)->ArgName("pooled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
