/*
 * Defines three enums with fixed numbers, a table of names for each, and the ways to reach those
 * tables. NameOf searches a table directly, while the EnumNames specialisations offer the same
 * tables to the engine, so both use one set of names. A new enumerator therefore needs a row in
 * its table as well.
 */
#pragma once
// The animal's state, temperament and kind, with the names templates write them by.

#include "engine/core/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace creatures {

// There is no 6; Panic and GetHit are never entered.
enum class BotState : std::int32_t { Idle = 0, Walk = 1, Run = 2, Panic = 3, GetHit = 4, Death = 5, Attack = 7 };

enum class BotAggressiveness : std::int32_t { Flee = 0, Weak = 1, Calm = 2, Aggressive = 3 };

// Keys the player's kill counts.
enum class BotType : std::int32_t {
    // The creatures report casts the integer keys of the kill counts back to this enum, so
    // changing a number would put old counts under another kind.
    Wolf = 0, Fox = 1, Boar = 2, Lion = 3, Fish = 4, Rabbit = 5, Mouse = 6, Snake = 7, Bird = 8, Crab = 9, Turtle = 10,
};

// The size must match the rows: too small does not compile, and too large adds a pair with value 0
// and an empty name.
inline constexpr std::array<std::pair<BotState, std::string_view>, 7> kBotStateNames{{
    {BotState::Idle, "Idle"}, {BotState::Walk, "Walk"}, {BotState::Run, "Run"}, {BotState::Panic, "Panic"},
    {BotState::GetHit, "GetHit"}, {BotState::Death, "Death"}, {BotState::Attack, "Attack"},
}};
inline constexpr std::array<std::pair<BotAggressiveness, std::string_view>, 4> kBotAggressivenessNames{{
    {BotAggressiveness::Flee, "Flee"}, {BotAggressiveness::Weak, "Weak"}, {BotAggressiveness::Calm, "Calm"},
    {BotAggressiveness::Aggressive, "Aggressive"},
}};
inline constexpr std::array<std::pair<BotType, std::string_view>, 11> kBotTypeNames{{
    {BotType::Wolf, "Wolf"}, {BotType::Fox, "Fox"}, {BotType::Boar, "Boar"}, {BotType::Lion, "Lion"},
    {BotType::Fish, "Fish"}, {BotType::Rabbit, "Rabbit"}, {BotType::Mouse, "Mouse"}, {BotType::Snake, "Snake"},
    {BotType::Bird, "Bird"}, {BotType::Crab, "Crab"}, {BotType::Turtle, "Turtle"},
}};

// Searches in order and returns the first match. A value with no row, such as a BotType made from
// 11, gives "?".
template <typename E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, n] : names) {
        if (v == value) return n;
    }
    return "?";
}

}  // namespace creatures

// Written outside creatures because a specialisation must stand in a namespace that encloses the
// original template.
template <>
struct engine::EnumNames<creatures::BotState> {
    static constexpr bool defined = true;
    static const auto& Get() { return creatures::kBotStateNames; }
};
template <>
struct engine::EnumNames<creatures::BotAggressiveness> {
    static constexpr bool defined = true;
    static const auto& Get() { return creatures::kBotAggressivenessNames; }
};
template <>
struct engine::EnumNames<creatures::BotType> {
    static constexpr bool defined = true;
    static const auto& Get() { return creatures::kBotTypeNames; }
};
