/*
 * Picks the caption of an item tile on the first frame and shrinks its font until it fits the
 * tile's width. The built-in label table comes first, then the catalogue name, then the text
 * already in the widget. The work is done once, so a later change of the tile's type is not
 * followed here.
 */
#include "inventory_ui/InventoryItemNameRes.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory_ui/InventoryItemView.h"

#include <map>

namespace inventory_ui {

ENGINE_COMPONENT(InventoryItemNameRes, "InventoryItemNameRes") { 
    c.Field("inv", &InventoryItemNameRes::inv);
    c.Field("minFontSize", &InventoryItemNameRes::minFontSize);
}

// Returns nullopt for a type outside the table, which differs from an empty label: Fists is listed
// with "" and so has a label that is blank.
std::optional<std::string> InventoryItemNameRes::LabelOf(records::ItemType type) {
    using T = records::ItemType;
    static const std::map<T, const char*> labels = {
        {T::Fists, ""},
        {T::PickAxe, "Pick Axe"},
        {T::Knife, "Knife"},
        {T::Club, "Stone Axe"},
        {T::Axe, "Axe"},
        {T::Sword, "Sword"},
        {T::Bow, "Bow"},
        {T::Arrow, "Arrow"},
        {T::FishingPole, "Fishing Pole"},
        {T::Fish, "Fish"},
        {T::Meat, "Meat"},
        {T::FriedMeat, "Fried Meat"},
        {T::HealPotion, "Heal Potion"},
        {T::Wood, "Wood"},
        {T::Stone, "Stone"},
        {T::Iron, "Iron"},
        {T::Flower, "Flower"},
        {T::Bottle, "Water"},
        {T::Campfire, "Campfire"},
        {T::AnimalSkin, "Animal Skin"},
        {T::Charcoal, "Charcoal"},
        {T::Flint, "Flint"},
        {T::Fiber, "Fiber"},
        {T::CornSeed, "Corn"},
        {T::SunflowerSeed, "Sunflower"},
        {T::CarrotSeed, "Carrot"},
        {T::Oil, "Oil"},
        {T::FirstAidAdd, "First AID"},
        {T::BFloor, "Floor"},
        {T::BWall, "Wall"},
        {T::BWallWW, "Window"},
        {T::BWallWD, "Door"},
        {T::BTable, "Big Table"},
        {T::BTableM, "Table"},
        {T::BTableS, "Small Table"},
        {T::BStair, "Stair"},
        {T::BBox, "Box"},
        {T::BBed, "Bed"},
        {T::BRoof, "Roof"},
        {T::BTorch, "Torch"},
        {T::BTableW, "WeaponTable"},
        {T::BTableA, "ChemistryTable"},
        {T::BTableB, "WorkShop"},
        {T::BMetalTrap, "MetalTrap"},
    };
    auto it = labels.find(type);
    if (it == labels.end()) return std::nullopt;
    return std::string(it->second);
}

std::string InventoryItemNameRes::TileLabel(records::ItemType type, const std::string& catalogueName,
                                            const std::string& authored) {
    // Tests whether a label exists, not whether it has text, so Fists stays blank instead of
    // falling back to the catalogue name.
    if (auto label = LabelOf(type)) return *label;
    return catalogueName.empty() ? authored : catalogueName;
}

void InventoryItemNameRes::OnFirstFrame() {
    auto* text = GetComponent<engine::ui::Text>();
    if (text == nullptr || !inv) return;
    // The widget's current text goes in as the last fallback before the result replaces it.
    text->text = TileLabel(inv->itemType, inv->itemStats.itemName, text->text);
    FitToWidth(*text);
}

// The tile is narrow: a long name gets a smaller font before it may take a second line.
void InventoryItemNameRes::FitToWidth(engine::ui::Text& text) {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || text.text.empty()) return;
    const float width = rect->Size().x;
    const std::u32string label = engine::ui::Text::DecodeUtf8(text.text);
    // Wrapping is turned off for the sizes that fit on one line; only the fallback at the end
    // turns it on again.
    text.wrap = false;
    // Tries sizes downward and keeps the first, hence largest, that gives one line. From 14 with a
    // minimum of 10 it tries 14, 13, 12, 11 and 10; if the label first fits at 12, the font
    // becomes 12.
    for (int size = text.fontSize; size >= minFontSize; --size) {
        if (engine::ui::Text::BreakLines(label, size, width).size() <= 1) {
            text.fontSize = size;
            return;
        }
    }
    // Reached when even the minimum size needs more than one line, or when the starting size was
    // already below the minimum and the loop never ran.
    text.fontSize = minFontSize;
    text.wrap = true;
}

}  // namespace inventory_ui
