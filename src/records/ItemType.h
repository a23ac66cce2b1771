#pragma once
// Item kinds, item classes and using types. An item kind's number is part of
// the saved count keys ("item" + number) and its name is written in the recipe
// data and the building keys, so neither may ever change.

#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// One line per kind: X(name, number), in ascending number.
#define DRIFTWOOD_ITEM_TYPES(X)                                                                       \
    X(Fists, 0) X(PickAxe, 1) X(Knife, 2) X(Club, 3) X(Axe, 4) X(Sword, 5) X(Spear, 6) X(Pistol, 7)    \
    X(Bow, 8) X(Arrow, 9) X(Rifle, 10) X(FishingPole, 11) X(Grenade, 12)                               \
    X(Coconut, 100) X(Banana, 101) X(Potatoes, 102) X(Berries, 103) X(HealthPack, 104) X(Fish, 105)    \
    X(Meat, 106) X(FriedMeat, 107) X(Chocolate, 108) X(Soda, 109) X(Water, 110) X(Drugs, 111)          \
    X(HealPotion, 112)                                                                                 \
    X(Wood, 300) X(Stone, 301) X(Iron, 302) X(Flower, 303) X(Bottle, 304) X(Stick, 305)                \
    X(Campfire, 306) X(Matches, 307)                                                                   \
    X(Map, 500) X(Daybook, 501) X(Flashlight, 502) X(Sunglasses, 503) X(Sandwatches, 504)              \
    X(TownSign, 505) X(Newspaper, 506) X(Radio, 507) X(AntiRadSuit, 508) X(AirTank, 509)               \
    X(Portal, 510) X(Cave, 511) X(AnimalSkin, 512) X(Charcoal, 513) X(Flint, 514) X(Fiber, 515)        \
    X(Cloth, 516) X(Leather, 517) X(Rope, 518) X(CornSeed, 519) X(SunflowerSeed, 520)                  \
    X(CarrotSeed, 521) X(Carrot, 522) X(Oil, 523) X(ClothShirt, 524) X(ClothPlants, 525)               \
    X(ClothBoots, 526) X(FirstAidAdd, 527) X(BFloor, 528) X(BWall, 529) X(BWallWW, 530)                \
    X(BWallWD, 531) X(BTable, 532) X(BTableM, 533) X(BTableS, 534) X(BStair, 535) X(BBox, 536)         \
    X(BBed, 537) X(BRoof, 538) X(BTorch, 539) X(BTableW, 540) X(BTableA, 541) X(BTableB, 542)          \
    X(BMetalTrap, 543) X(BWallS, 544) X(BWallSWW, 545) X(BWallSWD, 546) X(BWallSWD2, 547)              \
    X(BRoofS, 548) X(BWallSWR, 549) X(well, 550) X(railing1, 551) X(railing2, 552) X(railing3, 553)    \
    X(railing4, 554) X(railing5, 555) X(BFloor1, 556) X(BFloor2, 557) X(HTorch, 558) X(SWD, 559)      \
    X(Knife_1, 560) X(Hammer_s, 561) X(Hammer_b, 562) X(Bat, 563) X(Plunger, 564) X(CrowBar, 565)      \
    X(Shovel, 566) X(HockeStick, 567) X(Pipe, 568) X(Ak, 569) X(Pistol_01, 570) X(Mp5, 571)            \
    X(PostolBullet, 572) X(RifleBullet, 573) X(GunPowder, 574) X(FlintPowder, 575)

namespace records {

#define DRIFTWOOD_ITEM_ENUM(name, number) name = number,
enum class ItemType : std::int32_t { DRIFTWOOD_ITEM_TYPES(DRIFTWOOD_ITEM_ENUM) };
#undef DRIFTWOOD_ITEM_ENUM

enum class ItemClass : std::int32_t { Weapon = 0, Food = 1, Others = 100 };

enum class ItemUsingType : std::int32_t {
    NotSet = -1,
    None = 0,
    Eat = 1,
    Use = 2,
    Equip = 3,
    PlayPhrase = 4,
    Loot = 5,
    Poot = 6,
};

using ItemTypeEntry = std::pair<ItemType, std::string_view>;

// Every kind with its name, in ascending number.
std::span<const ItemTypeEntry> ItemTypeNames();
// The kind's name; a number that is no kind reads as the number itself.
std::string ItemTypeName(ItemType type);
// The kind whose name equals `name` exactly (case-sensitive, no trimming).
std::optional<ItemType> ItemTypeFromName(std::string_view name);

// A seed of the garden's plots.
bool IsSeed(ItemType type);

std::span<const std::pair<ItemClass, std::string_view>> ItemClassNames();
std::span<const std::pair<ItemUsingType, std::string_view>> ItemUsingTypeNames();
std::string ItemUsingTypeName(ItemUsingType type);

}  // namespace records

// Scene files may author these enumerations by name ("Wood", "Eat", "Food").
template <>
struct engine::EnumNames<records::ItemType> {
    static constexpr bool defined = true;
    static std::span<const records::ItemTypeEntry> Get() { return records::ItemTypeNames(); }
};
template <>
struct engine::EnumNames<records::ItemClass> {
    static constexpr bool defined = true;
    static auto Get() { return records::ItemClassNames(); }
};
template <>
struct engine::EnumNames<records::ItemUsingType> {
    static constexpr bool defined = true;
    static auto Get() { return records::ItemUsingTypeNames(); }
};
