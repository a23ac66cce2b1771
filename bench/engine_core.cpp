// Per-frame overhead of the engine loop.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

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
    e.Frame(1.0 / 60.0);
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy1000Objects(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) e.Destroy(e.CreateObject("x"));
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_CreateAndDestroy1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
