/*
 * Springs a placed trap once and later removes it. OnTriggerEnter offers whatever entered to
 * Dispatch, and only a hit that was taken plays the sound, throws the trap up, turns the jaws and
 * sets `b`. From then on OnFrame runs `life` down and destroys the object.
 */
#include "combat/Trap.h"

#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "combat/HitDispatch.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "records/GameLinks.h"

#include <glm/gtc/quaternion.hpp>

namespace combat {

ENGINE_COMPONENT(Trap, "Trap") {
    c.Field("life", &Trap::life);
    c.Field("p1", &Trap::p1);
    c.Field("p2", &Trap::p2);
}

namespace {
// A jaw anywhere below the trap.
engine::Transform* Child(engine::Transform& root, const char* name) {
    // Depth first: a child's whole branch is searched before its next sibling, and the first match
    // wins.
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Transform* child = root.Child(i);
        if (child->GetSceneObject().name == name) return child;
        if (engine::Transform* deeper = Child(*child, name)) return deeper;
    }
    return nullptr;
}

void Turn(engine::Transform* jaw, float degrees) {
    // Multiplied on the right, so the jaw turns about its own x axis from where it stands.
    if (jaw != nullptr) jaw->localRotation = jaw->localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
}  // namespace

void Trap::OnFirstFrame() {
    if (!p1) p1.Reset(Child(GetTransform(), "Jaw1"));
    if (!p2) p2.Reset(Child(GetTransform(), "Jaw2"));
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    // A player or a tree has no trap reaction, so the outcome is not taken and the trap stays
    // armed.
    if (b || !Dispatch({HitWay::Trap, HitSide::Anyone, other.GetSceneObject(), *this}).took) return;
    if (engine::AudioSource* sound = services::NamedPart<engine::AudioSource>(services::names::kSoundTrap)) sound->Play();
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce({0.0f, 60.0f, 0.0f});
    Turn(p1.Get(), -90.0f);
    Turn(p2.Get(), 90.0f);
    b = true;
}

void Trap::OnFrame() {
    if (!b) return;
    life -= engine::Time::Delta();
    if (life >= 0.0f) return;
    // A placed trap that has done its work is not rebuilt armed after a restart.
    if (auto* buildings = services::Get<records::BuildingSave>()) buildings->ClearBuild(&GetSceneObject());
    engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace combat
