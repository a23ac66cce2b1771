// make_catalogue: writes the item catalogue of the game scene and one placeholder
// template per placeable or droppable kind (their icons are make_icons' atlas).
//
//     make_catalogue [ASSETS_DIR]
//
// The records and the recipe table go into the ItemsSetup component of the
// "GameController" object of scenes/game.json; every other object and field of
// the scene is kept. Templates go to templates/items/<Kind>.json (a building
// piece keeps the one of templates/building/, which make_building_pieces.py
// writes, and the grenade its hand-made one).

#include "records/ItemType.h"
#include "records/CraftingRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using records::ItemType;
using records::ItemUsingType;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- the authored data

const std::map<ItemType, const char*>& DisplayNames() {
    using enum ItemType;
    // Built once, on the first call. Each kind in records::ItemTypeNames() needs a row here: main
    // stops with an error naming the kind when one is absent, before Record reaches its at() call.
    static const std::map<ItemType, const char*> names{
        {Fists, "Fists"}, {PickAxe, "Pickaxe"}, {Knife, "Knife"}, {Club, "Club"}, {Axe, "Axe"},
        {Sword, "Sword"}, {Spear, "Spear"}, {Pistol, "Pistol"}, {Bow, "Bow"}, {Arrow, "Arrow"},
        {Rifle, "Rifle"}, {FishingPole, "Fishing rod"}, {Grenade, "Grenade"},
        {Coconut, "Coconut"}, {Banana, "Banana"}, {Potatoes, "Potatoes"}, {Berries, "Berries"},
        {HealthPack, "Health pack"}, {Fish, "Raw fish"}, {Meat, "Raw meat"}, {FriedMeat, "Fried meat"},
        {Chocolate, "Chocolate"}, {Soda, "Soda"}, {Water, "Water"}, {Drugs, "Painkillers"},
        {HealPotion, "Healing potion"},
        {Wood, "Wood"}, {Stone, "Stone"}, {Iron, "Iron"}, {Flower, "Flower"}, {Bottle, "Bottle"},
        {Stick, "Stick"}, {Campfire, "Campfire"}, {Matches, "Matches"},
        {Map, "Map"}, {Daybook, "Diary"}, {Flashlight, "Flashlight"}, {Sunglasses, "Sunglasses"},
        {Sandwatches, "Hourglass"}, {TownSign, "Town sign"}, {Newspaper, "Newspaper"}, {Radio, "Radio"},
        {AntiRadSuit, "Radiation suit"}, {AirTank, "Air tank"}, {Portal, "Portal"}, {Cave, "Cave"},
        {AnimalSkin, "Animal skin"}, {Charcoal, "Charcoal"}, {Flint, "Flint"}, {Fiber, "Fiber"},
        {Cloth, "Cloth"}, {Leather, "Leather"}, {Rope, "Rope"}, {CornSeed, "Corn seeds"},
        {SunflowerSeed, "Sunflower seeds"}, {CarrotSeed, "Carrot seeds"}, {Carrot, "Carrot"}, {Oil, "Oil"},
        {ClothShirt, "Cloth shirt"}, {ClothPlants, "Cloth trousers"}, {ClothBoots, "Cloth boots"},
        {FirstAidAdd, "First aid kit"},
        {BFloor, "Wooden floor"}, {BWall, "Wooden wall"}, {BWallWW, "Wooden wall with window"},
        {BWallWD, "Wooden wall with door"}, {BTable, "Table"}, {BTableM, "Metal table"},
        {BTableS, "Stone table"}, {BStair, "Stairs"}, {BBox, "Storage box"}, {BBed, "Bed"},
        {BRoof, "Wooden roof"}, {BTorch, "Torch"}, {BTableW, "Weapons bench"}, {BTableA, "Chemistry bench"},
        {BTableB, "Workshop bench"}, {BMetalTrap, "Metal trap"}, {BWallS, "Stone wall"},
        {BWallSWW, "Stone wall with window"}, {BWallSWD, "Stone wall with door"},
        {BWallSWD2, "Stone wall with double door"}, {BRoofS, "Stone roof"},
        {BWallSWR, "Stone wall with railing"}, {well, "Well"}, {railing1, "Railing 1"},
        {railing2, "Railing 2"}, {railing3, "Railing 3"}, {railing4, "Railing 4"}, {railing5, "Railing 5"},
        {BFloor1, "Stone floor"}, {BFloor2, "Plank floor"}, {HTorch, "Wall torch"},
        {SWD, "Short sword"}, {Knife_1, "Hunting knife"}, {Hammer_s, "Hammer"}, {Hammer_b, "Sledgehammer"},
        {Bat, "Baseball bat"}, {Plunger, "Plunger"}, {CrowBar, "Crowbar"}, {Shovel, "Shovel"},
        {HockeStick, "Hockey stick"}, {Pipe, "Iron pipe"}, {Ak, "Assault rifle"}, {Pistol_01, "Revolver"},
        {Mp5, "Submachine gun"}, {PostolBullet, "Pistol bullets"}, {RifleBullet, "Rifle bullets"},
        {GunPowder, "Gunpowder"}, {FlintPowder, "Flint powder"},
    };
    return names;
}

