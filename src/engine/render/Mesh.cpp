/*
 * Refreshes what follows from a mesh's arrays: version, bounds, normals and winding.
 * ComputeNormals takes the winding as given and derives normals, while OrientTriangles takes the
 * normals as given and corrects the winding. Neither calls Changed, which has to follow edits for
 * the GPU cache to see a new version.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
// Versions are unique across meshes, so a recycled address never looks current.
std::atomic<std::uint64_t> nextVersion{1};
}  // namespace

void Mesh::Changed() {
    version_ = nextVersion++;
    if (positions.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting at a real vertex keeps the origin out of the box when the mesh lies away from it.
    bounds_.min = bounds_.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

void Mesh::ComputeNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        // Front faces wind clockwise as seen from outside (left-handed axes).
        const glm::vec3 n = glm::cross(b - a, c - a);
        normals[indices[i]] += n;
        normals[indices[i + 1]] += n;
        normals[indices[i + 2]] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or whose faces cancel out, sum to about zero and point up
        // instead of being divided by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

void Mesh::OrientTriangles() {
    if (normals.size() != positions.size()) return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        const glm::vec3 want = normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]];
        // Swapping two corners reverses the face. With a (0,0,0), b (1,0,0), c (0,0,1) and up
        // normals, face is (0,-1,0) and want (0,3,0); the dot product is -3, so b and c swap.
        if (glm::dot(face, want) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
    }
}

}  // namespace engine
