/*
 * Fills the caller-sized Heightmap with heights mixed from six noise sources. ThreadFunction seeds
 * the sources, lets workers take rows from a shared counter and, once they have joined, scales the
 * grid if its largest height calls for it. For each sample BuildRow reads the noise, CombineSample
 * mixes the terms and ClipEdges bends the border. An abort is noticed between rows and leaves the
 * grid partly written and unscaled.
 */
#include "world/terrain/Heightmapbuilder.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace world {
namespace {

// Every fractal source uses the same lacunarity.
constexpr double kLacunarity = 2.17;
// BuildRow and CombineSample must share this threshold, or a ridge skipped by the one would be
// counted as 0 by the other.
constexpr float kMountainThreshold = 0.33f;

// 0.5 * (1 + source): maps -1..1 onto 0..1.
void ToUnitRange(noise::module::ScaleBias& out, const noise::module::Module& source) {
    // The module refers to its source instead of copying it, so the source must live as long; here
    // both are members.
    out.SetSourceModule(0, source);
    out.SetScale(0.5);
    out.SetBias(0.5);
}

}  // namespace

// Called here because the base destructor runs only after the noise modules and the grid have been
// destroyed.
Heightmapbuilder::~Heightmapbuilder() { Abort(); }

// Hands out seeds 1000 apart in call order: from 42 come 42, 1042, 2042 and so on. The order of
// calls in initNoiseGenerators therefore decides each source's seed, and moving one changes the
// island a seed gives.
int Heightmapbuilder::NextSeed() {
    // Wraps like the platform's 32-bit integers instead of overflowing.
    const auto s = static_cast<std::uint32_t>(seed_) + 1000u * static_cast<std::uint32_t>(seedCounter_++);
    return static_cast<int>(s);
}

void Heightmapbuilder::initNoiseGenerators() {
    // Restarting both makes a repeated run draw the same seeds.
    seed_ = TerrainSeed;
    seedCounter_ = 0;

    islandsFractal_.SetSeed(NextSeed());
    islandsFractal_.SetFrequency(Roughness * 0.001);
    islandsFractal_.SetOctaveCount(6);
    islandsFractal_.SetPersistence(0.4);
    islandsFractal_.SetLacunarity(kLacunarity);
    ToUnitRange(noise_islands, islandsFractal_);

    mountainFractal_.SetSeed(NextSeed());
    mountainFractal_.SetFrequency(Freq_mountain * 0.000025);
    mountainFractal_.SetOctaveCount(2);
    mountainFractal_.SetPersistence(0.5);
    mountainFractal_.SetLacunarity(kLacunarity);
    // Two octaves at persistence 0.5 can add up to more than 1 in size, so the clamp comes first
    // to keep noise_mountain within 0..1.
    mountainClamped_.SetSourceModule(0, mountainFractal_);
    mountainClamped_.SetBounds(-1.0, 1.0);
    ToUnitRange(noise_mountain, mountainClamped_);

    // The library's ridged noise has exponent 1, offset 1 and gain 2 built in.
    noise_ridge.SetSeed(NextSeed());
    noise_ridge.SetFrequency(0.0005);
    noise_ridge.SetOctaveCount(6);
    noise_ridge.SetLacunarity(kLacunarity);

    // One octave of the fractal sum is plain gradient noise.
    bumpGradient_.SetSeed(NextSeed());
    bumpGradient_.SetFrequency(0.0008);
    bumpGradient_.SetOctaveCount(1);
    ToUnitRange(noise_bump, bumpGradient_);

    noise_smallbumps.SetSeed(NextSeed());
    noise_smallbumps.SetFrequency(0.0075);
    noise_smallbumps.SetOctaveCount(1);
    noise_smallbumps.SetPersistence(0.5);
    noise_smallbumps.SetLacunarity(kLacunarity);

    noise_smallbumps2.SetSeed(NextSeed());
    noise_smallbumps2.SetFrequency(BumpRoughness * 0.0075 * 10.0);
    noise_smallbumps2.SetOctaveCount(4);
    noise_smallbumps2.SetLacunarity(kLacunarity);
}

float Heightmapbuilder::EffectiveSpacing(float scale) {
    // The cut grows with the scale: 40 becomes 40 * (1 - 0.2) = 32, while 10 and below stay as
    // they are.
    return scale > 10.0f ? scale * (1.0f - 0.005f * scale) : scale;
}