// Foods() fills these by position, so the order of the fields is part of the table: Coconut's {0,
// 0, 10, 0, 15} means fulness 10 and water 15. Moving a field would silently change the meaning of
// the rows.
struct FoodAmounts {
    int healing = 0, energy = 0, fulness = 0, oxygen = 0, water = 0;
};

// Amounts against vitals of 100: cooked food feeds more than raw, raw meat and fish hurt a little.
const std::map<ItemType, FoodAmounts>& Foods() {
    using enum ItemType;
    // Having a row here is also what makes a kind a food. GroupOf looks in this table first, so a
    // new row moves the kind into the foods list and gives it the using type Eat, whatever its
    // number.
    static const std::map<ItemType, FoodAmounts> foods{
        {Coconut, {0, 0, 10, 0, 15}},   {Banana, {0, 5, 15, 0, 0}},      {Potatoes, {0, 0, 15, 0, 0}},
        {Berries, {0, 0, 5, 0, 5}},     {HealthPack, {50, 0, 0, 0, 0}},  {Fish, {-5, 0, 10, 0, 0}},
        {Meat, {-10, 0, 10, 0, 0}},     {FriedMeat, {5, 5, 35, 0, 0}},   {Chocolate, {0, 20, 10, 0, 0}},
        {Soda, {0, 15, 0, 0, 20}},      {Water, {0, 0, 0, 0, 40}},       {Drugs, {25, -10, 0, 0, 0}},
        {HealPotion, {35, 10, 0, 0, 0}}, {Carrot, {0, 0, 8, 0, 4}},      {FirstAidAdd, {75, 0, 0, 0, 0}},
    };
    return foods;
}

// Maps a weapon to the kind it uses up, which Record writes as "bullettype". A kind without a row
// gets no such field.
const std::map<ItemType, ItemType>& Ammunition() {
    using enum ItemType;
    static const std::map<ItemType, ItemType> ammo{
        {Pistol, PostolBullet}, {Pistol_01, PostolBullet}, {Rifle, RifleBullet},
        {Ak, RifleBullet},      {Mp5, RifleBullet},        {Bow, Arrow},
        {Grenade, Grenade},  // thrown from the backpack's count: each one is one throw
    };
    return ammo;
}

// The number ranges in GroupOf, IsBuildingPiece and ColourOf rest on the enum's values, so
// renumbering ItemType would move kinds to other groups without a compile error.
int Number(ItemType t) { return static_cast<int>(t); }

// The values index classNames in Record, so the two must stay in the same order.
enum class Group { Weapons, Foods, Others };

