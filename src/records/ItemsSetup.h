#pragma once
// The item catalogue: one component in the game scene holding a record per
// item kind, authored in three arrays and looked up through a dictionary built
// on first use.

#include "records/ItemStats.h"
#include "records/ItemsDictionary.h"
#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace records {

class ItemsSetup : public engine::Component {
public:
    std::vector<ItemStats> weapons;
    std::vector<FoodStats> foods;
    std::vector<ItemStats> others;
    // The recipe table the recipes window lists, in this order.
    std::vector<CraftingRecipe> recipes;

    // The scene's catalogue, or none; never creates one.
    static ItemsSetup* Instance();

    // Built on first call from weapons, then foods, then others, and kept from then
    // on: the arrays must not change size after it (the dictionary points into them).
    const ItemsDictionary& itemsDictionary();

    // These throw std::out_of_range for a kind without a record.
    std::string GetName(ItemType type);
    engine::Sprite GetItemSprite(ItemType type);
    // The template of the kind named `type`; an unknown name means Fists.
    engine::Template GetTemplate(std::string_view type);
    // The kind named exactly `type`, or Fists.
    static ItemType GetType(std::string_view type);

private:
    std::unique_ptr<ItemsDictionary> _itemsDictionary;
};

}  // namespace records