float Heightmapbuilder::CombineSample(float bump, float islands, float mountain, float ridge, float small,
                                      float small2) const {
    // Subtracting the threshold lets the ridge rise from zero at a mountain's foot, with no step
    // there. A mountain of 0.53 and a ridge of 1 add 0.2 * 0.75 = 0.15.
    const float ridgeTerm = mountain >= kMountainThreshold ? (mountain - kMountainThreshold) * ridge : 0.0f;
    // Squaring flattens low ground: with HeightMultiplier 2, a bump of 0.5 gives 0.2 and one of 0
    // leaves the base 0.05.
    float h = bump * bump * HeightMultiplier * 0.3f + 0.05f;
    h += (islands - 0.5f) * 0.1f;
    h += ridgeTerm * 0.75f;
    h += small * (BumpMultiplier * 0.009f);
    h += small2 * 0.005f;
    return h;
}

float Heightmapbuilder::ClipEdges(float h, const glm::vec3& p) const {
    const float hx = TerrainSize.x * 0.5f, hz = TerrainSize.z * 0.5f;
    // Zero at the centre and 1 on the border, following the nearer side. The tenth power confines
    // the change to the rim: with EdgeDir 1 the height drops by about 0.26 at 0.9 and by 0.75 at
    // 1. TerrainSize x and z must not be zero.
    const float e = std::max(std::abs(hx - p.x) / hx, std::abs(hz - p.z) / hz);
    return h + EdgeDir * std::pow(e, 10.0f) * -0.75f;
}

void Heightmapbuilder::Normalise(engine::FloatGrid& heights, float maximum) {
    if (maximum < 1.0f) return;
    for (float& h : heights.values) h /= maximum;
}

float Heightmapbuilder::Progress() const {
    // A grid without rows counts as finished, which also avoids dividing by zero.
    return Heightmap.rows > 0 ? static_cast<float>(rowsDone_.load()) / static_cast<float>(Heightmap.rows) : 1.0f;
}

float Heightmapbuilder::BuildRow(int row, glm::vec2 spacing) {
    float largest = 0.0f;
    float* out = Heightmap.Row(row);
    for (int c = 0; c < Heightmap.cols; ++c) {
        const glm::vec3 p(spacing.x * static_cast<float>(c), 0.0f, spacing.y * static_cast<float>(row));
        const auto at = [&p](const noise::module::Module& m) { return static_cast<float>(m.GetValue(p.x, p.y, p.z)); };
        const float mountain = at(noise_mountain);
        // The ridge only counts on mountains, so it is only evaluated there.
        const float ridge = mountain >= kMountainThreshold ? at(noise_ridge) : 0.0f;
        const float h = ClipEdges(CombineSample(at(noise_bump), at(noise_islands), mountain, ridge,
                                                at(noise_smallbumps), at(noise_smallbumps2)),
                                  p);
        out[c] = h;
        largest = std::max(largest, h);
    }
    rowsDone_.fetch_add(1);
    return largest;
}

// The modules are only read while the rows are built, so the threads share them;
// every sample depends on its own point alone, so the split does not change a value.
void Heightmapbuilder::ThreadFunction() {
    initNoiseGenerators();
    const glm::vec2 spacing(EffectiveSpacing(HeightmapScale.x), EffectiveSpacing(HeightmapScale.y));
    const int rows = Heightmap.rows;
    int threads = threadCount > 0 ? threadCount : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, so at least one thread is kept, and more threads than
    // rows would have nothing to do.
    threads = std::clamp(threads, 1, std::max(rows, 1));

    std::atomic<int> nextRow{0};
    // One slot per worker, and each row goes to one worker, so neither the maxima nor the heights
    // need a lock.
    std::vector<float> largest(threads, 0.0f);
    const auto work = [&](int worker) {
        for (int r = nextRow.fetch_add(1); r < rows && !AbortRequested(); r = nextRow.fetch_add(1))
            largest[worker] = std::max(largest[worker], BuildRow(r, spacing));
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work, t);
    // The calling thread works as number 0, so the pool holds one thread fewer than the count.
    work(0);
    // Joined even after an abort, because the workers use this function's locals by reference.
    for (std::thread& t : pool) t.join();
    if (AbortRequested()) return;

    Normalise(Heightmap, *std::max_element(largest.begin(), largest.end()));
}

}  // namespace world
