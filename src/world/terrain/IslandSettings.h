#pragma once
// Everything the terrain tool needs to author an island, read from JSON over
// built-in defaults, and the run that turns the settings into terrain data.

#include "engine/core/FieldCodec.h"
#include "engine/terrain/TerrainData.h"
#include "world/terrain/TTexture.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace world {

struct IslandSettings {
    std::string seedText;
    int heightmapResolution = 513;
    glm::vec3 size{1000.0f, 200.0f, 1000.0f};  // metres: width, height, length
    int alphamapResolution = 512;
    int detailResolution = 512;
    float waterLevel = 0.0f;  // world height of the sea
    int threadCount = 0;      // 0 uses every core
    // Height map.
    bool SurroundedByMountains = false;
    float SetMountainFreq = 1.0f;
    float HeightMultiplier = 1.0f;
    float Roughness = 1.0f;
    float BumpMultiplier = 1.0f;
    float BumbRoughness = 1.0f;
    // Ground and plants.
    std::vector<TTexture> textures;
    float maxSteepness = 0.0f;  // 0 stands for 70 degrees

    static void DescribeRecord(engine::RecordBuilder<IslandSettings>& r);

    // The built-in defaults, as the JSON text they are read from.
    static std::string_view DefaultsJson();
    static IslandSettings Defaults();
    // Reads `json` over `base`; unknown keys and wrong types throw engine::LoadError naming them.
    static IslandSettings Read(const nlohmann::json& json, IslandSettings base, const std::string& source);
};

// A phase name ("Height map", "Texturing", "Trees", "Grass") and the fraction done.
using IslandProgress = std::function<void(std::string_view phase, float fraction)>;

// Builds the height map, paints the ground and plants trees and grass. The same
// settings give the same island. Errors are logged; none comes back on failure.
std::optional<engine::TerrainData> BuildIsland(const IslandSettings& settings, const IslandProgress& progress = {});

}  // namespace world
