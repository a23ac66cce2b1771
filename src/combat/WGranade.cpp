/*
 * Bursts a grenade once, by its fuse or by a collision, and strikes vehicles it bumps into.
 * OnFirstFrame starts the fuse, and Explode spawns the effects, deals the blast through
 * DispatchBlast and destroys the object. A collision is also dispatched as an impact.
 */
#include "services/GameServices.h"
#include "combat/WGranade.h"

#include "combat/HitDispatch.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/Collision.h"
#include "lifetime/Pool.h"

namespace combat {

ENGINE_COMPONENT(WGranade, "WGranade") {
    c.Field("delay", &WGranade::delay);
    c.Field("energy", &WGranade::energy);
    c.Field("isBullet", &WGranade::isBullet);
    c.Field("postEffect", &WGranade::postEffect);
    c.Field("explSnd", &WGranade::explSnd);
    c.Method("Explode", &WGranade::Explode);
}

int WGranade::BlastDamage(float distance, float energy) {
    if (distance >= kReach) return 0;
    // With energy 10, a distance of 2 gives 30; at 4.95 the half point is cut to 0 and nothing is
    // hurt.
    return static_cast<int>((kReach - distance) * energy);
}

void WGranade::OnFirstFrame() { StartRoutine(Fuse()); }

engine::Routine WGranade::Fuse() {
    co_await engine::WaitSeconds(delay);
    Explode();
}

void WGranade::Explode() {
    // The fuse and a collision can both get here, so the flag lets only the first one deal damage.
    if (exploded_) return;
    exploded_ = true;
    engine::Engine& e = engine::Engine::Get();
    const glm::vec3 at = GetTransform().Position();
    const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
    if (postEffect) lifetime::Spawn(postEffect, at, still);
    if (explSnd) lifetime::Spawn(explSnd, at, still);

    DispatchBlast(*this, at, [this](float distance) { return BlastDamage(distance, energy); });
    e.Destroy(&GetSceneObject());
}

void WGranade::OnCollisionEnter(const engine::Collision& collision) {
    if (isBullet) Explode();
    // Only thrown grenades strike vehicles; every one is tagged so, a hostile person's too.
    if (collision.sceneObject == nullptr || !GetSceneObject().CompareTag("PlayerBullet")) return;
    Dispatch({HitWay::Impact, HitSide::Anyone, *collision.sceneObject, *this});
}

}  // namespace combat
