#pragma once
// Gathers the static geometry of the running scene for a navigation build.

#include "engine/core/Layers.h"
#include "engine/navigation/NavGeometry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class TerrainData;

// Adds the triangles of one more kind of scene geometry on the given layers.
using NavGeometrySource = std::function<void(NavGeometry& out, LayerMask layers)>;

// Sources register once; a name registered again replaces the old source.
void AddNavGeometrySource(const std::string& name, NavGeometrySource source);
void RemoveNavGeometrySource(const std::string& name);

// The static colliders of the scene on these layers (the terrain among them;
// colliders on `waterLayers` give water), then what the sources add.
NavGeometry FromScene(LayerMask layers = AllLayers, LayerMask waterLayers = 0);

// A fingerprint of what a navigation build of the scene would be made from (the
// static colliders on these layers with the sea below `waterLevel`, and what the
// sources add), without listing the terrain's triangles: a height field counts by
// the fingerprint it keeps of its heights. `empty` says there is no geometry at all.
// With sources only, it equals the fingerprint of their geometry.
std::uint64_t SceneFingerprint(LayerMask layers, LayerMask waterLayers, float waterLevel, std::uint64_t seed, bool& empty);

// A terrain's height map as a navigation height field (heights in metres).
NavHeightField HeightFieldFromTerrain(const TerrainData& terrain,
                                      float waterLevel = -std::numeric_limits<float>::infinity());

}  // namespace engine
