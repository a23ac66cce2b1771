#pragma once
// How a navigation mesh is made from geometry: the voxel grid and the size of
// the agents it is made for. Kept apart from the runtime mesh, and stored with
// a baked mesh so a stale bake can be told apart.

#include "engine/core/FieldCodec.h"
#include "engine/core/Hash.h"

#include <cstdint>

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.3f;       // horizontal voxel size, metres
    float cellHeight = 0.2f;     // vertical voxel size, metres
    float agentRadius = 0.5f;    // walls keep this far from the mesh edge
    float agentHeight = 2.0f;    // clearance an agent needs above the ground
    float agentMaxClimb = 0.4f;  // highest step an agent walks up
    float agentMaxSlope = 45.0f; // steepest walkable slope, degrees
    int tileSize = 64;           // cells along one side of a tile
    float minRegionArea = 2.0f;  // square metres; smaller islands of mesh are dropped

    // A hash of every value, to combine with the geometry's.
    std::uint64_t Fingerprint(std::uint64_t seed) const;

    static void DescribeRecord(RecordBuilder<NavBuildSettings>& r) {
        r.Field("cellSize", &NavBuildSettings::cellSize);
        r.Field("cellHeight", &NavBuildSettings::cellHeight);
        r.Field("agentRadius", &NavBuildSettings::agentRadius);
        r.Field("agentHeight", &NavBuildSettings::agentHeight);
        r.Field("agentMaxClimb", &NavBuildSettings::agentMaxClimb);
        r.Field("agentMaxSlope", &NavBuildSettings::agentMaxSlope);
        r.Field("tileSize", &NavBuildSettings::tileSize);
        r.Field("minRegionArea", &NavBuildSettings::minRegionArea);
    }
};

}  // namespace engine
