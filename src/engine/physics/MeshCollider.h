#pragma once
// A triangle surface: authored `vertices` and `indices` (three a triangle), or
// a built-in cube (1 unit, centred) or plane (10 × 10 units in XZ, facing up).
// On a moving rigid body, or with `convex` set, the convex hull of the vertices
// is used instead. Code that edits the arrays calls SetTriangles or Changed().

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

#include <array>
#include <utility>

namespace engine {

enum class BuiltinMesh { None, Cube, Plane };

template <>
struct EnumNames<BuiltinMesh> {
    static constexpr bool defined = true;
    static std::array<std::pair<BuiltinMesh, const char*>, 3> Get() {
        return {{{BuiltinMesh::None, "None"}, {BuiltinMesh::Cube, "Cube"}, {BuiltinMesh::Plane, "Plane"}}};
    }
};

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    BuiltinMesh builtin = BuiltinMesh::None;
    bool convex = false;

    void SetTriangles(std::vector<glm::vec3> newVertices, std::vector<int> newIndices);
    // The arrays were edited in place.
    void Changed() { ++version_; }

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convexOnly) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

protected:
    void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& outIndices,
                              const glm::vec3& scale) const override;

private:
    // The triangles in use (built-in or authored), unscaled. False, logged once, when the indices are bad.
    bool Triangles(std::vector<glm::vec3>& verts, std::vector<int>& outIndices) const;
    unsigned version_ = 0;
    mutable unsigned reportedVersion_ = ~0u;
};

}  // namespace engine
