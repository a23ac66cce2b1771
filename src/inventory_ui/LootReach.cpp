#include "inventory_ui/LootReach.h"

#include "inventory_ui/LootInReach.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace inventory_ui {

ENGINE_COMPONENT(LootReach, "LootReach") {}

void LootReach::OnFrame() {
    // The on-screen button calls LootInReach itself; this is the key that stands for it.
    if (!engine::Input::ButtonDown("Loot")) return;
    LootInReach* reach = LootInReach::Instance();
    if (!reach->lootsInRange.empty()) reach->LootTheItem();
}

void LootReach::OnTriggerEnter(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Loot")) LootInReach::Instance()->ProcessLoot(other, true);
}

void LootReach::OnTriggerLeave(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Loot")) LootInReach::Instance()->ProcessLoot(other, false);
}

}  // namespace inventory_ui
