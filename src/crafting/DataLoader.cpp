#include "crafting/DataLoader.h"

#include "engine/core/ClassRegistry.h"

namespace crafting {

ENGINE_COMPONENT(DataLoader, "DataLoader") {}

void DataLoader::OnFrame() {
    if (loaded || ++t < kLoadFrame) return;
    loaded = true;  // once, also when the file is missing (that was logged)
    if (auto table = LoadRecipes(kRecipeDataPath)) recipes = std::move(*table);
}

}  // namespace crafting
