#include "crafting/CraftArea.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "crafting/RecipesWindow.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "survival/PlayerData.h"

namespace crafting {

ENGINE_COMPONENT(CraftArea, "CraftArea") { c.Field("recList", &CraftArea::recList); }

namespace {
bool IsPlayer(const engine::Collider& other) { return other.GetSceneObject().CompareTag("Player"); }

void SetCategory(records::RecipeList list) {
    if (survival::PlayerData* vitals = survival::PlayerData::Instance()) vitals->recList = list;
}
}  // namespace

void CraftArea::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    SetCategory(recList);
    core::GameController* gc = core::GameController::Instance();
    // Like the backpack button: only over a running game, so never over the intro or another panel.
    if (!gc->inventorypanel || !core::OpenPausingPanel(*gc->inventorypanel)) return;
    if (gc->plaingpanel) gc->plaingpanel->SetActive(false);
    // The recipes window is a panel of its own in the scene: enabling it lists the area's category.
    if (RecipesWindow* window = RecipesWindow::Instance()) window->GetSceneObject().SetActive(true);
}

void CraftArea::OnTriggerLeave(engine::Collider& other) {
    if (IsPlayer(other)) SetCategory(records::RecipeList::Main);
}

}  // namespace crafting