Group GroupOf(ItemType t) {
    // The food table is asked before the ranges, so a food with a number inside them stays a food.
    // Ammunition inside them counts as Weapons, which is why code that means a weapon in the hand
    // also tests IsAmmunition.
    const int n = Number(t);
    if (Foods().contains(t)) return Group::Foods;
    if (n <= 12 || (n >= 559 && n <= 571)) return Group::Weapons;
    return Group::Others;
}

// Both ends are included.
bool IsBuildingPiece(ItemType t) { return Number(t) >= 528 && Number(t) <= 558; }
// Narrower than the values of Ammunition(): the grenade is its own ammunition there but is left
// out here, so that it can still be equipped.
bool IsAmmunition(ItemType t) {
    return t == ItemType::Arrow || t == ItemType::PostolBullet || t == ItemType::RifleBullet;
}

// The first test that holds decides, so the order matters. NotSet must be settled first because
// HasTemplate relies on it to give places no template.
ItemUsingType UsingTypeOf(ItemType t) {
    using enum ItemType;
    if (t == Portal || t == Cave || t == TownSign) return ItemUsingType::NotSet;  // places, not things
    if (GroupOf(t) == Group::Foods) return ItemUsingType::Eat;
    // The campfire is placed like a building piece although its number need not lie in the
    // building range. ModelOf uses the same answer to leave the look of such kinds out.
    if (IsBuildingPiece(t) || t == Campfire) return ItemUsingType::Use;
    if (GroupOf(t) == Group::Weapons && !IsAmmunition(t)) return ItemUsingType::Equip;
    if (t == Flashlight) return ItemUsingType::Equip;  // held as a light, from the weapon rack
    return ItemUsingType::None;
}

// Everything the player can hold can lie in the world or be placed.
bool HasTemplate(ItemType t) { return t != ItemType::Fists && UsingTypeOf(t) != ItemUsingType::NotSet; }

// This text serves both as the kind's identifier in the JSON and as the file name of its
// templates, mesh and icon entry. A changed name therefore also changes the paths looked up below.
std::string Name(ItemType t) { return records::ItemTypeName(t); }
std::string PiecePath(ItemType t) { return "templates/building/" + Name(t); }
std::string PlaceholderPath(ItemType t) { return "templates/items/" + Name(t); }
// Asks the disk, so the result depends on what the assets folder holds when the tool runs. If a
// building template is not there yet, Record names the placeholder path instead and main may write
// a placeholder.
bool HasPiece(const fs::path& assets, ItemType t) { return fs::exists(assets / (PiecePath(t) + ".json")); }
// Kinds with a model of their own (tools/models writes its mesh) keep their template.
bool HasModel(const fs::path& assets, ItemType t) {
    // A mesh here only stops main from writing a placeholder over the template. Record still names
    // the path under templates/items.
    return fs::exists(assets / ("meshes/items/" + Name(t) + ".json"));
}
// Icons are drawn from the models into one atlas by make_icons.
std::string IconPath(ItemType t) { return "icons/atlas.png#" + Name(t); }

// Builds one catalogue entry. Json is an ordered type, so the fields appear in the file in the
// order they are set here. For Meat the food part adds "healingAmount": -10 and "fulnessAmount":
// 10 and nothing for the three amounts that are zero.
Json Record(ItemType t, const fs::path& assets) {
    static const char* classNames[] = {"Weapon", "Food", "Others"};
    Json r;
    r["itemClass"] = classNames[static_cast<int>(GroupOf(t))];
    r["type"] = Name(t);
    r["itemName"] = DisplayNames().at(t);
    r["usingType"] = records::ItemUsingTypeName(UsingTypeOf(t));
    if (auto a = Ammunition().find(t); a != Ammunition().end()) r["bullettype"] = Name(a->second);
    if (auto f = Foods().find(t); f != Foods().end()) {
        const FoodAmounts& m = f->second;
        const std::pair<const char*, int> amounts[] = {{"healingAmount", m.healing}, {"energyAmount", m.energy},
                                                       {"fulnessAmount", m.fulness}, {"oxygenAmount", m.oxygen},
                                                       {"waterAmount", m.water}};
        for (const auto& [field, value] : amounts) {
            // Only zero is left out; negative amounts are kept, since they are how raw food and
            // painkillers take something away.
            if (value != 0) r[field] = value;
        }
    }
    // The key is written in both cases. An explicit null marks the kinds without a template: Fists
    // and the places for which UsingTypeOf gives NotSet.
    if (!HasTemplate(t)) r["template"] = nullptr;
    else r["template"] = HasPiece(assets, t) ? PiecePath(t) : PlaceholderPath(t);
    r["inventoryItemSprite"] = IconPath(t);
    return r;
}

