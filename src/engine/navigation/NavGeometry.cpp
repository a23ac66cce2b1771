/*
 * Collects the input of a mesh build as world-space triangles in three lists: vertices, three
 * indices per triangle, and one area per triangle. Each source appends to all three and shifts its
 * indices by the vertices already present, so shapes can be added in any number. Validate checks
 * that the lists still fit together, and Fingerprint hashes their raw contents.
 */
#include "engine/navigation/NavGeometry.h"

#include "engine/navigation/NavBuildSettings.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void NavGeometry::AddTriangles(const std::vector<glm::vec3>& localVertices,
                               const std::vector<std::uint32_t>& triangleIndices, int area, const glm::mat4& toWorld) {
    // Taken before the vertices are added, since local index 0 must land on the first new one.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& v : localVertices) vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    for (std::uint32_t i : triangleIndices) indices.push_back(base + i);
    areas.insert(areas.end(), triangleIndices.size() / 3, static_cast<std::uint8_t>(area));
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, int area, const glm::quat& rotation) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z: corner 5 is binary 101, so +x, -y, +z. The
        // face table relies on this numbering.
        corners.emplace_back((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                             (i & 4) ? halfExtents.z : -halfExtents.z);
    }
    // Two triangles a face; the build reads faces from both sides, so winding is free.
    static const std::vector<std::uint32_t> kFaces = {
        2, 3, 7, 2, 7, 6,  // top
        0, 4, 5, 0, 5, 1,  // bottom
        0, 2, 6, 0, 6, 4,  // -X
        1, 5, 7, 1, 7, 3,  // +X
        0, 1, 3, 0, 3, 2,  // -Z
        4, 6, 7, 4, 7, 5,  // +Z
    };
    const glm::mat4 toWorld = glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(rotation);
    AddTriangles(corners, kFaces, area, toWorld);
}

void NavGeometry::AddHeightField(const NavHeightField& f) {
    // A grid needs two samples each way to form a cell; a smaller or mismatched field adds
    // nothing.
    if (f.columns < 2 || f.rows < 2 || f.heights.size() != static_cast<size_t>(f.columns) * f.rows) return;
    // Samples sit on both edges, so there is one gap fewer than columns: 11 columns over 10 m are
    // 1 m apart.
    const float dx = f.size.x / static_cast<float>(f.columns - 1);
    const float dz = f.size.y / static_cast<float>(f.rows - 1);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + f.heights.size());
    for (int r = 0; r < f.rows; ++r) {
        for (int c = 0; c < f.columns; ++c) {
            vertices.push_back(f.origin + glm::vec3(dx * static_cast<float>(c), f.At(c, r), dz * static_cast<float>(r)));
        }
    }
    const size_t cells = static_cast<size_t>(f.columns - 1) * (f.rows - 1);
    indices.reserve(indices.size() + cells * 6);
    areas.reserve(areas.size() + cells * 2);
    // Remembered before this field's triangles go in, so the water pass leaves earlier geometry
    // alone.
    const int firstTriangle = TriangleCount();
    auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
        areas.push_back(static_cast<std::uint8_t>(f.area));
    };
    for (int r = 0; r + 1 < f.rows; ++r) {
        for (int c = 0; c + 1 < f.columns; ++c) {
            // Samples are stored row by row, so the neighbour in the next row is f.columns further
            // on.
            const std::uint32_t i00 = base + static_cast<std::uint32_t>(r * f.columns + c);
            const std::uint32_t i10 = i00 + 1;
            const std::uint32_t i01 = i00 + static_cast<std::uint32_t>(f.columns);
            const std::uint32_t i11 = i01 + 1;
            addTriangle(i00, i01, i11);
            addTriangle(i00, i11, i10);
        }
    }
    MarkBelow(f.waterLevel, f.waterArea, firstTriangle);
}

void NavGeometry::MarkBelow(float level, int area, int firstTriangle) {
    for (int t = firstTriangle; t < TriangleCount(); ++t) {
        // Blocking ground stays blocking even under water.
        if (areas[t] == nav_area::NotWalkable) continue;
        const float centreY = (vertices[indices[t * 3]].y + vertices[indices[t * 3 + 1]].y +
                               vertices[indices[t * 3 + 2]].y) / 3.0f;
        // The average height decides for the whole triangle: corners at 0, 1 and 2 average 1, so a
        // level of 1.5 marks it although one corner is above.
        if (centreY < level) areas[t] = static_cast<std::uint8_t>(area);
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

bool NavGeometry::Validate(std::string& why) const {
    if (indices.size() != areas.size() * 3) {
        why = fmt::format("{} indices for {} triangle areas", indices.size(), areas.size());
        return false;
    }
    // Checked before a build reads vertices through these indices; why is filled only on failure.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            why = fmt::format("index {} beyond {} vertices", i, vertices.size());
            return false;
        }
    }
    for (std::uint8_t a : areas) {
        if (a >= nav_area::Count) {
            why = fmt::format("area {} (areas go up to {})", a, nav_area::Count - 1);
            return false;
        }
    }
    return true;
}

void NavGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (vertices.empty()) {
        // Empty geometry gives a zero-size box at the origin.
        min = max = glm::vec3(0.0f);
        return;
    }
    min = max = vertices.front();
    for (const glm::vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

std::uint64_t NavGeometry::Fingerprint(std::uint64_t seed) const {
    // Each hash seeds the next, so the result depends on all three lists and on their order; the
    // same shapes added in another order generally give another value.
    std::uint64_t h = HashBytes(vertices.data(), vertices.size() * sizeof(glm::vec3), seed);
    h = HashBytes(indices.data(), indices.size() * sizeof(std::uint32_t), h);
    return HashBytes(areas.data(), areas.size(), h);
}

}  // namespace engine
