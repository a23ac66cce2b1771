/*
 * Defines the play state and game mode enums and pairs each value with its text through EnumNames,
 * so that field code can work with names. The numbers are fixed explicitly, independent of the
 * order of the lines.
 */
#pragma once
// The state of play and the two ways of playing.

#include "engine/core/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace records {

// Only Play and Pause are ever set (by the game's pause owner).
enum class GameState : std::int32_t { Play = 0, Pause = 1, Win = 2, Lose = 3, Tutorial = 4 };

// Starts at 1, so a zero value is neither mode.
enum class GameMode : std::int32_t { Missions = 1, Survival = 2 };

}  // namespace records

template <>
struct engine::EnumNames<records::GameState> {
    static constexpr bool defined = true;
    static constexpr auto Get() {
        using records::GameState;
        // The size is written by hand: a new state needs a row here and a larger count, since a
        // count above the rows would add an empty name paired with Play.
        return std::array<std::pair<GameState, std::string_view>, 5>{{{GameState::Play, "Play"},
                                                                       {GameState::Pause, "Pause"},
                                                                       {GameState::Win, "Win"},
                                                                       {GameState::Lose, "Lose"},
                                                                       {GameState::Tutorial, "Tutorial"}}};
    }
};
template <>
struct engine::EnumNames<records::GameMode> {
    static constexpr bool defined = true;
    static constexpr auto Get() {
        using records::GameMode;
        return std::array<std::pair<GameMode, std::string_view>, 2>{
            {{GameMode::Missions, "Missions"}, {GameMode::Survival, "Survival"}}};
    }
};
