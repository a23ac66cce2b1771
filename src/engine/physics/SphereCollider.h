#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale scales it.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    // The radius in world units.
    float WorldRadius() const;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

protected:
    void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                              const glm::vec3& scale) const override;
    glm::vec3 Center() const override { return center; }
};

}  // namespace engine
