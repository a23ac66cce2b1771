// Per-frame overhead of the engine loop, and the cost of tearing objects down.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures what the engine itself costs when its components do nothing: the per-frame calls, and
// making and removing objects. EmptyFrame is the component used for this, and handing its own
// address to DoNotOptimize keeps the compiler from dropping the body. The frame benchmark runs one
// scene over and over, while the three tear-down benchmarks share RunTeardown, which needs a new
// engine for each pass because the pass uses it up.
struct EmptyFrame : engine::Component {
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

// 10,000 components, each with an empty per-frame call, spread over 1,000 objects.
void BM_FrameWith10000Components(benchmark::State& state) {
    engine::Engine e;
    for (int o = 0; o < 1000; ++o) {
        engine::SceneObject* obj = e.CreateObject("o" + std::to_string(o));
        for (int c = 0; c < 10; ++c) obj->AddComponent<EmptyFrame>();
    }
    // One frame ahead of the loop keeps the first-frame work of new components out of the timing.
    e.Frame(1.0 / 60.0);
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy1000Objects(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) {
        // The frame that follows is timed too, so any removal that Destroy leaves to it is
        // counted.
        for (int i = 0; i < 1000; ++i) e.Destroy(e.CreateObject("x"));
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_CreateAndDestroy1000Objects)->Unit(benchmark::kMicrosecond);

// Tearing down n objects with a component each, timed alone: the whole engine at quit (n
// roots), a parent with n children, and n objects destroyed in one frame. Linear in n.
enum class Teardown { EngineAtQuit, ParentWithChildren, DestroyedInOneFrame };

// Builds the objects with the clock paused, then times only the removal chosen by `how`. The
// parent comes on top of the n objects, so that case removes n + 1.
void RunTeardown(benchmark::State& state, Teardown how) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        engine::SceneObject* parent = how == Teardown::ParentWithChildren ? e->CreateObject("parent") : nullptr;
        std::vector<engine::SceneObject*> objects;
        objects.reserve(n);
        for (int i = 0; i < n; ++i) {
            engine::SceneObject* o = e->CreateObject("o");
            o->AddComponent<EmptyFrame>();
            if (parent != nullptr) o->GetTransform().SetParent(&parent->GetTransform(), false);
            objects.push_back(o);
        }
        // Lets the new components go through their first frame before the clock starts, so
        // start-up is not charged to the tear-down.
        e->Frame(1.0 / 60.0);
        state.ResumeTiming();
        switch (how) {
            case Teardown::EngineAtQuit: e.reset(); break;
            case Teardown::ParentWithChildren: e->DestroyImmediate(parent); break;
            case Teardown::DestroyedInOneFrame:
                for (engine::SceneObject* o : objects) e->Destroy(o);
                e->Frame(1.0 / 60.0);
                break;
        }
        state.PauseTiming();
        // After EngineAtQuit the pointer is already null and this does nothing. In the other two
        // cases it removes the emptied engine, untimed.
        e.reset();
        state.ResumeTiming();
    }
    // Gives the size to the linear fit that Complexity(oN) makes over the runs with 1000, 10000
    // and 100000 objects.
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TeardownEngineAtQuit(benchmark::State& state) { RunTeardown(state, Teardown::EngineAtQuit); }
void BM_TeardownParentWithChildren(benchmark::State& state) { RunTeardown(state, Teardown::ParentWithChildren); }
void BM_TeardownDestroyedInOneFrame(benchmark::State& state) { RunTeardown(state, Teardown::DestroyedInOneFrame); }
BENCHMARK(BM_TeardownEngineAtQuit)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TeardownParentWithChildren)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TeardownDestroyedInOneFrame)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
