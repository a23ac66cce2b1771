/*
 * Shows one ingredient as an icon, a label and a background colour. Both Set methods store the
 * ingredient first and end in SetCount, which works out the label and the verdict from the stored
 * ingredient and Recname. The verdict stays in isEnough, which the recipe details read to colour
 * the craft button.
 */
#include "crafting/IngredientItem.h"

#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ObjectNames.h"

namespace crafting {

ENGINE_COMPONENT(IngredientItem, "IngredientItem") {
    c.Field("greenColor", &IngredientItem::greenColor);
    c.Field("redColor", &IngredientItem::redColor);
}

// Recname has to be filled before UpdateCount, which writes it into the label at once.
void IngredientItem::Set(const records::CraftingIngredient& value) {
    ingredient = value;
    SetIcon(value.type);
    Recname = SetName(value.type);
    UpdateCount();
}

void IngredientItem::Set(const records::CraftingIngredient& value, int count) {
    ingredient = value;
    SetIcon(value.type);
    SetCount(count);
}

// With Recname "Wood", 3 needed and 2 held, the label reads "Wood 2/3" and the row turns red; a
// count of 3 turns it green. isEnough is set even when the row has no label or background.
void IngredientItem::SetCount(int count) {
    if (engine::ui::Text* label = Label()) {
        label->text = engine::Log::FormatRuntime("{0} {1}/{2}", Recname, count, ingredient.count);
    }
    isEnough = count >= ingredient.count;
    if (engine::ui::Image* back = Background()) back->color = isEnough ? greenColor : redColor;
}

// Without a player store the count is 0, so the row turns red unless the ingredient needs none.
void IngredientItem::UpdateCount() {
    const records::Inventory* store = records::Inventory::PlayerInventory();
    SetCount(store != nullptr ? store->GetItemsCount(ingredient.type) : 0);
}

std::string IngredientItem::SetName(records::ItemType type) const {
    records::ItemsSetup* items = records::ItemsSetup::Instance();
    return items != nullptr ? items->GetName(type) : records::ItemTypeName(type);
}

void IngredientItem::SetIcon(records::ItemType type) {
    if (records::ItemsSetup* items = records::ItemsSetup::Instance()) SetIcon(items->GetItemSprite(type));
}

void IngredientItem::SetIcon(const engine::Sprite& sprite) {
    engine::Transform* child = GetTransform().Find(services::names::kIngredientImage);
    if (child == nullptr) return;
    if (auto* icon = child->GetSceneObject().GetComponent<engine::ui::Image>()) icon->sprite = sprite;
}

engine::ui::Image* IngredientItem::Background() const { return GetSceneObject().GetComponent<engine::ui::Image>(); }

engine::ui::Text* IngredientItem::Label() const {
    return GetSceneObject().GetComponentInChildren<engine::ui::Text>(true);
}

}  // namespace crafting
