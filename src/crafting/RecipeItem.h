#pragma once
// One recipe button of the recipes window: a tap shows its recipe in the details.

#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace crafting {

class RecipeItem : public engine::Component {
public:
    records::CraftingRecipe craftingRecipe;

    void ItemClick();
    // Sets the label at the end of this frame.
    void UpdateText(const std::string& text);
    void SetLabel(const std::string& text);
    // The result's icon, in the first image below the button (the button's own is its frame).
    void SetIcon(const engine::Sprite& sprite);
    engine::ui::Button* GetButton();
    engine::ui::Text* GetText();

private:
    engine::Routine SetLabelAtEndOfFrame(std::string text);

    engine::Ref<engine::ui::Button> button_;
    engine::Ref<engine::ui::Text> text_;
};

}  // namespace crafting