// ---------------------------------------------------------------- recipes

struct RecipeRow {
    // Written to the scene by name through RecipeListName, not as a number.
    records::RecipeList list;
    // A row has no amount for the result, only for the ingredients.
    ItemType result;
    std::vector<std::pair<ItemType, int>> ingredients;  // at most three: the details panel's rows
};

// Main is what the player can make anywhere; the others need a crafting area of
// their category. Meat is cooked at a fire (the cook button), not crafted.
const std::vector<RecipeRow>& Recipes() {
    using enum ItemType;
    using enum records::RecipeList;
    // Inside this function Foods is the recipe list's enumerator: the using enum hides the Foods()
    // table of the same name. The rows are written to the scene in this order.
    static const std::vector<RecipeRow> rows{
        {Main, Stick, {{Wood, 1}}},
        {Main, Rope, {{Fiber, 3}}},
        {Main, Cloth, {{Fiber, 4}}},
        {Main, Leather, {{AnimalSkin, 1}}},
        {Main, Club, {{Wood, 3}}},
        {Weapons, Axe, {{Stick, 2}, {Stone, 2}, {Rope, 1}}},
        {Weapons, PickAxe, {{Stick, 2}, {Stone, 3}, {Rope, 1}}},
        {Weapons, Knife, {{Stone, 1}, {Stick, 1}, {Rope, 1}}},
        {Weapons, Spear, {{Stick, 2}, {Flint, 1}, {Rope, 1}}},
        {Weapons, Bow, {{Stick, 3}, {Rope, 2}}},
        {Weapons, Arrow, {{Stick, 1}, {Flint, 1}, {Fiber, 1}}},
        {Weapons, FishingPole, {{Stick, 2}, {Rope, 2}, {Iron, 1}}},
        {Weapons, Sword, {{Iron, 4}, {Wood, 1}, {Leather, 1}}},
        {Weapons, Hammer_s, {{Iron, 2}, {Stick, 1}}},
        {Weapons, Pistol, {{Iron, 5}, {Wood, 2}}},
        {Weapons, Rifle, {{Iron, 8}, {Wood, 4}, {Rope, 1}}},
        {Weapons, Grenade, {{Iron, 1}, {GunPowder, 1}, {Rope, 1}}},
        {Foods, HealPotion, {{Flower, 2}, {Water, 1}, {Bottle, 1}}},
        {Foods, HealthPack, {{Cloth, 2}, {Flower, 1}}},
        {Foods, FirstAidAdd, {{HealthPack, 1}, {HealPotion, 1}}},
        {Chemistry, Charcoal, {{Wood, 2}}},
        {Chemistry, FlintPowder, {{Flint, 2}}},
        {Chemistry, GunPowder, {{Charcoal, 1}, {FlintPowder, 1}}},
        {Chemistry, PostolBullet, {{Iron, 1}, {GunPowder, 1}}},
        {Chemistry, RifleBullet, {{Iron, 2}, {GunPowder, 2}}},
        {Chemistry, Matches, {{Stick, 1}, {FlintPowder, 1}}},
        {Buildings, Campfire, {{Wood, 3}, {Stone, 2}}},
        {Buildings, BTorch, {{Stick, 1}, {Cloth, 1}, {Charcoal, 1}}},
        {Buildings, BFloor, {{Wood, 4}}},
        {Buildings, BFloor1, {{Stone, 4}}},
        {Buildings, BWall, {{Wood, 4}}},
        {Buildings, BWallWW, {{Wood, 3}}},
        {Buildings, BWallWD, {{Wood, 3}}},
        {Buildings, BWallS, {{Stone, 6}}},
        {Buildings, BStair, {{Wood, 5}}},
        {Buildings, BRoof, {{Wood, 3}, {Fiber, 2}}},
        {Buildings, BTable, {{Wood, 4}, {Stick, 2}}},
        {Buildings, BBox, {{Wood, 6}, {Rope, 1}}},
        {Buildings, BBed, {{Wood, 4}, {Cloth, 3}, {AnimalSkin, 1}}},
        {Buildings, BTableW, {{Wood, 5}, {Stone, 2}, {Rope, 1}}},
        {Buildings, BTableA, {{Wood, 3}, {Stone, 3}}},
        {Buildings, BTableB, {{Wood, 6}, {Stick, 4}, {Rope, 2}}},
    };
    return rows;
}

