#pragma once
// The recipe data text: one recipe a line, fields separated by tabs. Field 1 is
// the result's item kind by name, then pairs of an ingredient kind and its count:
//     Campfire<TAB>Wood<TAB>3<TAB>Stone<TAB>2
// Recipes read from it are listed under Main; the file has no categories.

#include "records/CraftingRecipe.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crafting {

inline constexpr const char* kRecipeDataPath = "Data/CraftData";

struct RecipeLineProblem {
    int line = 0;          // from 1
    bool skipped = false;  // the whole line was left out (else only a field was ignored)
    std::string what;
};

struct RecipeData {
    std::vector<records::CraftingRecipe> recipes;  // the good lines, in file order
    std::vector<RecipeLineProblem> problems;
};

// A line with an unknown kind or a count that is not a whole number of 0 or
// more is skipped; the other lines still load. A lone field after the last
// pair is ignored. A final line feed does not make an empty recipe.
RecipeData ParseRecipes(std::string_view text);

// Loads the resource and parses it, logging every problem with the path and
// line number. None when the resource is missing.
std::optional<std::vector<records::CraftingRecipe>> LoadRecipes(const std::string& resourcePath = kRecipeDataPath);

}  // namespace crafting
