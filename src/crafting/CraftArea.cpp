#include "crafting/CraftArea.h"

#include "crafting/RecipesScreen.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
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
    playerInside_ = true;
    SetCategory(recList);
    // Like the Craft button: only over a running game, so never over the intro or another panel.
    // Showing the window lists the category just set. The trigger tells of an entry once, so
    // the window closed while standing here stays closed.
    if (RecipesScreen* screen = services::Get<RecipesScreen>()) screen->Open();
}

void CraftArea::OnTriggerLeave(engine::Collider& other) {
    if (IsPlayer(other)) Leave();
}

// A bench taken down (or a scene torn down) with the player at it tells of no leaving.
void CraftArea::OnDisable() {
    if (playerInside_) Leave();
}

void CraftArea::Leave() {
    playerInside_ = false;
    // Benches side by side: stepping out of one still stands at the other.
    records::RecipeList still = records::RecipeList::Main;
    for (const CraftArea* area : engine::Engine::Get().FindAll<CraftArea>()) {
        if (area->playerInside_) still = area->recList;
    }
    SetCategory(still);
}

}  // namespace crafting
