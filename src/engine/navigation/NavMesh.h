#pragma once
// Queries on the navigation mesh of the running scene (the active NavWorld's).
// Without one every query fails.

#include "engine/navigation/NavAreas.h"
#include "engine/navigation/NavMeshData.h"

#include <string_view>

namespace engine {

class NavMesh {
public:
    static constexpr NavAreaMask AllAreas = AllNavAreas;

    // The nearest point of the mesh within maxDistance of `point` on an area in the mask.
    static bool SamplePosition(const glm::vec3& point, float maxDistance, NavHit& hit, NavAreaMask areaMask);
    // A path between two points on (or just off) the mesh; false when there is none.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavAreaMask areaMask, NavPath& path);
    // -1 for an unknown name.
    static int GetAreaFromName(std::string_view name) { return NavAreaFromName(name); }
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
    // The active mesh, or null.
    static const NavMeshData* Active();
};

}  // namespace engine
