/*
 * Fills the details panel from a copy of the chosen recipe and keeps its counts current. Set hands
 * each ingredient to a row, the rows count the store themselves, and the craft button's colour is
 * then drawn from their isEnough flags. While the panel is enabled a store watch repeats the
 * count. Crafting itself is passed on to ItemActions.
 */
#include "crafting/RecipeDetails.h"

#include "core/ItemActions.h"
#include "records/ItemsSetup.h"
#include "crafting/IngredientItem.h"
#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"

namespace crafting {

ENGINE_COMPONENT(RecipeDetails, "RecipeDetails") {
    c.Field("icon", &RecipeDetails::icon);
    c.Field("Recname", &RecipeDetails::Recname);
    c.Field("craftButton", &RecipeDetails::craftButton);
    c.Field("canCraftColor", &RecipeDetails::canCraftColor);
    c.Field("cannotCraftColor", &RecipeDetails::cannotCraftColor);
    c.Method("Craft", &RecipeDetails::Craft);
}

RecipeDetails* RecipeDetails::Instance() { return services::Get<RecipeDetails>(); }

const std::vector<engine::Ref<IngredientItem>>& RecipeDetails::Rows() {
    // A flag, not a test for an empty list, so a panel without rows is searched only once.
    if (!rowsCollected_) {
        rowsCollected_ = true;
        for (IngredientItem* row : GetSceneObject().GetComponentsInChildren<IngredientItem>(true)) {
            rows_.emplace_back(row);
        }
    }
    return rows_;
}

void RecipeDetails::Set(const records::CraftingRecipe& value) {
    recipe = value;
    hasRecipe_ = true;
    if (records::ItemsSetup* items = records::ItemsSetup::Instance()) {
        if (icon) icon->sprite = items->GetItemSprite(recipe.result);
        if (Recname) Recname->text = items->GetName(recipe.result);
    }
    const auto& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        IngredientItem* row = rows[i].Get();
        if (row == nullptr) continue;
        // Rows and ingredients pair up by index: with 2 ingredients and 4 rows, rows 0 and 1 are
        // filled and rows 2 and 3 hidden.
        const bool used = i < recipe.ingredients.size();
        row->GetSceneObject().SetActive(used);
        if (used) row->Set(recipe.ingredients[i]);
    }
    // Last, because it reads the isEnough flags the rows have just set.
    ShowCanCraft();
}

void RecipeDetails::OnEnable() {
    storeWatch_.Start([this] { UpdateCount(); });
    // The watch is stopped while the panel is disabled, so the store may have changed since the
    // last count.
    if (hasRecipe_) UpdateCount();
}

void RecipeDetails::OnDisable() { storeWatch_.Stop(); }

void RecipeDetails::UpdateCount() {
    const auto& rows = Rows();
    for (std::size_t i = 0; i < recipe.ingredients.size() && i < rows.size(); ++i) {
        if (IngredientItem* row = rows[i].Get()) row->UpdateCount();
    }
    ShowCanCraft();
}

void RecipeDetails::ShowCanCraft() {
    // The hasRecipe_ test is needed because an empty recipe has no ingredients to fail on, and
    // CheckCanCraft would return true for it.
    if (craftButton) craftButton->color = hasRecipe_ && CheckCanCraft() ? canCraftColor : cannotCraftColor;
}

bool RecipeDetails::CheckCanCraft() {
    const auto& rows = Rows();
    for (std::size_t i = 0; i < recipe.ingredients.size(); ++i) {
        // A recipe with more ingredients than rows cannot be checked in full: it is not offered.
        if (i >= rows.size() || !rows[i] || !rows[i]->isEnough) return false;
    }
    return true;
}

void RecipeDetails::Craft() {
    if (!hasRecipe_) return;
    // The button's colour does not block the call; the recipe is handed over even when a row is
    // short.
    if (core::ItemActions* actions = services::Get<core::ItemActions>()) actions->CraftItem(recipe);
}

}  // namespace crafting
