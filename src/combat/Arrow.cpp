/*
 * Carries an arrow from the bow into whatever it strikes. Shoot turns it towards the point the
 * camera's ray meets, detaches it and gives its body a velocity; OnCollisionEnter then deals
 * damage by the tag of the struck object, stops the body and hangs the arrow on the target.
 * OnFrame runs two countdowns, one that lets collisions count and one that removes the arrow after
 * its hit. The flags flying and hasHit keep these stages in order, so one collision counts and
 * only after Shoot.
 */
#include "combat/Arrow.h"

#include "combat/HitLinksFind.h"
#include "combat/HitTarget.h"
#include "combat/WeaponKinds.h"
#include "core/Player.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "records/HitLinks.h"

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

void Arrow::Shoot() {
    engine::Transform& t = GetTransform();
    if (engine::Camera* view = engine::Camera::Main()) {
        const engine::Transform& eye = view->GetTransform();
        // The first hit that is not the player decides the aim, so the result depends on the order
        // RaycastAll returns. With no such hit the arrow keeps the heading it had on the bow.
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
        rbody->velocity = t.Forward() * speed;
    }
}

void Arrow::OnFrame() {
    const float dt = engine::Time::Delta();
    // Runs from the arrow's first frame, nocked or not, so an arrow held longer than 0.3 seconds
    // can hit as soon as it is loosed.
    tdestr -= dt;
    if (!hasHit) return;
    destroyTimer -= dt;
    if (destroyTimer <= 0.0f) engine::Engine::Get().Destroy(&GetSceneObject());
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    if (!flying || hasHit || tdestr >= 0.0f || collision.sceneObject == nullptr) return;
    engine::SceneObject& touched = *collision.sceneObject;
    engine::Transform* stickTo = &touched.GetTransform();
    if (touched.CompareTag("Animal")) {
        // Stays null when no AnimalTarget is found; the arrow then stops where it is and gets no
        // new parent.
        stickTo = nullptr;
        if (records::AnimalTarget* animal = FindAnimal(touched)) {
            const int roll = DamageRoll(damage);
            animal->GetHit(roll);
            engine::Log::InfoAt(this, "Animal {0} suffers {1} damage", touched.name, roll);
            stickTo = animal->Spine() != nullptr ? animal->Spine() : &touched.GetTransform();
        }
    } else if (touched.CompareTag("bot")) {
        stickTo = nullptr;
        if (auto* body = touched.GetComponent<core::Player>()) {
            const int roll = DamageRoll(damage);
            body->health -= roll;
            engine::Log::InfoAt(this, "Animal {0} suffers {1} damage", touched.name, roll);
            stickTo = &touched.GetTransform();
        }
    } else {
        HitTarget::Report(touched, DamageRoll(damage), Name());
    }
    engine::Log::InfoAt(this, "Arrow has hit");
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    // A kinematic body is not moved by the simulation, so the arrow can follow the object it is
    // parented to below.
    if (rbody) {
        rbody->velocity = glm::vec3(0.0f);
        rbody->isKinematic = true;
    }
    if (stickTo != nullptr) GetTransform().SetParent(stickTo);
}

}  // namespace combat
