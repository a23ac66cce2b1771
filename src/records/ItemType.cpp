/*
 * Turns item kinds, classes and using types into names and back through constant tables. The kinds
 * come from the macro list in the header, so enum and table cannot drift apart; the other two
 * tables are written by hand and must follow their enums. Lookups are linear and compare exactly.
 */
#include "records/ItemType.h"

#include <array>

namespace records {
namespace {

#define DRIFTWOOD_ITEM_ENTRY(name, number) ItemTypeEntry{ItemType::name, #name},
constexpr std::array kItemTypes{DRIFTWOOD_ITEM_TYPES(DRIFTWOOD_ITEM_ENTRY)};
#undef DRIFTWOOD_ITEM_ENTRY
// Adding a kind to the list stops the build here until this number is raised too.
static_assert(kItemTypes.size() == 110);

constexpr std::array<std::pair<ItemClass, std::string_view>, 3> kClasses{{
    {ItemClass::Weapon, "Weapon"},
    {ItemClass::Food, "Food"},
    {ItemClass::Others, "Others"},
}};

constexpr std::array<std::pair<ItemUsingType, std::string_view>, 8> kUsingTypes{{
    {ItemUsingType::NotSet, "NotSet"},
    {ItemUsingType::None, "None"},
    {ItemUsingType::Eat, "Eat"},
    {ItemUsingType::Use, "Use"},
    {ItemUsingType::Equip, "Equip"},
    {ItemUsingType::PlayPhrase, "PlayPhrase"},
    {ItemUsingType::Loot, "Loot"},
    {ItemUsingType::Poot, "Poot"},
}};

template <typename E, size_t N>
std::string NameIn(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [v, name] : table) {
        if (v == value) return std::string(name);
    }
    // A value missing from the table reads as its number: 42 is no kind and gives "42", which
    // ItemTypeFromName answers with none.
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

std::span<const ItemTypeEntry> ItemTypeNames() { return kItemTypes; }

std::string ItemTypeName(ItemType type) { return NameIn(kItemTypes, type); }

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (const auto& [type, n] : kItemTypes) {
        if (n == name) return type;
    }
    return std::nullopt;
}

bool IsSeed(ItemType type) {
    // Seeds are listed one by one, so a new seed kind must be added here as well.
    return type == ItemType::CornSeed || type == ItemType::SunflowerSeed || type == ItemType::CarrotSeed;
}

std::span<const std::pair<ItemClass, std::string_view>> ItemClassNames() { return kClasses; }

std::span<const std::pair<ItemUsingType, std::string_view>> ItemUsingTypeNames() { return kUsingTypes; }

std::string ItemUsingTypeName(ItemUsingType type) { return NameIn(kUsingTypes, type); }

}  // namespace records
