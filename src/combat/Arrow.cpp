/*
 * Flies an arrow from the bow to its target and readies it for the next use. Shoot aims, detaches
 * and launches it, OnCollisionEnter reports the first accepted hit and freezes it, and OnFrame
 * removes it when its time is up. Release undoes all of this, using the lifetime that
 * ForceConstruct saved.
 */
#include "combat/Arrow.h"

#include "combat/HitDispatch.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace combat {

ENGINE_COMPONENT(Arrow, "Arrow") {
    c.Field("damage", &Arrow::damage);
    c.Field("destroyTimer", &Arrow::destroyTimer);
    c.Field("speed", &Arrow::speed);
}

void Arrow::OnCreate() {
    coll.Reset(GetComponent<engine::Collider>());
    rbody.Reset(GetComponent<engine::Rigidbody>());
}

// Aims at the first hit in the order RaycastAll gives that is not the player. With no camera, or
// nothing within 500, the arrow leaves in the direction it already points.
void Arrow::Shoot() {
    engine::Transform& t = GetTransform();
    if (engine::Camera* view = engine::Camera::Main()) {
        const engine::Transform& eye = view->GetTransform();
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(eye.Position(), eye.Forward(), 500.0f)) {
            // The player's own body is passed over.
            if (hit.rigidbody != nullptr && hit.rigidbody->GetSceneObject().CompareTag("Player")) continue;
            if (hit.sceneObject != nullptr && hit.sceneObject->CompareTag("Player")) continue;
            t.LookAt(hit.point);
            break;
        }
    }
    t.SetParent(nullptr);
    flying = true;
    if (coll) coll->SetEnabled(true);
    if (rbody) {
        rbody->isKinematic = false;
        // Read after LookAt, so the speed follows the new aim.
        rbody->velocity = t.Forward() * speed;
    }
}

void Arrow::OnFrame() {
    const float dt = engine::Time::Delta();
    // Runs while nocked too, so the 0.3 seconds count from building or Release, not from loosing.
    tdestr -= dt;
    // One that hit nothing goes too, rather than fly on for ever.
    if (!hasHit && !flying) return;
    destroyTimer -= dt;
    if (destroyTimer <= 0.0f) lifetime::Remove(GetSceneObject());
}

// Must run before the first Release, which restores this value; the countdown in OnFrame eats up
// destroyTimer itself.
void Arrow::ForceConstruct() { authoredTimer_ = destroyTimer; }

void Arrow::Release() {
    hasHit = flying = false;
    tdestr = 0.3f;
    destroyTimer = authoredTimer_;
    if (coll) coll->SetEnabled(false);
    if (rbody) {
        rbody->velocity = glm::vec3(0.0f);
        rbody->isKinematic = true;
    }
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    if (!flying || hasHit || tdestr >= 0.0f || collision.sceneObject == nullptr) return;
    const HitOutcome outcome = Dispatch({HitWay::Arrow, HitSide::Player, *collision.sceneObject, *this, damage});
    engine::Log::DebugAt(this, "Arrow has hit");
    hasHit = true;
    // With 10 seconds set, an arrow that flew for 4 has 6 left and gets 10 again.
    destroyTimer = authoredTimer_;  // it stays its full time where it stuck
    if (coll) coll->SetEnabled(false);
    if (rbody) {
        rbody->velocity = glm::vec3(0.0f);
        rbody->isKinematic = true;
    }
    // As a child it moves along with what it hit; with no stickTo it stays where it stopped.
    if (outcome.stickTo != nullptr) GetTransform().SetParent(outcome.stickTo);
}

}  // namespace combat
