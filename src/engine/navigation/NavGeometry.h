#pragma once
// What a navigation mesh is built from: a soup of world-space triangles, each
// with its area. Colliders, terrain height fields and test shapes all end up here.

#include "engine/navigation/NavAreas.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// A regular grid of ground heights (terrain).
struct NavHeightField {
    std::vector<float> heights;  // columns × rows samples, row after row along +Z; metres above origin.y
    int columns = 0;
    int rows = 0;
    glm::vec2 size{0.0f};    // world extent along X and Z
    glm::vec3 origin{0.0f};  // world position of the first sample
    int area = nav_area::Walkable;
    // Triangles whose centre lies below this world height get waterArea (the sea floor).
    float waterLevel = -std::numeric_limits<float>::infinity();
    int waterArea = nav_area::Water;

    float At(int column, int row) const { return heights[static_cast<size_t>(row) * columns + column]; }
};

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle
    std::vector<std::uint8_t> areas;     // one a triangle

    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool Empty() const { return areas.empty(); }

    // Triangles in local space, placed into the world by `toWorld`.
    void AddTriangles(const std::vector<glm::vec3>& localVertices, const std::vector<std::uint32_t>& triangleIndices,
                      int area, const glm::mat4& toWorld = glm::mat4(1.0f));
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, int area = nav_area::Walkable,
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    void AddHeightField(const NavHeightField& field);
    // Triangles from `firstTriangle` on whose centre lies below `level` get `area`
    // (the sea floor becomes water); triangles that are not walkable stay so.
    void MarkBelow(float level, int area, int firstTriangle = 0);
    void Append(const NavGeometry& other);

    // False with the reason when indices or areas are out of range.
    bool Validate(std::string& why) const;
    // World bounds of all vertices (zero when empty).
    void Bounds(glm::vec3& min, glm::vec3& max) const;
    std::uint64_t Fingerprint(std::uint64_t seed) const;
};

}  // namespace engine
