// The game scene's sky dome against the gradient sky it replaced, in one run:
// frames drawn offscreen at 1280 × 720 looking out over the sea at noon (the
// most sky a player sees standing), at the default render scale and at 1. The
// gradient runs have the dome's object, the moon and the sun's disc switched off.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScale.h"
#include "world/IslandTerrain.h"

#include "OffscreenFrames.h"
#include "PlayedGame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

enum SkyKind { kDome = 0, kGradient = 1 };

void BM_SkyDrawn(benchmark::State& state) {
    bench_support::OpenPlayedGame();
    engine::Engine e;
    const bool scaleOne = state.range(1) == 1;
    auto front = bench_support::OpenScene(state, e, "game", scaleOne);
    if (!front) return;
    auto* island = e.FindFirst<world::IslandTerrain>();
    engine::SceneObject* dome = e.Find("Sky");
    engine::SceneObject* sun = e.Find("Sun");
    engine::SceneObject* moon = e.Find("Moon");
    if (island == nullptr || engine::Camera::Main() == nullptr || dome == nullptr || sun == nullptr ||
        moon == nullptr) {
        state.SkipWithError("the game scene has no island, camera or sky dome");
        return;
    }
    const auto kind = static_cast<SkyKind>(state.range(0));
    if (kind == kGradient) {
        dome->SetActive(false);
        moon->SetActive(false);
        if (auto* disc = sun->GetComponent<engine::MeshRenderer>()) disc->SetEnabled(false);
    }
    const glm::vec3 eye(816.0f, island->GroundHeight({816.0f, 0, 376.0f}) + 1.7f, 376.0f);
    auto place = [&] {
        engine::Transform& t = engine::Camera::Main()->GetTransform();
        t.SetPosition(eye);
        t.SetEuler({-8.0f, 101.25f, 0.0f});  // a little above the sea's horizon
    };
    for (int i = 0; i < 60; ++i) {
        place();
        e.Frame(1.0 / 60.0);
    }
    bench_support::TimeFrameBatches(state, e, *front, place);
    state.SetLabel(std::string(kind == kDome ? "sky dome" : "gradient sky") +
                   (scaleOne ? ", render scale 1" : ", default render scale"));
}
BENCHMARK(BM_SkyDrawn)
    ->ArgsProduct({{kDome, kGradient}, {0, 1}})
    ->ArgNames({"sky", "scaleOne"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
