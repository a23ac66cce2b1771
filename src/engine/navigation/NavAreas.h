#pragma once
// Navigation areas: every polygon of the navigation mesh belongs to one area,
// and agents and queries say with a mask which areas they may use.

#include <cstdint>
#include <string_view>

namespace engine {

using NavAreaMask = std::uint32_t;

namespace nav_area {
constexpr int Walkable = 0;
constexpr int NotWalkable = 1;  // geometry that blocks but carries no mesh
constexpr int Jump = 2;
constexpr int Water = 3;
constexpr int Road = 4;
// Detour keeps 16 bits of flags a polygon; each area owns one of them.
constexpr int Count = 16;
}  // namespace nav_area

constexpr NavAreaMask AllNavAreas = 0xFFFFFFFFu;
constexpr NavAreaMask NavAreaBit(int area) { return 1u << area; }

// "Walkable", "Not Walkable", "Jump", "Water", "Road"; -1 for other names.
int NavAreaFromName(std::string_view name);
// "" for unnamed areas.
std::string_view NavAreaName(int area);

}  // namespace engine
