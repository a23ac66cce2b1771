#pragma once
// The recipes window: the recipes of one category as a grid of buttons, each
// marked makeable or not from the player's store, marked again on every change
// of the store while the window is shown. The list is built anew on every
// enable (for the player's current category) and every category change.

#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"
#include "records/ItemActionLinks.h"
#include "records/PlayerStoreWatch.h"
#include "engine/core/Template.h"
#include "engine/resources/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace crafting {

class CraftButtonSwicth;
class RecipeItem;

class RecipesWindow : public engine::Component, public records::ItemCountView {
public:
    static RecipesWindow* Instance();

    engine::Template recipeItemTemplate;
    engine::Ref<engine::Transform> recipesGridTrf;
    std::vector<engine::Ref<RecipeItem>> recipeItems;
    bool isStarted = false;
    engine::Sprite ActiveSprite, inActiveSprite;
    // The category tabs; opening on the player's category highlights its tab.
    engine::Ref<CraftButtonSwicth> categoryButtons;

    void UpdateAvailability();
    void RefreshCounts() override { UpdateAvailability(); }
    // Lists the category named exactly `recList` ("Main", "Weapons", ...).
    void changeReclist(const std::string& recList);
    void DeleteChildrens(engine::Transform* container);

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    void Build(const std::function<bool(const records::CraftingRecipe&)>& take);
    void ListPlayersCategory();

    bool hasList_ = false;  // no list until the first build
    records::PlayerStoreWatch storeWatch_;
};

}  // namespace crafting
