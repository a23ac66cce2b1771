#pragma once
// A crafting area (a workbench's trigger volume): while the player stands in
// it the recipes window lists the area's category, and walking in opens the
// recipes window over a paused game (the window of its own, not under the
// backpack). Walking out goes back to Main and leaves the window open.

#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"

namespace crafting {

class CraftArea : public engine::Component {
public:
    records::RecipeList recList = records::RecipeList::Main;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
    void OnDisable() override;

private:
    void Leave();

    bool playerInside_ = false;
};

}  // namespace crafting