Json RecipeRecord(const RecipeRow& row) {
    Json ingredients = Json::array();
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string, so this appends one object with "type" and "count" to the array, not two
    // separate lists.
    for (const auto& [type, count] : row.ingredients) ingredients.push_back({{"type", Name(type)}, {"count", count}});
    return {{"recList", records::RecipeListName(row.list)}, {"result", Name(row.result)}, {"ingredients", ingredients}};
}

// ---------------------------------------------------------------- placeholder models

// What a kind looks like lying on the ground: one of the engine's built-in
// meshes, scaled, tilted and coloured, resting on the template's origin.
struct Look {
    // The name matters beyond the output: ModelOf compares it with "cylinder" and "capsule" to
    // work out the height.
    const char* mesh;
    // Factors for x, y and z. For a cylinder or capsule y is half the height, because those meshes
    // are two units tall.
    std::array<float, 3> scale;
    // Red, green and blue from 0 to 1, unlike the 0 to 255 of ColourOf.
    std::array<float, 3> colour;
    float tilt = 0.0f;  // degrees about z: lying on its side
};

const std::map<ItemType, Look>& Looks() {
    using enum ItemType;
    // A kind needs no row: ModelOf falls back to a weapon bar or a coloured box. A row takes
    // precedence over both.
    static const std::map<ItemType, Look> looks{
        {Coconut, {"sphere", {0.28f, 0.28f, 0.28f}, {0.42f, 0.28f, 0.15f}}},
        {Banana, {"capsule", {0.09f, 0.14f, 0.09f}, {0.95f, 0.83f, 0.2f}, 80.0f}},
        {Potatoes, {"sphere", {0.16f, 0.11f, 0.13f}, {0.72f, 0.56f, 0.32f}}},
        {Berries, {"sphere", {0.14f, 0.12f, 0.14f}, {0.58f, 0.1f, 0.26f}}},
        {HealthPack, {"cube", {0.35f, 0.18f, 0.25f}, {0.85f, 0.16f, 0.14f}}},
        {Fish, {"capsule", {0.12f, 0.2f, 0.06f}, {0.6f, 0.68f, 0.74f}, 90.0f}},
        {Meat, {"cube", {0.25f, 0.1f, 0.18f}, {0.7f, 0.18f, 0.2f}}},
        {FriedMeat, {"cube", {0.25f, 0.1f, 0.18f}, {0.5f, 0.3f, 0.14f}}},
        {Chocolate, {"cube", {0.2f, 0.04f, 0.1f}, {0.3f, 0.17f, 0.08f}}},
        {Soda, {"cylinder", {0.07f, 0.06f, 0.07f}, {0.82f, 0.12f, 0.12f}}},
        {Water, {"cylinder", {0.09f, 0.14f, 0.09f}, {0.3f, 0.6f, 0.92f}}},
        {Drugs, {"cylinder", {0.06f, 0.05f, 0.06f}, {0.92f, 0.92f, 0.9f}}},
        {HealPotion, {"sphere", {0.12f, 0.14f, 0.12f}, {0.9f, 0.4f, 0.6f}}},
        {Carrot, {"cylinder", {0.05f, 0.1f, 0.05f}, {0.95f, 0.5f, 0.12f}, 90.0f}},
        {FirstAidAdd, {"cube", {0.35f, 0.2f, 0.25f}, {0.94f, 0.94f, 0.92f}}},
        {Wood, {"cylinder", {0.14f, 0.4f, 0.14f}, {0.45f, 0.3f, 0.15f}, 90.0f}},
        {Stick, {"cylinder", {0.05f, 0.35f, 0.05f}, {0.5f, 0.36f, 0.2f}, 90.0f}},
        {Stone, {"sphere", {0.28f, 0.2f, 0.24f}, {0.55f, 0.55f, 0.55f}}},
        {Flint, {"sphere", {0.15f, 0.1f, 0.12f}, {0.25f, 0.25f, 0.28f}}},
        {Iron, {"cube", {0.25f, 0.1f, 0.12f}, {0.38f, 0.38f, 0.42f}}},
        {Fiber, {"cube", {0.22f, 0.04f, 0.22f}, {0.42f, 0.6f, 0.25f}}},
        {Bottle, {"cylinder", {0.09f, 0.14f, 0.09f}, {0.55f, 0.78f, 0.6f}}},
        {Flower, {"sphere", {0.12f, 0.12f, 0.12f}, {0.95f, 0.75f, 0.2f}}},
    };
    return looks;
}

