#pragma once
// Recipes: which item kinds, in which numbers, make one unit of another kind,
// and the category a recipe is listed under. Loot and trees reuse the records
// as plain lists of kinds and counts.

#include "records/ItemType.h"
#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace records {

class Inventory;

// Main is what the player has outside any crafting area; an area sets another
// while the player stands in it. The names double as the category buttons' texts.
enum class RecipeList : std::int32_t { Main = 0, Weapons = 1, Foods = 2, Chemistry = 3, Buildings = 4 };

std::span<const std::pair<RecipeList, std::string_view>> RecipeListNames();
std::string RecipeListName(RecipeList list);
// The category named exactly `name`, or none.
std::optional<RecipeList> RecipeListFromName(std::string_view name);

struct CraftingIngredient {
    ItemType type = ItemType::Fists;
    int count = 0;

    bool operator==(const CraftingIngredient&) const = default;
    static void DescribeRecord(engine::RecordBuilder<CraftingIngredient>& r);
};

struct CraftingRecipe {
    RecipeList recList = RecipeList::Main;
    ItemType result = ItemType::Fists;  // one unit per craft
    std::vector<CraftingIngredient> ingredients;    // in the order the details show them

    // Whether `store` holds at least `count` of every ingredient, each occurrence
    // tested against the whole stock. A recipe without ingredients can always be made.
    bool CanMake(const Inventory& store) const;
    // What `store` lacks for one craft, kind by kind in ingredient order (the counts of a
    // kind listed twice add up); empty when it holds everything.
    std::vector<CraftingIngredient> Shortfall(const Inventory& store) const;

    bool operator==(const CraftingRecipe&) const = default;
    static void DescribeRecord(engine::RecordBuilder<CraftingRecipe>& r);
};

}  // namespace records

// Scenes author the category by name ("Weapons").
template <>
struct engine::EnumNames<records::RecipeList> {
    static constexpr bool defined = true;
    static auto Get() { return records::RecipeListNames(); }
};
