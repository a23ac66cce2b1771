#include "inventory_ui/LootReach.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace inventory_ui {

ENGINE_COMPONENT(LootReach, "LootReach") {}

void LootReach::OnFrame() {
    // The on-screen button calls the controller itself; this is the key that stands for it.
    if (!engine::Input::ButtonDown("Loot")) return;
    core::GameController* gc = core::GameController::Instance();
    if (!gc->lootsInRange.empty()) gc->LootTheItem();
}

void LootReach::OnTriggerEnter(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Loot")) core::GameController::Instance()->ProcessLoot(other, true);
}

void LootReach::OnTriggerLeave(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Loot")) core::GameController::Instance()->ProcessLoot(other, false);
}

}  // namespace inventory_ui