// Written with three decimals, as an author would.
double Tidy(float x) { return std::round(static_cast<double>(x) * 1000.0) / 1000.0; }

// The model child of a kind's template: its look, or a small box of the icon's colour.
Json ModelOf(ItemType t, std::array<std::uint8_t, 3> iconColour) {
    // The name alone is a complete answer for kinds that are placed with Use.
    Json model = {{"name", "model"}};
    // Building pieces take their look from the building placer, which has its own.
    if (UsingTypeOf(t) == ItemUsingType::Use) return model;
    // The look is chosen by overwriting: first a 0.25 box in the icon colour, then a long grey bar
    // for a weapon that is not ammunition, and last the row from Looks() if there is one. Changing
    // the order would let the general looks hide the particular ones.
    const auto found = Looks().find(t);
    const bool weapon = GroupOf(t) == Group::Weapons && !IsAmmunition(t);
    Look look{"cube", {0.25f, 0.25f, 0.25f},
              {iconColour[0] / 255.0f, iconColour[1] / 255.0f, iconColour[2] / 255.0f}};
    if (weapon) look = {"cube", {0.08f, 0.08f, 0.6f}, {0.5f, 0.5f, 0.52f}};
    if (found != Looks().end()) look = found->second;
    // Built-in meshes are a unit across; the cylinder and capsule are two units tall.
    const bool tall = std::string(look.mesh) == "cylinder" || std::string(look.mesh) == "capsule";
    // The height is the upright extent after tilting. An upright cylinder or capsule is twice its
    // y scale: Soda gives 0.06 * 2 = 0.12. A tilted shape counts as lying flat, so its x scale is
    // used: Wood gives 0.14, and the banana at 80 degrees gives 0.09. Other shapes use the y
    // scale: Coconut gives 0.28.
    const float height = tall && look.tilt == 0.0f ? look.scale[1] * 2.0f : look.tilt != 0.0f ? look.scale[0] : look.scale[1];
    // Lifts the centre by half the height so that the underside meets the origin: 0.06 for Soda,
    // 0.07 for Wood, 0.14 for Coconut.
    model["position"] = {0, Tidy(height * 0.5f), 0};
    if (look.tilt != 0.0f) model["rotation"] = {0, 0, Tidy(look.tilt)};
    // Without Tidy a float such as 0.28f, widened to double, would be written with a long tail of
    // digits. Rounding in double gives a plain 0.28.
    model["scale"] = {Tidy(look.scale[0]), Tidy(look.scale[1]), Tidy(look.scale[2])};
    // Json::array states that this is a list holding one object; bare braces around a single
    // element could be read as the element itself.
    model["components"] = Json::array({{{"class", "MeshRenderer"},
                                        {"mesh", look.mesh},
                                        {"material", {{"shader", "lit"},
                                                      {"_Color", {Tidy(look.colour[0]), Tidy(look.colour[1]), Tidy(look.colour[2]), 1}},
                                                      {"_Glossiness", 0.2}}}}});
    return model;
}

