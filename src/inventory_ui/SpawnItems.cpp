/*
 * Hides a loot object when it is taken and shows it again after a countdown that runs only while
 * it is gone. On creation the loot gets a link back to this spot, so the code that takes it can
 * hide it through SetActive, which starts the countdown.
 */
#include "inventory_ui/SpawnItems.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "inventory_ui/LootItem.h"

namespace inventory_ui {

ENGINE_COMPONENT(SpawnItems, "SpawnItems") {
    c.Field("itemGO", &SpawnItems::itemGO);
    c.Field("doRespawn", &SpawnItems::doRespawn);
    c.Field("respawnTimerBase", &SpawnItems::respawnTimerBase);
    c.Field("randomModifier", &SpawnItems::randomModifier);
    c.Method("SetActive", &SpawnItems::SetActive);
}

void SpawnItems::OnCreate() {
    // The first wait has no random extra: with the default fields it is 90 seconds, later ones 90
    // to 100.
    _respawnTimer = respawnTimerBase;
    if (!itemGO) return;
    if (LootItem* loot = itemGO->GetComponent<LootItem>()) loot->parentSI.Reset(this);
}

void SpawnItems::OnFrame() {
    if (itemTaken) {
        if (!doRespawn) return;
        _respawnTimer -= engine::Time::Delta();
    }
    if (doRespawn && _respawnTimer <= 0.0f) {
        _respawnTimer = respawnTimerBase + engine::Random::Range(0.0f, randomModifier);
        SetActive(true);
    }
}

void SpawnItems::SetActive(bool on) {
    if (itemGO) itemGO->SetActive(on);
    itemTaken = !on;
}

}  // namespace inventory_ui
