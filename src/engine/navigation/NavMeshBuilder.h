#pragma once
// Builds a tiled navigation mesh from triangles with Recast, one tile at a
// time, tiles spread over worker threads.

#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshData.h"

#include <memory>

namespace engine {

struct NavBuildReport {
    int tiles = 0;     // tiles that hold mesh
    int polygons = 0;
    double milliseconds = 0.0;
};

class NavMeshBuilder {
public:
    // Null, with the reason logged, when the geometry or settings cannot make a mesh.
    // `threads` 0 uses the machine's cores.
    static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                              int threads = 0, NavBuildReport* report = nullptr);
    // What a mesh built from this geometry with these settings is known by (stored with bakes).
    static std::uint64_t Fingerprint(const NavGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace engine
