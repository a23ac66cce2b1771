#pragma once
// Reads the recipe data file into a table of its own, a few frames after the
// scene starts so the busy start-up frames stay free. The game's recipes are the
// catalogue's table alone (the recipes window and the craft action read it), so
// the game scene carries no loader and ships no data file.

#include "records/CraftingRecipe.h"
#include "crafting/RecipeData.h"
#include "engine/core/Component.h"

#include <vector>

namespace crafting {

class DataLoader : public engine::Component {
public:
    static constexpr int kLoadFrame = 20;  // the loader's frame that reads the file

    // Empty until the load; then complete at once (never half filled).
    std::vector<records::CraftingRecipe> recipes;

    bool Loaded() const { return loaded; }
    void OnFrame() override;

private:
    int t = 0;  // frames lived
    bool loaded = false;
};

}  // namespace crafting
