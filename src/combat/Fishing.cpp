#include "combat/Fishing.h"

#include "combat/Weapon.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace combat {

ENGINE_COMPONENT(Fishing, "Fishing") {
    c.Field("rod", &Fishing::rod);
    c.Field("tipCollider", &Fishing::tipCollider);
    c.Field("waterLayerName", &Fishing::waterLayerName);
}

void Fishing::OnFirstFrame() {
    if (!rod) rod.Reset(GetComponentInParent<Weapon>());
    if (!tipCollider) tipCollider.Reset(GetComponent<engine::Collider>());
    if (rod && !rod->tipCollider) rod->tipCollider = tipCollider;
    if (tipCollider) tipCollider->SetEnabled(false);
}

void Fishing::OnTriggerEnter(engine::Collider& other) {
    if (!rod) return;
    engine::SceneObject& touched = other.GetSceneObject();
    engine::Log::InfoAt(this, "Fishing tip triggers with {0}", touched.name);
    if (touched.layer == engine::LayerFromName(waterLayerName)) {
        if (tipCollider) tipCollider->SetEnabled(false);
        rod->fishTimer = rod->fishTime + engine::Random::Range(1.0f, rod->fishTime);
    } else if (!touched.CompareTag("Player") && touched.GetTransform().Root() != GetTransform().Root()) {
        // The player's body and its parts (the reach, the hit volume) are not the ground.
        if (tipCollider) tipCollider->SetEnabled(false);
        rod->fishIsCaught = false;
        rod->ReleaseBow();
    }
}

}  // namespace combat
