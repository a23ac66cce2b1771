#pragma once
// The details of the selected recipe: the result's icon and name, one
// ingredient row per ingredient (spare rows hidden) and the craft action.

#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"
#include "records/ItemActionLinks.h"

#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace crafting {

class IngredientItem;

class RecipeDetails : public engine::Component, public records::ItemCountView {
public:
    static RecipeDetails* Instance();

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> Recname;
    records::CraftingRecipe recipe;

    void Set(const records::CraftingRecipe& value);
    // Recounts the rows of the shown recipe.
    void UpdateCount();
    void RefreshCounts() override { UpdateCount(); }
    // Crafts the shown recipe when every row was enough at its last count.
    void Craft();
    bool CheckCanCraft();

private:
    // Collected once: rows added or removed later are not seen.
    const std::vector<engine::Ref<IngredientItem>>& Rows();

    std::vector<engine::Ref<IngredientItem>> rows_;
    bool rowsCollected_ = false;
    bool hasRecipe_ = false;
};

}  // namespace crafting
