#pragma once
// A runtime navigation mesh (Detour's tiled mesh) with its queries: the
// nearest point on the mesh and paths between points, limited by area masks.

#include "engine/navigation/NavAreas.h"
#include "engine/navigation/NavBuildSettings.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtMeshTile;

namespace engine {

// Where a query met the mesh.
struct NavHit {
    glm::vec3 position{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    int area = -1;
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

// The corners of a path, start to end. A partial path ends at the reachable
// point nearest the goal.
struct NavPath {
    std::vector<glm::vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
    float Length() const;
};

class NavMeshData {
public:
    // Takes ownership of a ready Detour mesh.
    NavMeshData(dtNavMesh* mesh, const NavBuildSettings& settings, std::uint64_t fingerprint);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The nearest point of the mesh within maxDistance of `point` on an area in
    // the mask; false (and hit.hit false) when there is none.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavHit& hit, NavAreaMask areaMask) const;
    // A path from near `from` to near `to`. False when either end is off the
    // mesh (status Invalid); a partial path still returns true.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavAreaMask areaMask, NavPath& path) const;

    // The polygon (Detour ref) whose closest point lies nearest `point` within
    // `radius` on an area in the mask, and that point; 0 when there is none.
    std::uint32_t NearestPolygon(const glm::vec3& point, float radius, NavAreaMask areaMask,
                                 glm::vec3* position = nullptr, int* area = nullptr) const;

    // Cost factor of walking an area (1 by default); paths prefer cheaper areas.
    void SetAreaCost(int area, float cost);
    float AreaCost(int area) const;
    void FillFilter(dtQueryFilter& filter, NavAreaMask areaMask) const;

    dtNavMesh& Detour() const { return *mesh_; }
    const NavBuildSettings& Settings() const { return settings_; }
    // What the mesh was made from (NavMeshBuilder::Fingerprint, or what its maker says).
    std::uint64_t Fingerprint() const { return fingerprint_; }
    void SetFingerprint(std::uint64_t fingerprint) { fingerprint_ = fingerprint; }
    // Every tile that holds mesh.
    void ForEachTile(const std::function<void(const dtMeshTile&)>& visit) const;
    int TileCount() const;
    int PolygonCount() const;

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    NavBuildSettings settings_;
    std::uint64_t fingerprint_;
    std::array<float, nav_area::Count> areaCosts_;
};

}  // namespace engine
