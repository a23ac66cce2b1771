#pragma once
// How a weapon attacks, which pose the arms take for it, and the damage roll
// every hit of the combat code draws.

#include "engine/core/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace combat {

// There is no member 0: a weapon always attacks one of these ways.
enum class WeaponType : std::int32_t { Gun = 1, Grenade = 2, Melee = 3, Bow = 4, FishingRod = 5 };

// Handed to the arms' state machine as "Pose"; the second half of a two-step
// action (loosing an arrow, reeling in) hands the value plus one.
enum class AnimationType : std::int32_t {
    Fist = 0,
    Knife = 1,
    Axe = 2,
    BowStart = 3,
    BowEnd = 4,
    FishingStart = 5,
    FishingEnd = 6,
};

inline constexpr std::array<std::pair<WeaponType, std::string_view>, 5> kWeaponTypeNames{{
    {WeaponType::Gun, "Gun"},
    {WeaponType::Grenade, "Grenade"},
    {WeaponType::Melee, "Melee"},
    {WeaponType::Bow, "Bow"},
    {WeaponType::FishingRod, "FishingRod"},
}};
inline constexpr std::array<std::pair<AnimationType, std::string_view>, 7> kAnimationTypeNames{{
    {AnimationType::Fist, "Fist"},
    {AnimationType::Knife, "Knife"},
    {AnimationType::Axe, "Axe"},
    {AnimationType::BowStart, "BowStart"},
    {AnimationType::BowEnd, "BowEnd"},
    {AnimationType::FishingStart, "FishingStart"},
    {AnimationType::FishingEnd, "FishingEnd"},
}};

std::string_view AnimationTypeName(AnimationType type);

// A whole number from d/2 up to but excluding d; 0 when that range is empty (d of 0 or 1).
int DamageRoll(int d);

}  // namespace combat

template <>
struct engine::EnumNames<combat::WeaponType> {
    static constexpr bool defined = true;
    static const auto& Get() { return combat::kWeaponTypeNames; }
};
template <>
struct engine::EnumNames<combat::AnimationType> {
    static constexpr bool defined = true;
    static const auto& Get() { return combat::kAnimationTypeNames; }
};
