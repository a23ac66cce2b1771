#pragma once
// The details of the selected recipe: the result's icon and name, one
// ingredient row per ingredient (spare rows hidden) and the craft action, with
// the craft button coloured by whether the recipe can be made. While shown it
// recounts on every change of the player's store.

#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"
#include "records/ItemActionLinks.h"
#include "records/PlayerStoreWatch.h"

#include <glm/glm.hpp>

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
    engine::Ref<engine::ui::Image> craftButton;  // its colour says whether the recipe can be made
    glm::vec4 canCraftColor{0.25f, 0.5f, 0.3f, 1.0f};
    glm::vec4 cannotCraftColor{0.35f, 0.33f, 0.33f, 1.0f};

    void Set(const records::CraftingRecipe& value);
    // Recounts the rows of the shown recipe.
    void UpdateCount();
    void RefreshCounts() override { UpdateCount(); }
    // Hands the shown recipe to the craft action, which crafts only what the store can
    // make and otherwise says in the journal what is missing.
    void Craft();
    // Every row of the shown recipe was enough at its last count.
    bool CheckCanCraft();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Collected once: rows added or removed later are not seen.
    const std::vector<engine::Ref<IngredientItem>>& Rows();
    void ShowCanCraft();

    std::vector<engine::Ref<IngredientItem>> rows_;
    bool rowsCollected_ = false;
    bool hasRecipe_ = false;
    records::PlayerStoreWatch storeWatch_;
};

}  // namespace crafting
