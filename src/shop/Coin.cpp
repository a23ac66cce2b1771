/*
 * Animates a coin and pays the player's body once on touch. The first frame removes a coin the
 * loot memory already knows, or else starts the bobbing from its present height. A touch marks it
 * collected, adds the money, records it and asks for its destruction. The object's name is the key
 * for both check and record, so coins need distinct names.
 */
#include "shop/Coin.h"

#include "core/LootMemory.h"
#include "core/PlayerController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"

#include <glm/gtc/quaternion.hpp>


namespace shop {

ENGINE_COMPONENT(Coin, "Coin") {
    c.Field("addMoney", &Coin::addMoney, engine::Within(0, 1000000));
}

void Coin::OnFirstFrame() {
    if (const core::LootMemory* memory = services::Get<core::LootMemory>();
        memory != nullptr && memory->WasTaken(GetSceneObject().name)) {
        // Set here too, so that a touch still arriving before the object is gone pays nothing.
        collected_ = true;
        engine::Engine::Get().Destroy(&GetSceneObject());
        return;
    }
    engine::Transform& t = GetTransform();
    bob_ = {t.Position().y, 0.0f};
    // Stood on its edge: the spin about its own z axis then turns its face about the vertical.
    t.localRotation = t.localRotation * glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

void Coin::OnFrame() {
    const float dt = engine::Time::Delta();
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    p.y = bob_.Next(dt, kBobRate, kBobHeight);
    t.SetPosition(p);
    // Scaled by the frame time: a frame of 0.02 s turns it 3 degrees, a full turn takes 2.4 s.
    t.localRotation = t.localRotation * glm::angleAxis(glm::radians(kSpinDegrees * dt), glm::vec3(0.0f, 0.0f, 1.0f));
}

void Coin::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& toucher = other.GetSceneObject();
    if (collected_ || toucher.name != services::names::kPlayerBody) return;
    auto* player = toucher.GetComponent<core::PlayerController>();
    if (player == nullptr) return;
    collected_ = true;
    player->money += addMoney;
    // The sound belongs to another scene object, so destroying the coin does not take its source
    // away.
    if (auto* sound = services::NamedPart<engine::AudioSource>(services::names::kSoundCoin)) sound->Play();
    if (core::LootMemory* memory = services::Get<core::LootMemory>()) memory->Take(GetSceneObject().name);
    engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace shop
