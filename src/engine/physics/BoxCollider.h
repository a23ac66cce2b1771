#pragma once
// A box: `size` edge lengths around `center`, both in the object's local units.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

protected:
    void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                              const glm::vec3& scale) const override;
    glm::vec3 Center() const override { return center; }
};

}  // namespace engine
