#pragma once
// Seedable random numbers. Range(int a, int b) never yields b (and yields a
// when a equals b); Range(float a, float b) may yield either end.

#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float Value();  // 0..1, both ends included
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static std::mt19937& Generator();
    // The last seed given, and how many times one has been given (the streams follow it).
    static std::uint32_t LastSeed();
    static std::uint32_t Seeding();

    // Draws of `gen`, by the same rules.
    static int RangeOn(std::mt19937& gen, int a, int b);
    static float ValueOn(std::mt19937& gen);
};

// A stream of draws of its own, for a part whose draws must not shift every other
// part's: seeded from the run's seed and the stream's salt, so runs stay repeatable.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t salt) : salt_(salt) {}
    int Range(int a, int b) { return Random::RangeOn(Gen(), a, b); }
    float Range(float a, float b) { return a + (b - a) * Random::ValueOn(Gen()); }

private:
    std::mt19937& Gen();

    std::uint32_t salt_;
    std::uint32_t seeding_ = ~0u;
    std::mt19937 gen_;
};

}  // namespace engine
