/*
 * Bobs a collectable about its starting height until something tagged as the player enters its
 * trigger. Collect then updates sound, map, store and journal in one go and removes the object.
 */
#include "world/PartOfMap.h"

#include "core/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "records/JournalLine.h"

namespace world {

ENGINE_COMPONENT(PartOfMap, "PartOfMap") {
    c.Field("iPart", &PartOfMap::iPart);
    c.Field("mapa", &PartOfMap::mapa);
    c.Field("partmapa", &PartOfMap::partmapa);
    c.Field("coin", &PartOfMap::coin);
    c.Field("foundText", &PartOfMap::foundText);
}

// The starting height is the bob's centre, so the object must already be in place when created.
void PartOfMap::OnCreate() { bob_ = {GetTransform().Position().y, 0.0f}; }

void PartOfMap::OnFrame() {
    glm::vec3 p = GetTransform().Position();
    p.y = bob_.Next(engine::Time::Delta(), kBobRate, kBobHeight);
    GetTransform().SetPosition(p);
}

void PartOfMap::OnTriggerEnter(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Player")) Collect();
}

void PartOfMap::Collect() {
    // The body and its reach may both step in within a frame: one find is enough.
    if (collected_) return;
    collected_ = true;
    if (coin) coin->Play();
    if (mapa) mapa->SetActive(true);
    // Stored under the same key the run report checks, so iPart must match the piece's place in
    // PMapa, counted from 1.
    engine::Prefs::SetInt(core::save_keys::MapPieceKey(iPart), 1);
    if (partmapa) partmapa->SetActive(false);
    if (!foundText.empty()) records::JournalLine::Add(foundText, true);
    engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace world
