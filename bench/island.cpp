// The whole game scene, in play past the intro, in one run:
// - frames drawn offscreen at 1280 × 720 from fixed views: the player's start
//   toward the meadow and the trees, inside the grove north of it, the start
//   turned to face the open sea (where the input files in the README take the
//   player), and high over the island. Each view three times: with the default
//   settings, at render scale 1, and as frames were drawn before (render scale 1,
//   waiting for every frame to finish before the next one starts);
// - the simulation alone per frame, headless (nothing drawn), the player standing at the start;
// - the start of the scene up to the end of its first frame, headless.
//
// The camera is put back each frame, so whatever moves the player does not change the view.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScale.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"
#include "world/IslandTerrain.h"

#include "OffscreenFrames.h"
#include "PlayedGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

struct View {
    const char* name;
    glm::vec2 at;       // x, z
    float height;       // above the ground
    glm::vec3 degrees;  // pitch, yaw, roll
};

const View kViews[] = {
    {"start", {816.0f, 376.0f}, 1.7f, {0, 45, 0}},
    {"forest", {812.7f, 428.8f}, 1.7f, {0, 357.2f, 0}},
    {"sea", {816.0f, 376.0f}, 1.7f, {0, 101.25f, 0}},
    {"over the island", {520.0f, 180.0f}, 90.0f, {18, 10, 0}},
};

enum Settings { kDefault = 0, kScaleOne = 1, kBefore = 2 };

using bench_support::OpenPlayedGame;

void BM_GameSceneDrawn(benchmark::State& state) {
    OpenPlayedGame();
    engine::Engine e;
    auto front = bench_support::OpenOffscreen(state);
    if (!front) return;
    const auto settings = static_cast<Settings>(state.range(1));
    front->SetRenderScale(settings == kDefault ? engine::kDefaultRenderScale : 1.0f);
    front->Pacer().SetFramesInFlight(settings == kBefore ? 0 : engine::FramePacer::kDefaultFramesInFlight);
    e.LoadSceneNow("game");
    auto* island = e.FindFirst<world::IslandTerrain>();
    if (island == nullptr || engine::Camera::Main() == nullptr) {
        state.SkipWithError("the game scene has no island or no camera");
        return;
    }
    const View& view = kViews[state.range(0)];
    const glm::vec3 eye(view.at.x, island->GroundHeight({view.at.x, 0, view.at.y}) + view.height, view.at.y);
    auto place = [&] {
        engine::Transform& t = engine::Camera::Main()->GetTransform();
        t.SetPosition(eye);
        t.SetEuler(view.degrees);
    };
    // Settle: near trees and grass are made over the first frames.
    for (int i = 0; i < 60; ++i) {
        place();
        e.Frame(1.0 / 60.0);
    }
    bench_support::TimeFrameBatches(state, e, *front, place);
    const char* how[] = {", default settings", ", render scale 1", ", as before"};
    state.SetLabel(std::string(view.name) + how[settings]);
    state.counters["renderScale"] = front->RenderScale();
}
BENCHMARK(BM_GameSceneDrawn)
    ->ArgsProduct({{0, 1, 2, 3}, {kDefault, kScaleOne, kBefore}})
    ->ArgNames({"view", "settings"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_GameSceneSimulation(benchmark::State& state) {
    OpenPlayedGame();
    engine::Engine e;
    e.LoadSceneNow("game");
    for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60.0);
    for (auto _ : state) e.Frame(1.0 / 60.0);
    state.counters["objects"] = e.ObjectCount();
}
BENCHMARK(BM_GameSceneSimulation)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Tearing the scene down is not timed.
void BM_GameSceneStart(benchmark::State& state) {
    OpenPlayedGame();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto e = std::make_unique<engine::Engine>();
        e->LoadSceneNow("game");
        e->Frame(1.0 / 60.0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_GameSceneStart)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