// A placeholder model's colour by the kind's group.
using Rgb = std::array<std::uint8_t, 3>;

// Gives bytes that ModelOf divides by 255: the ammunition colour {196, 160, 40} ends up as 0.769,
// 0.627, 0.157 in the template.
Rgb ColourOf(ItemType t) {
    const int n = Number(t);
    // Must come before the group test, which would give ammunition inside the weapon ranges the
    // weapons' colour.
    if (IsAmmunition(t)) return {196, 160, 40};
    if (GroupOf(t) == Group::Weapons) return {160, 52, 48};
    if (GroupOf(t) == Group::Foods) return {60, 140, 64};
    if (IsBuildingPiece(t)) return {72, 96, 132};
    // The last range is open, so kinds added with numbers from 574 up get this colour too unless
    // an earlier test claims them.
    if ((n >= 300 && n <= 307) || (n >= 512 && n <= 523) || n >= 574) return {128, 92, 56};
    return {112, 72, 140};
}

// ---------------------------------------------------------------- readable JSON

// One line with a blank after each comma and colon.
std::string OneLine(const Json& j) {
    // Plain values end the recursion, and dump() does their quoting and escaping.
    if (!j.is_object() && !j.is_array()) return j.dump();
    std::string out = j.is_object() ? "{" : "[";
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it != j.begin()) out += ", ";
        // The key is wrapped in a Json so that it is quoted and escaped like any string. The
        // iterator's key() throws on an array, hence the test for an object.
        if (j.is_object()) out += Json(it.key()).dump() + ": ";
        out += OneLine(*it);
    }
    // An empty container skips the loop and comes out as {} or [].
    return out + (j.is_object() ? "}" : "]");
}

// A container of plain values (a catalogue record, a rectangle) or one that is
// short goes on one line; anything else is indented, one member a line.
void WriteJson(std::ostream& out, const Json& j, int indent) {
    // The limit counts the indent and the container's own text, but not the key before it or the
    // comma after it, so a line can run somewhat past it. Plain containers ignore the limit
    // altogether.
    constexpr size_t kLineWidth = 110;
    const bool container = j.is_object() || j.is_array();
    // Plain: no member is an object or an array holding containers.
    auto nested = [](const Json& v) {
        // An array of numbers does not count as nested, so a record holding "position": [0, 0.14,
        // 0] stays plain. A recipe does not, because its ingredients are objects; it gets one line
        // only if it fits.
        return v.is_object() ||
               (v.is_array() && std::any_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); }));
    };
    // Single values and empty containers count as plain, so the indented form below is reached
    // only with at least one member.
    const bool plain = !container || std::none_of(j.begin(), j.end(), nested);
    const std::string line = OneLine(j);
    if (plain || line.size() + static_cast<size_t>(indent) <= kLineWidth) {
        out << line;
        return;
    }
    // The opening bracket gets no padding, because the caller has already written the indent and
    // the key on that line. Only the members and the closing bracket are padded here.
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    out << (j.is_object() ? "{" : "[") << "\n";
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The separator goes before each member but the first, which leaves no trailing comma for
        // JSON parsers to reject.
        if (it != j.begin()) out << ",\n";
        out << pad;
        if (j.is_object()) out << Json(it.key()).dump() << ": ";
        WriteJson(out, *it, indent + 2);
    }
    // No line break follows the closing bracket: a nested call needs room for the comma, and main
    // adds the final one itself.
    out << "\n" << std::string(static_cast<size_t>(indent), ' ') << (j.is_object() ? "}" : "]");
}

