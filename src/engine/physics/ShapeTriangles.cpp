/*
 * Builds triangle lists for a box, a capsule and a plane, appending to buffers the caller may
 * already have filled. Each function reads the current vertex count first and adds it to its
 * indices, so several shapes can share one pair of buffers. Triangles run counter-clockwise seen
 * from the side they face, and vertex order matters because the index arithmetic relies on it.
 */
#include "engine/physics/ShapeTriangles.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine::shape_triangles {

void AppendBox(std::vector<glm::vec3>& verts, std::vector<int>& indices, const glm::vec3& h) {
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
        // 101) is therefore (+h.x, -h.y, +h.z), and the face table depends on this numbering.
        verts.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    }
    // Counter-clockwise seen from outside.
    static constexpr std::array<int, 36> faces = {0, 2, 3, 0, 3, 1,  4, 5, 7, 4, 7, 6,  0, 1, 5, 0, 5, 4,
                                                  2, 6, 7, 2, 7, 3,  0, 4, 6, 0, 6, 2,  1, 3, 7, 1, 7, 5};
    for (int f : faces) indices.push_back(base + f);
}

void AppendCapsule(std::vector<glm::vec3>& verts, std::vector<int>& indices, float radius, float halfLength,
                   int axis) {
    // Rings from the bottom pole to the top pole; the straight part sits between the two middle rings.
    constexpr int segments = 12;
    constexpr int halfRings = 4;  // rings per hemisphere, the equator included
    const int base = static_cast<int>(verts.size());
    const auto place = [&](float a, float up, float b) {
        glm::vec3 p;
        p[axis] = up;
        // The two side axes follow `axis` cyclically, so turning the capsule never mirrors it and
        // one winding serves x, y and z alike.
        p[(axis + 1) % 3] = a;
        p[(axis + 2) % 3] = b;
        verts.push_back(p);
    };
    place(0.0f, -halfLength - radius, 0.0f);
    std::vector<float> ringUp;
    std::vector<float> ringRadius;
    for (int i = 1; i <= halfRings; ++i) {
        // t is the angle below the equator. It falls from 67.5 degrees at i = 1 to 0 at i = 4,
        // where the ring has the full radius.
        const float t = glm::half_pi<float>() * (1.0f - static_cast<float>(i) / halfRings);
        ringUp.push_back(-halfLength - radius * std::sin(t));
        ringRadius.push_back(radius * std::cos(t));
    }
    // A sphere (no straight part) shares its equator between the two halves.
    for (int i = halfLength > 0.0f ? halfRings : halfRings - 1; i >= 1; --i) {
        const float t = glm::half_pi<float>() * (1.0f - static_cast<float>(i) / halfRings);
        ringUp.push_back(halfLength + radius * std::sin(t));
        ringRadius.push_back(radius * std::cos(t));
    }
    for (size_t r = 0; r < ringUp.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / segments;
            // The minus sign sets the direction the ring is walked in; without it the triangles
            // below would face inwards.
            place(ringRadius[r] * std::cos(angle), ringUp[r], -ringRadius[r] * std::sin(angle));
        }
    }
    place(0.0f, halfLength + radius, 0.0f);
    const int rings = static_cast<int>(ringUp.size());
    const int top = base + 1 + rings * segments;
    // Skips the bottom pole at `base`. The modulo joins the last segment to the first, so ring(r,
    // 12) is ring(r, 0) and no seam vertices are needed.
    const auto ring = [&](int r, int s) { return base + 1 + r * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        indices.insert(indices.end(), {base, ring(0, s), ring(0, s + 1)});
        for (int r = 0; r + 1 < rings; ++r) {
            indices.insert(indices.end(), {ring(r, s), ring(r + 1, s + 1), ring(r, s + 1)});
            indices.insert(indices.end(), {ring(r, s), ring(r + 1, s), ring(r + 1, s + 1)});
        }
        indices.insert(indices.end(), {ring(rings - 1, s), top, ring(rings - 1, s + 1)});
    }
}

void AppendPlane(std::vector<glm::vec3>& verts, std::vector<int>& indices, float halfSize) {
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), {{-halfSize, 0, -halfSize}, {halfSize, 0, -halfSize}, {halfSize, 0, halfSize},
                               {-halfSize, 0, halfSize}});
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace engine::shape_triangles
