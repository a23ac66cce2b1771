#pragma once
// One ingredient row of the recipe details: the kind's icon (child "Image"),
// a label "Name held/needed" and a background that turns green when the
// player holds enough, red when not.

#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace crafting {

class IngredientItem : public engine::Component {
public:
    records::CraftingIngredient ingredient;
    bool isEnough = false;  // as last counted
    glm::vec4 greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 redColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::string Recname;

    // Fills the row and counts the kind in the player's store.
    void Set(const records::CraftingIngredient& value);
    // Fills the row with a given count held; Recname stays as it was.
    void Set(const records::CraftingIngredient& value, int count);
    void SetCount(int count);
    void UpdateCount();
    std::string SetName(records::ItemType type) const;
    void SetIcon(records::ItemType type);
    void SetIcon(const engine::Sprite& sprite);

private:
    engine::ui::Image* Background() const;
    engine::ui::Text* Label() const;
};

}  // namespace crafting
