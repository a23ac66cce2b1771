// Drawing a test scene offscreen at 1280 × 720: a 257 × 257 terrain grid, about
// a hundred lit shapes, water, fog and a sun, as the game's island view would.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"

#include "OffscreenFrames.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

// BuildScene fills an engine with a camera, sun, fog, terrain, water and a hundred shapes, all
// from fixed formulas, so each run draws the same picture. BM_DrawTestScene opens the offscreen
// surface first, builds the scene, and leaves the timing to TimeFrames.
void BuildScene(engine::Engine& e) {
    auto* cam = e.CreateObject("Camera")->AddComponent<engine::Camera>();
    cam->GetTransform().localPosition = glm::vec3(0, 12, -40);
    cam->GetTransform().SetEuler(glm::vec3(12, 0, 0));
    cam->farClip = 300;
    auto* sun = e.CreateObject("Sun")->AddComponent<engine::Light>();
    sun->GetTransform().SetEuler(glm::vec3(45, -30, 0));
    engine::RenderSettings& s = engine::RenderSettings::Active();
    s.fog = true;
    s.fogStart = 30;
    s.fogEnd = 250;

    constexpr int n = 257;
    std::vector<float> heights(n * n);
    for (int z = 0; z < n; ++z) {
        // The heights stay between 0.25 and 0.75.
        for (int x = 0; x < n; ++x) heights[z * n + x] = 0.5f + 0.25f * std::sin(x * 0.07f) * std::cos(z * 0.05f);
    }
    auto* terrain = e.CreateObject("Terrain")->AddComponent<engine::TerrainRenderer>();
    terrain->GetTransform().localPosition = glm::vec3(-128, -10, -60);
    terrain->SetHeights(n, n, heights, glm::vec2(256, 256), 20);

    auto* water = e.CreateObject("Water")->AddComponent<engine::MeshRenderer>();
    water->mesh = "plane";
    water->GetTransform().localScale = glm::vec3(40, 1, 40);
    water->material = engine::Material::Create(engine::ShaderKind::Water);

    const char* shapes[] = {"cube", "sphere", "capsule", "cylinder"};
    for (int i = 0; i < 100; ++i) {
        auto* r = e.CreateObject("Shape")->AddComponent<engine::MeshRenderer>();
        r->mesh = shapes[i % 4];
        // Ten columns, 6 apart and centred on x = 0, by ten rows, 8 apart: i = 37 is a sphere at x
        // (7 - 4.5) * 6 = 15, z 24.
        r->GetTransform().localPosition = glm::vec3((i % 10 - 4.5f) * 6, 6, (i / 10) * 8);
        // Red rises with the column up to 0.92 and blue falls with the row down to 0.18, so no two
        // shapes have the same colour.
        r->GetMaterial().SetColor("_Color", glm::vec4(0.2f + 0.08f * (i % 10), 0.5f, 0.9f - 0.08f * (i / 10), 1));
    }
}

void BM_DrawTestScene(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine e;
    auto front = bench_support::OpenOffscreen(state);
    if (!front) return;
    BuildScene(e);
    // Keeps the work of the very first frame out of the timing.
    e.Frame(1.0 / 60.0);
    bench_support::TimeFrames(state, e, *front);
}
// Wall-clock time is used because waiting in glFinish may take little processor time.
BENCHMARK(BM_DrawTestScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
