// The camp at midnight, drawn offscreen at 1280 × 720 from the fire's side, in one run:
// - before: no moonlight, and no light of the fire's or in hand;
// - after: the moon's light, the fire place's, and the flashlight in hand;
// - after, with six torches' lights round the camp as well (more lights than a draw takes).
// Each at the default render scale and at scale 1. The camera is put back each frame.
#include "core/ItemActions.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScale.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "world/DayNightSurvival.h"
#include "world/IslandTerrain.h"
#include "world/Sky.h"

#include "OffscreenFrames.h"
#include "PlayedGame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

enum Lights { kBefore = 0, kAfter = 1, kWithTorches = 2 };

void BM_CampAtNight(benchmark::State& state) {
    bench_support::OpenPlayedGame();
    engine::Engine e;
    const bool scaleOne = state.range(1) == 1;
    auto front = bench_support::OpenScene(state, e, "game", scaleOne);
    if (!front) return;
    auto* island = e.FindFirst<world::IslandTerrain>();
    auto* night = e.FindFirst<world::DayNightSurvival>();
    engine::SceneObject* fire = e.Find("FirePlace");
    if (island == nullptr || night == nullptr || fire == nullptr || engine::Camera::Main() == nullptr) {
        state.SkipWithError("the game scene has no island, day clock, fire place or camera");
        return;
    }
    e.Frame(1.0 / 60.0);
    const auto lights = static_cast<Lights>(state.range(0));
    night->speed = 0.0f;
    if (lights == kBefore) {
        if (auto* sky = e.FindFirst<world::Sky>()) sky->Moon.LightIntensity = 0.0f;
    }
    night->SetAngle(180.0f);
    if (engine::Light* l = fire->GetComponentInChildren<engine::Light>()) l->SetEnabled(lights != kBefore);
    if (lights != kBefore) {
        records::Inventory::PlayerInventory()->AddItem(records::ItemType::Flashlight, 1);
        services::Get<core::ItemActions>()->Use(records::ItemType::Flashlight);
    }
    if (lights == kWithTorches) {
        const glm::vec3 at = fire->GetTransform().Position();
        for (int i = 0; i < 6; ++i) {
            const float a = glm::radians(60.0f * static_cast<float>(i));
            const glm::vec3 p = at + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 6.0f;
            auto* torch = e.CreateObject("BenchTorch")->AddComponent<engine::Light>();
            torch->type = engine::LightType::Point;
            torch->color = glm::vec4(1.0f, 0.72f, 0.4f, 1.0f);
            torch->intensity = 1.1f;
            torch->range = 7.0f;
            torch->GetTransform().SetPosition({p.x, island->GroundHeight(p) + 2.1f, p.z});
        }
    }
    const glm::vec3 eye(820.0f, island->GroundHeight({820.0f, 0.0f, 383.0f}) + 1.7f, 383.0f);
    auto place = [&] {
        engine::Transform& t = engine::Camera::Main()->GetTransform();
        t.SetPosition(eye);
        t.SetEuler({8.0f, 40.0f, 0.0f});
    };
    for (int i = 0; i < 60; ++i) {
        place();
        e.Frame(1.0 / 60.0);
    }
    bench_support::TimeFrameBatches(state, e, *front, place);
    const char* what[] = {"before: no night lights", "after: moon, fire, flashlight", "after, and six torches"};
    state.SetLabel(std::string(what[lights]) + (scaleOne ? ", render scale 1" : ", default settings"));
    state.counters["renderScale"] = front->RenderScale();
}
BENCHMARK(BM_CampAtNight)
    ->ArgsProduct({{kBefore, kAfter, kWithTorches}, {0, 1}})
    ->ArgNames({"lights", "scaleOne"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
