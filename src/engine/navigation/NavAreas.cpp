/*
 * Maps area numbers to names and back through one table.
 */
#include "engine/navigation/NavAreas.h"

#include <array>

namespace engine {
namespace {
// A name's position is its area number, so keep the order of the nav_area constants.
constexpr std::array<std::string_view, 5> kNames = {"Walkable", "Not Walkable", "Jump", "Water", "Road"};
}

int NavAreaFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view NavAreaName(int area) {
    if (area < 0 || area >= static_cast<int>(kNames.size())) return {};
    return kNames[area];
}

}  // namespace engine
