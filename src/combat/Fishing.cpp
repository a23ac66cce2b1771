#include "combat/Fishing.h"

#include "combat/Weapon.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace combat {

ENGINE_COMPONENT(Fishing, "Fishing") {
    c.Field("fishingRodWeapon", &Fishing::fishingRodWeapon);
    c.Field("tipCollider", &Fishing::tipCollider);
    c.Field("waterLayerName", &Fishing::waterLayerName);
}

void Fishing::OnFirstFrame() {
    if (!fishingRodWeapon) fishingRodWeapon.Reset(GetComponentInParent<Weapon>());
    if (!tipCollider) tipCollider.Reset(GetComponent<engine::Collider>());
    if (fishingRodWeapon && !fishingRodWeapon->tipCollider) fishingRodWeapon->tipCollider = tipCollider;
    if (tipCollider) tipCollider->SetEnabled(false);
}

void Fishing::OnTriggerEnter(engine::Collider& other) {
    Weapon* rod = fishingRodWeapon.Get();
    if (rod == nullptr) return;
    engine::SceneObject& touched = other.GetSceneObject();
    engine::Log::DebugAt(this, "Fishing tip triggers with {0}", touched.name);
    if (touched.layer == engine::LayerFromName(waterLayerName)) {
        if (tipCollider) tipCollider->SetEnabled(false);
        reelInWhenOut_ = false;
        rod->fishTimer = rod->fishTime + engine::Random::Range(1.0f, rod->fishTime);
    } else if (!touched.CompareTag("Player") && touched.GetTransform().Root() != GetTransform().Root()) {
        // The player's body and its parts (the reach, the hit volume) are not the ground.
        if (tipCollider) tipCollider->SetEnabled(false);
        rod->fishIsCaught = false;
        // A line still going out cannot be reeled in yet: it comes back the moment it is out.
        reelInWhenOut_ = !rod->bowIsPulled;
        rod->ReleaseBow();
    }
}

void Fishing::OnFrame() {
    Weapon* rod = fishingRodWeapon.Get();
    if (!reelInWhenOut_ || rod == nullptr) return;
    if (!rod->isActive) {
        reelInWhenOut_ = false;  // put away meanwhile
    } else if (rod->bowIsPulled) {
        reelInWhenOut_ = false;
        rod->ReleaseBow();
    }
}

}  // namespace combat
