#pragma once
// A capsule: `height` from end to end (ends included) and `radius`, along the
// local axis `direction` (0 x, 1 y, 2 z), around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

    // Radius and half length of the straight part once `scale` is applied.
    static void Scaled(float radius, float height, int axis, const glm::vec3& scale, float& outRadius,
                       float& outHalfLength);

protected:
    void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                              const glm::vec3& scale) const override;
    glm::vec3 Center() const override { return center; }

private:
    int Axis() const { return direction < 0 || direction > 2 ? 1 : direction; }
};

}  // namespace engine
