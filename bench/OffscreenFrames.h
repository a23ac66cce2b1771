#pragma once
// Shared by the drawing benchmarks: an offscreen 1280 × 720 surface, and timing
// whole engine frames (the front end draws in the engine's frame) with the
// frame rate, draw calls and triangles of the last one as counters: one frame at
// a time, each waited for, or in batches that let frames overlap as they do in play.
#include "engine/core/Engine.h"
#include "engine/platform/SdlFrontEnd.h"
#include "engine/render/RenderScale.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <functional>
#include <memory>

namespace bench_support {

// None (and the benchmark marked skipped) when there is no offscreen GL surface.
inline std::unique_ptr<engine::SdlFrontEnd> OpenOffscreen(benchmark::State& state) {
    engine::SurfaceOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    auto front = engine::SdlFrontEnd::Create(o);
    if (!front) state.SkipWithError("no offscreen GL surface");
    return front;
}

// The offscreen surface at the default render scale or at scale 1, with `scene` loaded into `e`.
inline std::unique_ptr<engine::SdlFrontEnd> OpenScene(benchmark::State& state, engine::Engine& e, const char* scene,
                                                      bool scaleOne) {
    auto front = OpenOffscreen(state);
    if (!front) return front;
    front->SetRenderScale(scaleOne ? 1.0f : engine::kDefaultRenderScale);
    e.LoadSceneNow(scene);
    return front;
}

// `beforeFrame` runs ahead of every frame, untimed work included in the frame's time.
inline void TimeFrames(benchmark::State& state, engine::Engine& e, engine::SdlFrontEnd& front,
                       const std::function<void()>& beforeFrame = {}) {
    glFinish();
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        e.Frame(1.0 / 60.0);
        glFinish();  // offscreen drawing only completes when waited for
    }
    const engine::RenderStats& stats = front.GetRenderer().Stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// Frames in batches of `kFramesPerBatch`, each batch ending by waiting for the driver:
// the time counts every frame queued, while frames overlap the game's own work
// as far as the front end's pacer lets them.
constexpr int kFramesPerBatch = 30;
inline void TimeFrameBatches(benchmark::State& state, engine::Engine& e, engine::SdlFrontEnd& front,
                             const std::function<void()>& beforeFrame = {}) {
    glFinish();
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerBatch; ++i) {
            if (beforeFrame) beforeFrame();
            e.Frame(1.0 / 60.0);
        }
        glFinish();
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerBatch;
    const engine::RenderStats& stats = front.GetRenderer().Stats();
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

}  // namespace bench_support
