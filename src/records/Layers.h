#pragma once
// The game's layer numbers, for code. Scene files name the same layers through
// the data file below, which the game reads at start-up; a test keeps the two agreeing.

namespace records::layers {

inline constexpr const char* kNamesFile = "settings/layers.json";

constexpr int Water = 4;
constexpr int Player = 8;
constexpr int Botfish = 9;
constexpr int Terrain = 10;
constexpr int Loot = 11;
constexpr int Animal = 12;
constexpr int Building = 13;

}  // namespace records::layers
