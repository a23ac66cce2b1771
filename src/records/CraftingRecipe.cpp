/*
 * Looks up recipe categories by value or name in one fixed table and checks a recipe against an
 * Inventory. CanMake answers yes or no, while Shortfall lists what is missing. Both read the store
 * through GetItemsCount and leave it unchanged.
 */
#include "records/CraftingRecipe.h"

#include "records/Inventory.h"
#include "records/InventoryItem.h"

#include <algorithm>
#include <array>

namespace records {
namespace {
constexpr std::array<std::pair<RecipeList, std::string_view>, 5> kNames{{
    {RecipeList::Main, "Main"},
    {RecipeList::Weapons, "Weapons"},
    {RecipeList::Foods, "Foods"},
    {RecipeList::Chemistry, "Chemistry"},
    {RecipeList::Buildings, "Buildings"},
}};
}  // namespace

std::span<const std::pair<RecipeList, std::string_view>> RecipeListNames() { return kNames; }

std::string RecipeListName(RecipeList list) {
    for (const auto& [value, name] : kNames) {
        if (value == list) return std::string(name);
    }
    // A value outside the table reads as its number, so 7 gives "7". RecipeListFromName does not
    // turn such text back into a value.
    return std::to_string(static_cast<int>(list));
}

std::optional<RecipeList> RecipeListFromName(std::string_view name) {
    for (const auto& [value, n] : kNames) {
        if (n == name) return value;
    }
    return std::nullopt;
}

void CraftingIngredient::DescribeRecord(engine::RecordBuilder<CraftingIngredient>& r) {
    r.Field("type", &CraftingIngredient::type).Field("count", &CraftingIngredient::count, engine::Within(0, kMaxItemCount));
}

void CraftingRecipe::DescribeRecord(engine::RecordBuilder<CraftingRecipe>& r) {
    r.Field("recList", &CraftingRecipe::recList)
        .Field("result", &CraftingRecipe::result)
        .Field("ingredients", &CraftingRecipe::ingredients);
}

bool CraftingRecipe::CanMake(const Inventory& store) const {
    // An absent kind counts as 0, so an ingredient with count 0 passes even in an empty store.
    return std::all_of(ingredients.begin(), ingredients.end(),
                       [&](const CraftingIngredient& i) { return store.GetItemsCount(i.type) >= i.count; });
}

std::vector<CraftingIngredient> CraftingRecipe::Shortfall(const Inventory& store) const {
    std::vector<CraftingIngredient> needed;
    for (const CraftingIngredient& i : ingredients) {
        // Repeated kinds are merged before the store is asked, so the stock is compared once with
        // the total. With Wood 2 and Wood 3 listed and 4 held, needed has Wood 5 and the result is
        // Wood 1.
        auto same = std::find_if(needed.begin(), needed.end(), [&](const CraftingIngredient& n) { return n.type == i.type; });
        if (same == needed.end()) {
            needed.push_back(i);
        } else {
            same->count += i.count;
        }
    }
    std::vector<CraftingIngredient> missing;
    for (const CraftingIngredient& n : needed) {
        const int held = store.GetItemsCount(n.type);
        if (held < n.count) missing.push_back({n.type, n.count - held});
    }
    return missing;
}

}  // namespace records
