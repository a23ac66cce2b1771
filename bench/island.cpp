// The game scene in play (past the intro) drawn offscreen at 1280 × 720 from three
// places on the island: the player's start on the east meadow, inside a dense
// forest, and high over the island looking across it. The camera is put back each frame, so whatever moves
// the player does not change the view.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"
#include "world/IslandTerrain.h"

#include "OffscreenFrames.h"

#include <benchmark/benchmark.h>

namespace {

struct View {
    glm::vec2 at;       // x, z
    float height;       // above the ground
    glm::vec3 degrees;  // pitch, yaw, roll
};

const View kViews[] = {
    {{816, 376}, 1.7f, {0, 45, 0}},    // the player's start, toward the sea
    {{330, 600}, 1.7f, {0, 200, 0}},   // among the trees
    {{520, 180}, 90.0f, {18, 10, 0}},  // over the island
};

void BM_GameSceneView(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Prefs::OpenInMemory();
    // A saved game that has seen the intro and the tutorial: the island in play, with the HUD.
    engine::Prefs::SetInt("tutor_", 1);
    engine::Prefs::SetString("tutor", "true");
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::LoadLayerNames(records::layers::kNamesFile);
    engine::Engine e;
    auto front = bench_support::OpenOffscreen(state);
    if (!front) return;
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
    for (int i = 0; i < 30; ++i) {
        place();
        e.Frame(1.0 / 60.0);
    }
    bench_support::TimeFrames(state, e, *front, place);
}
BENCHMARK(BM_GameSceneView)->DenseRange(0, 2)->ArgName("view")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
