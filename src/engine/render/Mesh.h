#pragma once
// Triangle mesh data on the CPU side. The renderer uploads it on first use and
// again whenever `version` changes; components never touch GL themselves, so
// they can outlive the window.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // one per position, or empty (computed on upload)
    std::vector<glm::vec2> uvs;       // one per position, or empty
    std::vector<glm::vec4> colors;    // one per position, or empty (white)
    std::vector<std::uint32_t> indices;  // triangles

    // Call after editing the arrays: recomputes the bounds and bumps the version.
    void Changed();
    // Smooth normals from the triangles (area weighted).
    void ComputeNormals();
    // Turns every triangle so that it faces the way its vertex normals point.
    void OrientTriangles();
    std::uint64_t Version() const { return version_; }
    const Bounds& GetBounds() const { return bounds_; }
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    std::uint64_t version_ = 0;
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
