#include "crafting/CraftArea.h"

#include "crafting/RecipesScreen.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "services/GameServices.h"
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
    // Like the Craft button: only over a running game, so never over the intro or another panel.
    // Showing the window lists the category just set.
    if (RecipesScreen* screen = services::Get<RecipesScreen>()) screen->Open();
}

void CraftArea::OnTriggerLeave(engine::Collider& other) {
    if (IsPlayer(other)) SetCategory(records::RecipeList::Main);
}

}  // namespace crafting
