#pragma once
// Builds an island height map from six seeded noise sources on a worker thread,
// splitting its rows over several threads inside the job. Heights are fractions
// of the terrain's height: about 0.05 on the plain, lower near sunk edges (below 0
// is left as is), scaled down only when the largest reaches 1.

#include "engine/terrain/FloatGrid.h"
#include "world/terrain/Noise.h"
#include "world/terrain/ThreadedJob.h"

#include <glm/glm.hpp>

#include <atomic>

namespace world {

class Heightmapbuilder : public ThreadedJob {
public:
    ~Heightmapbuilder() override;

    engine::FloatGrid Heightmap;  // output, [row, column]; sized by the caller
    int TerrainSeed = 0;
    glm::vec3 TerrainSize{1.0f, 1.0f, 1.0f};  // world units: x width, y height, z length
    glm::vec2 HeightmapScale{0.5f, 0.5f};     // world units per sample along x and z
    float EdgeDir = 1.0f;                     // +1 sinks the edges, -1 raises them
    float Freq_mountain = 1.0f;
    float HeightMultiplier = 2.0f;
    float Roughness = 1.0f;
    float BumpMultiplier = 0.0f;
    float BumpRoughness = 1.0f;
    // Kept for the authoring tool; the computation does not read them.
    int HeightmapResolution = 128;
    bool IsMoisturemap = false;
    // Threads that share the rows inside the job; 0 uses every core. The heights do not depend on it.
    int threadCount = 0;

    // Fraction of the rows written so far (readable from any thread).
    float Progress() const;

    // Sample spacing along one axis: coarse spacings above 10 are pulled in (20 -> 18).
    static float EffectiveSpacing(float scale);
    // One sample's height from its noise terms, before the edges are treated.
    float CombineSample(float bump, float islands, float mountain, float ridge, float small, float small2) const;
    // Pulls heights near the terrain's border down (or up with EdgeDir -1); p is the sample point.
    float ClipEdges(float h, const glm::vec3& p) const;
    // Divides every height by `maximum` when it is 1 or more.
    static void Normalise(engine::FloatGrid& heights, float maximum);

protected:
    void ThreadFunction() override;

private:
    void initNoiseGenerators();
    int NextSeed();
    // Writes one row; returns its largest height (or 0).
    float BuildRow(int row, glm::vec2 spacing);

    int seed_ = 0;
    int seedCounter_ = 0;
    std::atomic<int> rowsDone_{0};

    noise::module::Perlin islandsFractal_;
    noise::module::ScaleBias noise_islands;
    noise::module::Perlin mountainFractal_;
    noise::module::Clamp mountainClamped_;
    noise::module::ScaleBias noise_mountain;
    noise::module::RidgedMulti noise_ridge;
    noise::module::Perlin bumpGradient_;
    noise::module::ScaleBias noise_bump;
    noise::module::Perlin noise_smallbumps;
    noise::module::RidgedMulti noise_smallbumps2;
};

}  // namespace world