// Replaces an existing file. Returns false if the file could not be opened or the stream reported
// an error, while a folder that cannot be created throws instead.
bool WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the line ends as a single "\n" on every platform, so the files do not
    // differ between systems.
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Returns a reference into the scene, so changes made through it are changes to the scene. It
// stays valid only while the objects and components arrays are not resized. The first object named
// GameController is the one used.
Json& ItemsSetupOf(Json& scene) {
    for (Json& o : scene["objects"]) {
        if (o.value("name", "") != "GameController") continue;
        for (Json& c : o["components"]) {
            if (c.value("class", "") == "ItemsSetup") return c;
        }
        // If the object had no "components", the lookup above has created it as null, and
        // push_back turns null into an array. A scene without the component thus gains one.
        o["components"].push_back({{"class", "ItemsSetup"}});
        return o["components"].back();
    }
    throw std::runtime_error("scenes/game.json has no object named GameController");
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the folder fixed at build time is used.
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(DRIFTWOOD_ASSETS_DIR);
    const fs::path scenePath = assets / "scenes/game.json";
    try {
        std::ifstream in(scenePath);
        if (!in) throw std::runtime_error("cannot read " + scenePath.string());
        // A malformed scene throws here, before any file has been written. The ordered type keeps
        // the keys in the order they were read, so saving does not shuffle the scene, although
        // WriteJson lays it out afresh.
        Json scene = Json::parse(in);

        Json weapons = Json::array(), foods = Json::array(), others = Json::array();
        for (const auto& [type, name] : records::ItemTypeNames()) {
            // Catches a kind added to the enum's names but not to DisplayNames(), with a message
            // that names it. Templates of the kinds handled earlier in the loop have been written
            // by then.
            if (!DisplayNames().contains(type)) throw std::runtime_error("no display name for " + std::string(name));
            Json record = Record(type, assets);
            switch (GroupOf(type)) {
                case Group::Weapons: weapons.push_back(record); break;
                case Group::Foods: foods.push_back(record); break;
                case Group::Others: others.push_back(record); break;
            }
            // A placeholder is written again on each run, so edits made to it by hand are lost. To
            // keep a template, the kind needs a building template or a mesh of its own.
            if (HasTemplate(type) && !HasPiece(assets, type) && !HasModel(assets, type)) {
                Json tmpl = {{"name", name}, {"children", Json::array({ModelOf(type, ColourOf(type))})}};
                std::ostringstream text;
                WriteJson(text, tmpl, 0);
                if (!WriteText(assets / (PlaceholderPath(type) + ".json"), text.str() + "\n")) {
                    throw std::runtime_error("cannot write the template of " + std::string(name));
                }
            }
        }
        // Looked up only after the loop, so a scene without a GameController still gets its
        // placeholder templates before the error. The four lists below are replaced whole, while
        // other fields of the component stay as they were.
        Json& setup = ItemsSetupOf(scene);
        setup["weapons"] = weapons;
        setup["foods"] = foods;
        setup["others"] = others;
        Json recipes = Json::array();
        for (const RecipeRow& row : Recipes()) recipes.push_back(RecipeRecord(row));
        setup["recipes"] = recipes;

        // The whole text is built in memory before the file is opened, so an exception during
        // formatting leaves the old scene on disk.
        std::ostringstream text;
        WriteJson(text, scene, 0);
        if (!WriteText(scenePath, text.str() + "\n")) throw std::runtime_error("cannot write " + scenePath.string());
        std::cout << "make_catalogue: " << weapons.size() << " weapons, " << foods.size() << " foods, "
                  << others.size() << " others and " << recipes.size() << " recipes written to "
                  << scenePath.string() << "\n";
    } catch (const std::exception& e) {
        // File system errors, JSON errors and the errors thrown above all derive from
        // std::exception and end here with exit code 1. Files written before the failure are not
        // undone.
        std::cerr << "make_catalogue: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
