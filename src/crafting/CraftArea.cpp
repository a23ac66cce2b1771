#include "crafting/CraftArea.h"

#include "core/GameController.h"
#include "crafting/RecipesWindow.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "survival/PlayerData.h"

namespace crafting {

ENGINE_COMPONENT(CraftArea, "CraftArea") { c.Field("recList", &CraftArea::recList); }

namespace {
bool IsPlayer(const engine::Collider& other) { return other.GetSceneObject().CompareTag("Player"); }

void SetCategory(RecipeList list) {
    if (survival::PlayerData* vitals = survival::PlayerData::Instance()) vitals->recList = list;
}
}  // namespace

void CraftArea::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    SetCategory(recList);
    core::GameController* gc = core::GameController::Instance();
    gc->SetPause(true);
    if (gc->plaingpanel) gc->plaingpanel->SetActive(false);
    if (gc->inventorypanel) gc->inventorypanel->SetActive(true);
    // The recipes window is a panel of its own in the scene: enabling it lists the area's category.
    if (RecipesWindow* window = RecipesWindow::Instance()) window->GetSceneObject().SetActive(true);
}

void CraftArea::OnTriggerLeave(engine::Collider& other) {
    if (IsPlayer(other)) SetCategory(RecipeList::Main);
}

}  // namespace crafting
