/*
 * Measures the distance to pos on some frames and, within reach, plays a sound, heals, records the
 * object's name in the loot memory and destroys the object. The first frame looks up that same
 * name and removes a pack already taken, so packs sharing a name would count as one.
 */
#include "survival/HealthPack.h"

#include "core/LootMemory.h"
#include "core/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"

#include <algorithm>

namespace survival {

ENGINE_COMPONENT(HealthPack, "HealthPack") {
    c.Field("addH", &HealthPack::addH);
    c.Field("player", &HealthPack::player);
    c.Field("pos", &HealthPack::pos);
    c.Method("NearPlayer", &HealthPack::NearPlayer);
}

// A pack in a scene without a saved game remembers nothing.
void HealthPack::OnFirstFrame() {
    const core::LootMemory* memory = services::Get<core::LootMemory>();
    if (memory != nullptr && memory->WasTaken(GetSceneObject().name)) engine::Engine::Get().Destroy(&GetSceneObject());
}

void HealthPack::OnFrame() {
    // Skips most of the distance checks when the divisor is large; without pos the pack is not
    // picked up by proximity.
    if (engine::Time::FrameCount() % kFramesBetweenLooks != 0 || !pos) return;
    if (glm::distance(pos->Position(), GetTransform().Position()) < kReach) NearPlayer();
}

void HealthPack::NearPlayer() {
    if (auto* sound = services::NamedPart<engine::AudioSource>(services::names::kSoundHealthPack)) sound->Play();
    if (player) {
        // A bot must not heal the shared vitals, so it takes the branch that raises its own
        // health, capped at kMostHealth. A player without vitals goes the same way.
        records::Vitals* vitals = player->isBot ? nullptr : services::Get<records::Vitals>();
        if (vitals != nullptr) {
            vitals->ChangeHealth(static_cast<float>(addH));  // the vitals clamp it to their maximum
        } else {
            player->health = std::min(player->health + addH, kMostHealth);
        }
    }
    // Runs even with no player set, so the pack is used up regardless.
    if (core::LootMemory* memory = services::Get<core::LootMemory>()) memory->Take(GetSceneObject().name);
    engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace survival
