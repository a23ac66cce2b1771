#pragma once
// Opens and closes the recipes window over a paused game: the HUD's "Craft"
// button, or the "Craft" input button (K on the desktop). It leaves the game
// alone while something else has paused it.

#include "engine/core/Component.h"

namespace crafting {

class RecipesScreen : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;  // the recipes window's object

    void Toggle();
    void Open();
    void Close();
    bool IsShown() const;

    void OnFrame() override;
};

}  // namespace crafting
