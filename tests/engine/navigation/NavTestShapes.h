#pragma once
// Small worlds the navigation tests walk on.

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <memory>

namespace nav_test {

// A 40 m square floor with its top at y = 0, and a wall 3 m high and 16 m long
// across the middle (x in -0.5..0.5, z in -8..8).
inline engine::NavGeometry FloorWithWall() {
    engine::NavGeometry g;
    g.AddBox({0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f});
    g.AddBox({0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 8.0f});
    return g;
}

inline bool InsideWall(const glm::vec3& p) { return p.x > -0.5f && p.x < 0.5f && p.z > -8.0f && p.z < 8.0f; }

// A corridor 6 m wide along X whose middle (x in -2..2) is water.
inline engine::NavGeometry CorridorWithWater() {
    engine::NavGeometry g;
    g.AddBox({-11.0f, -0.5f, 0.0f}, {9.0f, 0.5f, 3.0f});
    g.AddBox({0.0f, -0.5f, 0.0f}, {2.0f, 0.5f, 3.0f}, engine::nav_area::Water);
    g.AddBox({11.0f, -0.5f, 0.0f}, {9.0f, 0.5f, 3.0f});
    return g;
}

inline std::unique_ptr<engine::NavMeshData> Build(const engine::NavGeometry& g) {
    return engine::NavMeshBuilder::Build(g, engine::NavBuildSettings{});
}

}  // namespace nav_test
