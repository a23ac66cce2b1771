#pragma once
// Small helpers of the island's plants: cheap repeatable numbers from integers,
// so the plants look the same on every run and wherever the camera comes from,
// and distances to the square cells they are kept in.

#include <glm/glm.hpp>

#include <cstdint>

namespace world {

// 0 (inclusive) to 1 (exclusive) from up to three integers.
inline float Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Distance from a point to a rectangle (0 inside it), on the ground plane.
inline float DistanceToRect(glm::vec2 p, glm::vec2 min, glm::vec2 max) { return glm::length(p - glm::clamp(p, min, max)); }

}  // namespace world
