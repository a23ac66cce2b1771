/*
 * Swims a fish along its own forward axis and turns it round 50 units from its spawn point. The
 * far flag records that the turn was made; without it the fish would turn again every frame until
 * it was back within range.
 */
#include "creatures/botfish.h"

#include "creatures/AnimalBotController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace creatures {

ENGINE_COMPONENT(botfish, "botfish") {
    c.Field("spawnpoint", &botfish::spawnpoint);
    c.Field("speed", &botfish::speed);
}

void botfish::OnFirstFrame() {
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
    if (!spawnpoint) spawnpoint.Reset(GetTransform().Parent());
}

void botfish::OnFrame() {
    if (const auto* animal = GetComponent<AnimalBotController>(); animal != nullptr && (animal->frozen || !animal->isAlive)) {
        return;
    }
    engine::Transform& t = GetTransform();
    // Without a spawn point the distance keeps its last value, 0 at first.
    if (spawnpoint) DistancefromSpawn = glm::distance(spawnpoint->Position(), t.Position());
    t.Translate(t.Rotation() * direction * speed * engine::Time::Delta());
    if (DistancefromSpawn >= 50.0f && !far) {
        t.RotateWorld(t.Up(), static_cast<float>(engine::Random::Range(160, 180)));
        far = true;
    }
    if (DistancefromSpawn < 50.0f) far = false;
}

}  // namespace creatures
