/*
 * Carries one recipe on a button and hands it to the details panel when clicked. The recipes
 * window fills in the recipe, label and icon and connects the click. The label can be set at once
 * or at the end of the frame.
 */
#include "crafting/RecipeItem.h"

#include "crafting/RecipeDetails.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace crafting {

ENGINE_COMPONENT(RecipeItem, "RecipeItem") {
    c.Method("ItemClick", &RecipeItem::ItemClick);
    c.Method("UpdateText", &RecipeItem::UpdateText);
}

void RecipeItem::ItemClick() {
    if (RecipeDetails* details = RecipeDetails::Instance()) details->Set(craftingRecipe);
}

void RecipeItem::UpdateText(const std::string& text) { StartRoutine(SetLabelAtEndOfFrame(text)); }

// Takes the text by value: the routine resumes after UpdateText has returned, when a reference to
// the caller's string could dangle.
engine::Routine RecipeItem::SetLabelAtEndOfFrame(std::string text) {
    co_await engine::EndOfFrame();
    SetLabel(text);
}

void RecipeItem::SetLabel(const std::string& text) {
    if (engine::ui::Text* label = GetText()) label->text = text;
}

void RecipeItem::SetIcon(const engine::Sprite& sprite) {
    for (auto* image : GetSceneObject().GetComponentsInChildren<engine::ui::Image>(true)) {
        // The search also returns an image on the button's own object, so that one is passed over.
        if (&image->GetSceneObject() == &GetSceneObject()) continue;
        image->sprite = sprite;
        return;
    }
}

engine::ui::Button* RecipeItem::GetButton() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!button_) button_.Reset(GetSceneObject().GetComponentInChildren<engine::ui::Button>(true));
    return button_.Get();
}

engine::ui::Text* RecipeItem::GetText() {
    if (!text_) text_.Reset(GetSceneObject().GetComponentInChildren<engine::ui::Text>(true));
    return text_.Get();
}

}  // namespace crafting
