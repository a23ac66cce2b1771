/*
 * Passes the player's entering and leaving of a trigger volume on to a people spawner as its
 * on/off flag, ignoring colliders of other objects.
 */
#include "creatures/Spawnorenot.h"

#include "creatures/Res_Man.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"

namespace creatures {

ENGINE_COMPONENT(Spawnorenot, "Spawnorenot") { c.Field("res_Man", &Spawnorenot::res_Man); }

void Spawnorenot::OnFirstFrame() {
    // A spawner set in the scene wins; the search is only a fallback.
    if (!res_Man) res_Man.Reset(GetComponentInParent<Res_Man>());
}

void Spawnorenot::Populate(engine::Collider& other, bool on) {
    if (res_Man && other.GetSceneObject().CompareTag("Player")) res_Man->MakeBotArroundPlayer = on;
}

void Spawnorenot::OnTriggerEnter(engine::Collider& other) { Populate(other, true); }
void Spawnorenot::OnTriggerLeave(engine::Collider& other) { Populate(other, false); }

}  // namespace creatures
