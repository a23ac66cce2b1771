#pragma once
// Authoring-time island generator: derives a seed from a text, builds the height
// map on a worker thread (Heightmapbuilder) and, in editor mode, waits for it and
// writes it into the terrain. The running game never calls it.

#include "engine/terrain/TerrainData.h"
#include "world/terrain/Heightmapbuilder.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace world {

class TerrainGeneration {
public:
    std::string TerrainSeed;
    bool SurroundedByMountains = false;  // false sinks the edges into the sea, true raises them
    float SetMountainFreq = 1.0f;
    float HeightMultiplier = 1.0f;
    float Roughness = 1.0f;
    float BumpMultiplier = 1.0f;
    float BumbRoughness = 1.0f;
    // When set, makeHeightmap waits for the result and writes it into the terrain.
    bool editor = false;
    engine::TerrainData* terrain = nullptr;
    engine::SceneObject* waterplane = nullptr;  // its height is the water level
    // Threads for the height-map rows; 0 uses every core.
    int threadCount = 0;
    // Called on the waiting thread with the fraction done while editor mode waits.
    std::function<void(float)> onProgress;
    // Attempts RandomPositionOnLand makes before it gives up.
    int maxLandTries = 10000;

    // The instance whose water plane defines Waterlevel.
    static inline TerrainGeneration* current = nullptr;

    // Adds the seed text to the seed, configures and starts a height-map job from
    // the terrain and the settings; in editor mode waits for it and applies it.
    void makeHeightmap();
    // Writes the last job's height map into the terrain at (0, 0).
    void ApplyHeightmap();

    // A random point (x, 0, z) in terrain units whose terrain height lies above the
    // water level and below half the terrain's height; none (and a logged error)
    // when maxLandTries random points all miss.
    std::optional<glm::vec3> RandomPositionOnLand() const;

    // World height of current's water plane (0, with an error, when there is none).
    static float Waterlevel();
    int Seed() const { return seed_; }
    // The job of the last makeHeightmap (none before the first).
    Heightmapbuilder* Builder() const { return builder_.get(); }

    // The seed a text adds: the sum of (position + 1) * UTF-16 code unit.
    static int SeedOfText(const std::string& utf8);

private:
    int seed_ = 0;
    std::unique_ptr<Heightmapbuilder> builder_;
};

}  // namespace world
