#include "services/GameServices.h"
#include "combat/WGranade.h"

#include "combat/HitLinksFind.h"
#include "core/Player.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "records/HitLinks.h"
#include "records/Vitals.h"

#include <glm/glm.hpp>

#include <set>
#include <string_view>

namespace combat {

ENGINE_COMPONENT(WGranade, "WGranade") {
    c.Field("delay", &WGranade::delay);
    c.Field("energy", &WGranade::energy);
    c.Field("isBullet", &WGranade::isBullet);
    c.Field("postEffect", &WGranade::postEffect);
    c.Field("explSnd", &WGranade::explSnd);
    c.Method("Explode", &WGranade::Explode);
}

namespace {
constexpr const char* kFireTemplate = "templates/combat/Fx_fire";

// Switches off the vehicle parts of that class on the object and below it, if there are any.
void SwitchOff(engine::SceneObject& root, std::string_view className) {
    for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
        if (c->ClassName() == className) c->SetEnabled(false);
    }
}
}  // namespace

int WGranade::BlastDamage(float distance, float energy) {
    if (distance >= kReach) return 0;
    return static_cast<int>((kReach - distance) * energy);
}

void WGranade::OnFirstFrame() { StartRoutine(Fuse()); }

engine::Routine WGranade::Fuse() {
    co_await engine::WaitSeconds(delay);
    Explode();
}

void WGranade::Explode() {
    if (exploded_) return;
    exploded_ = true;
    engine::Engine& e = engine::Engine::Get();
    const glm::vec3 at = GetTransform().Position();
    const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
    if (postEffect) e.Instantiate(postEffect, at, still);
    if (explSnd) e.Instantiate(explSnd, at, still);

    // A body and its parts may all carry the tag: each animal, and the vitals, take one blast.
    bool playerHurt = false;
    std::set<const records::AnimalTarget*> animalsHurt;
    for (const char* tag : {"Player", "Animal", "bot"}) {
        for (engine::SceneObject* o : e.FindAllWithTag(tag)) {
            if (o == &GetSceneObject()) continue;
            const int damage = BlastDamage(glm::distance(o->GetTransform().Position(), at), energy);
            if (damage <= 0) continue;
            if (records::AnimalTarget* animal = FindAnimal(*o)) {
                if (!animalsHurt.insert(animal).second) continue;
                animal->GetHit(damage);
            } else if (auto* record = o->GetComponent<core::Player>(); record != nullptr && record->isBot) {
                record->health -= damage;  // a hostile person or a car
            } else if (o->CompareTag("Player") && !playerHurt) {
                if (records::Vitals* vitals = services::Get<records::Vitals>()) vitals->ChangeHealth(-static_cast<float>(damage));
                playerHurt = true;
            } else {
                continue;
            }
            engine::Log::InfoAt(this, "The blast hurts {0} for {1}", o->name, damage);
        }
    }
    e.Destroy(&GetSceneObject());
}

void WGranade::OnCollisionEnter(const engine::Collision& collision) {
    if (isBullet) Explode();
    if (collision.sceneObject == nullptr || !GetSceneObject().CompareTag("PlayerBullet")) return;
    engine::SceneObject& other = *collision.sceneObject;
    if (other.CompareTag("tank")) {
        if (auto* body = other.GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    } else if (other.CompareTag("Helic")) {
        if (auto* body = other.GetComponent<engine::Rigidbody>()) body->useGravity = true;
        SetOnFire(other);
        SwitchOff(other, "helicmove");
        SwitchOff(other, "helicfire");
    }
}

void WGranade::SetOnFire(engine::SceneObject& helicopter) {
    const engine::Template fire = engine::Template::TryLoad(kFireTemplate);
    if (!fire) {
        engine::Log::WarningAt(this, "No {0} to set {1} on fire", kFireTemplate, helicopter.name);
        return;
    }
    const glm::vec3 at = helicopter.GetTransform().Position();
    for (int fires = 0; fires < engine::Random::Range(1, 5); ++fires) {
        const glm::vec3 offset(static_cast<float>(engine::Random::Range(0, 5)), 0.0f,
                               static_cast<float>(engine::Random::Range(-5, 5)));
        engine::Engine::Get().Instantiate(fire, at + offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                          &helicopter.GetTransform());
    }
}

}  // namespace combat
