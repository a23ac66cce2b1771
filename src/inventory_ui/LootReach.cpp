#include "inventory_ui/LootReach.h"

#include "inventory_ui/LootInReach.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "services/GameServices.h"

namespace inventory_ui {

ENGINE_COMPONENT(LootReach, "LootReach") {}

void LootReach::OnFrame() {
    // The on-screen button calls LootInReach itself; this is the key that stands for it.
    if (!engine::Input::ButtonDown("Loot")) return;
    LootInReach* reach = services::Get<LootInReach>();
    if (reach != nullptr && !reach->lootsInRange.empty()) reach->LootTheItem();
}

void LootReach::OnTriggerEnter(engine::Collider& other) { Report(other, true); }

void LootReach::OnTriggerLeave(engine::Collider& other) { Report(other, false); }

void LootReach::Report(engine::Collider& other, bool isEnter) {
    // Water is drawn with the loot button too, so a water source counts as loot in reach.
    if (!other.GetSceneObject().CompareTag("Loot") && LootInReach::NameOf(other).empty()) return;
    if (LootInReach* reach = services::Get<LootInReach>()) reach->ProcessLoot(other, isEnter);
}

}  // namespace inventory_ui
