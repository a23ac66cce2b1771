// The services crafting owns: the building saver and placer, the cook button, the recipes window.
#include "crafting/BuildSaver.h"
#include "crafting/CookingFire.h"
#include "crafting/Creator.h"
#include "crafting/RecipeDetails.h"
#include "crafting/RecipesScreen.h"
#include "crafting/RecipesWindow.h"
#include "records/GameLinks.h"
#include "records/ItemActionLinks.h"
#include "services/GameServices.h"

namespace crafting {
namespace sv = services;

GAME_SERVICES_WIRING(sv::WiringStep::Buildings, "crafting") {
    BuildSaver* saver = sv::FindToWire<BuildSaver>();
    s.Provide(saver);
    s.Provide<records::BuildingSave>(saver);
    Creator* placer = sv::FindToWire<Creator>();
    s.Provide(placer);
    s.Provide<records::BuildingPlacer>(placer);
    // The HUD's, which every fire shows while the player stands at it.
    s.Provide(sv::FindToWire<CookButton>());
}

GAME_SERVICES_WIRING(sv::WiringStep::Recipes, "crafting") {
    s.Provide(sv::FindToWire<RecipesWindow>());
    s.Provide(sv::FindToWire<RecipeDetails>());
    s.Provide(sv::FindToWire<RecipesScreen>());
}

}  // namespace crafting
