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
};

}  // namespace engine
