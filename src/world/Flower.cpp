/*
 * Counts a plant's age in ticks and derives its scale, harvest count and vitals bonus from that
 * age. OnFrame advances the tick and Shape applies it, while GrowTo jumps to a given tick through
 * the same Shape. Once the crop reference is empty, the next tick pays out the bonus last computed
 * and removes the plant.
 */
#include "services/GameServices.h"
#include "world/Flower.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "records/Vitals.h"
#include "world/TreeController.h"

#include <cmath>

namespace world {

ENGINE_COMPONENT(Flower, "Flower") {
    c.Field("treec", &Flower::treec);
    c.Field("gethealthmax", &Flower::gethealthmax);
}

float Flower::GrowthAt(int tick) {
    if (tick < kRipeTick) return static_cast<float>(tick) / kRipeTick;
    // Ripe holds the value of tick 49, 49/50 = 0.98. Withering starts from the same value, as tick
    // 151 gives 1 - 1/50, and reaches 0 at tick 200.
    if (tick <= kWitherTick) return static_cast<float>(kRipeTick - 1) / kRipeTick;
    return 1.0f - static_cast<float>(tick - kWitherTick) / kRipeTick;
}

int Flower::HarvestAt(int tick) { return tick >= kRipeTick && tick <= kWitherTick ? 2 : 1; }

void Flower::OnCreate() {
    // A plant made from a template finds its crop below it.
    if (!treec) treec.Reset(GetComponentInChildren<TreeController>(true));
    tlife = 0.0f;
    ilife = 0;
    GetTransform().localScale = glm::vec3(0.0f, 1.0f, 1.0f);
}

void Flower::OnFrame() {
    tlife += engine::Time::Delta();
    if (tlife <= 1.0f) return;
    tlife = 0.0f;  // the excess over the second is dropped
    ++ilife;
    if (!treec) {
        // Harvested: the bonus of the last tick goes to every vital.
        if (records::Vitals* vitals = services::Get<records::Vitals>()) {
            vitals->ChangeStats(gethealthcur, gethealthcur, gethealthcur, gethealthcur, gethealthcur);
        }
        engine::Engine::Get().Destroy(&GetSceneObject());
        return;
    }
    Shape();
    if (ilife > kLastTick) engine::Engine::Get().Destroy(&GetSceneObject());
}

void Flower::GrowTo(int tick, float seconds) {
    ilife = tick;
    tlife = seconds;
    // At tick 0 the flat scale set by OnCreate stays.
    if (treec && tick > 0) Shape();
}

void Flower::Shape() {
    if (!treec->loot.ingredients.empty()) treec->loot.ingredients.front().count = HarvestAt(ilife);
    const float growth = GrowthAt(ilife);
    const float side = growth * 0.5f + 0.5f;
    GetTransform().localScale = glm::vec3(growth, side, side);  // the crop's collider grows with it
    // With a maximum of 10, tick 25 gives 5 and a ripe plant gives 9, since 9.8 is cut down.
    gethealthcur = std::trunc(growth * gethealthmax);
}

}  // namespace world
