/*
 * Builds one button per recipe of the wanted category and marks each as makeable or not. Enabling
 * the window and changing the category both go through Build, which empties the grid, fills it
 * from the catalogue, selects the first recipe and then marks the buttons. Nothing is listed until
 * isStarted is set in the first frame. After that a store watch repeats only the marking, so a
 * change in the store never rebuilds the grid.
 */
#include "crafting/RecipesWindow.h"

#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "crafting/CraftButtonSwicth.h"
#include "crafting/RecipeItem.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"

namespace crafting {

ENGINE_COMPONENT(RecipesWindow, "RecipesWindow") {
    c.Field("recipeItemTemplate", &RecipesWindow::recipeItemTemplate);
    c.Field("recipesGridTrf", &RecipesWindow::recipesGridTrf);
    c.Field("ActiveSprite", &RecipesWindow::ActiveSprite);
    c.Field("inActiveSprite", &RecipesWindow::inActiveSprite);
    c.Field("categoryButtons", &RecipesWindow::categoryButtons);
    c.Method("changeReclist", &RecipesWindow::changeReclist);
    c.Method("UpdateAvailability", &RecipesWindow::UpdateAvailability);
}

RecipesWindow* RecipesWindow::Instance() { return services::Get<RecipesWindow>(); }

void RecipesWindow::OnEnable() {
    // Removals too (eating, crafting, a stack moved to a box), not only the gains the loot reports.
    storeWatch_.Start([this] { UpdateAvailability(); });
    // Before the first frame this only clears the grid, because Build lists nothing until
    // isStarted is set; hasList_ then stays false and OnFirstFrame does the listing.
    ListPlayersCategory();
}

void RecipesWindow::OnDisable() { storeWatch_.Stop(); }

// The window may be opened for the first time before its first frame, which
// builds nothing; listing here too means the first opening is not empty.
void RecipesWindow::OnFirstFrame() {
    // Must be set before the listing below, or Build would again leave the grid empty.
    isStarted = true;
    if (!hasList_) ListPlayersCategory();
}

// Without player data the Main category is listed.
void RecipesWindow::ListPlayersCategory() {
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    const records::RecipeList current = vitals != nullptr ? vitals->recList : records::RecipeList::Main;
    Build([current](const records::CraftingRecipe& r) { return r.recList == current; });
    // The tabs are in the categories' order.
    if (CraftButtonSwicth* tabs = categoryButtons.Get()) tabs->OnClick(static_cast<float>(current));
}

// The name is compared exactly, so one that matches no category gives an empty list.
void RecipesWindow::changeReclist(const std::string& recList) {
    Build([&recList](const records::CraftingRecipe& r) { return records::RecipeListName(r.recList) == recList; });
}

// Removes only objects that carry a RecipeItem; anything else under the grid stays.
void RecipesWindow::DeleteChildrens(engine::Transform* container) {
    if (container == nullptr) return;
    engine::Engine& e = engine::Engine::Get();
    for (RecipeItem* item : container->GetSceneObject().GetComponentsInChildren<RecipeItem>()) {
        // Destroyed at the end of the frame: also drop it from the grid now so the layout closes up.
        item->GetSceneObject().SetActive(false);
        e.Destroy(&item->GetSceneObject());
    }
}

// `take` is called once per catalogue recipe during the build and is not kept, so callers may
// capture local values by reference.
void RecipesWindow::Build(const std::function<bool(const records::CraftingRecipe&)>& take) {
    DeleteChildrens(recipesGridTrf.Get());
    if (isStarted) {
        recipeItems.clear();
        hasList_ = true;
        records::ItemsSetup* items = records::ItemsSetup::Instance();
        if (items != nullptr && recipeItemTemplate && recipesGridTrf) {
            engine::Engine& e = engine::Engine::Get();
            for (const records::CraftingRecipe& recipe : items->recipes) {
                if (!take(recipe)) continue;
                // Under the grid from the start, keeping the template's local layout.
                engine::SceneObject* o = e.Instantiate(recipeItemTemplate, recipesGridTrf.Get());
                RecipeItem* item = o->GetComponentInChildren<RecipeItem>(true);
                if (item == nullptr) {
                    engine::Log::ErrorAt(this, "The recipe button template has no RecipeItem");
                    e.Destroy(o);
                    // Every copy comes from the same template, so the remaining recipes would fail
                    // the same way; stopping logs the error once per build.
                    break;
                }
                // The button keeps its own copy, so a later change to the catalogue shows only
                // after the next build.
                item->craftingRecipe = recipe;
                const std::string label = items->GetName(recipe.result);
                item->SetLabel(label);
                item->SetIcon(items->GetItemSprite(recipe.result));
                // Puts the result's name in front of the copy's: "Campfire" and a copy named
                // "Item" give "CampfireItem".
                o->name = label + o->name;
                if (engine::ui::Button* button = item->GetButton()) {
                    // The handler holds a Ref and tests it at the click, since a rebuild destroys
                    // the item and a raw pointer would dangle.
                    button->onClick.Add([ref = engine::Ref<RecipeItem>(item)] {
                        if (RecipeItem* it = ref.Get()) it->ItemClick();
                    });
                }
                recipeItems.emplace_back(item);
            }
        }
    }
    // Each build selects its first recipe, so reopening the window drops the earlier selection. An
    // empty category leaves the details showing the recipe they had.
    if (!recipeItems.empty() && recipeItems.front()) recipeItems.front()->ItemClick();
    UpdateAvailability();
}

void RecipesWindow::UpdateAvailability() {
    if (!hasList_) return;
    const records::Inventory* store = records::Inventory::PlayerInventory();
    for (const engine::Ref<RecipeItem>& ref : recipeItems) {
        RecipeItem* item = ref.Get();
        if (item == nullptr) continue;
        // With no store to check against, only a recipe without ingredients counts as makeable.
        const bool makeable = store != nullptr ? item->craftingRecipe.CanMake(*store) : item->craftingRecipe.ingredients.empty();
        if (auto* image = item->GetSceneObject().GetComponent<engine::ui::Image>()) {
            image->sprite = makeable ? ActiveSprite : inActiveSprite;
        }
    }
}

}  // namespace crafting
