/*
 * Builds a Bullet shape and a triangle surface from the authored capsule. Both go through the same
 * scaling helper, so their sizes agree. CharacterCapsule shares that helper, with the axis fixed
 * to y.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeTriangles.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    DescribeColliderFields(c);
    c.Field("center", &CapsuleCollider::center);
    c.Field("radius", &CapsuleCollider::radius, engine::Above(0, kLargestBody));
    c.Field("height", &CapsuleCollider::height, engine::Above(0, kLargestBody));
    c.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::Scaled(float radius, float height, int axis, const glm::vec3& scale, float& outRadius,
                             float& outHalfLength) {
    // The cross-section stays round, so the larger sideways scale wins: radius 0.5, height 2, axis
    // 1 and scale (1, 2, 3) give radius 1.5 and half length 2 * 2 * 0.5 - 1.5 = 0.5.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    outRadius = std::max(std::fabs(radius) * across, 1e-3f);
    // A capsule shorter than its diameter is a sphere.
    outHalfLength = std::max(std::fabs(height) * scale[axis] * 0.5f - outRadius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale, bool) const {
    float r = 0, half = 0;
    Scaled(radius, height, Axis(), scale, r, half);
    // Bullet's capsule height counts only the straight part, hence 2 * half and not the full
    // height.
    switch (Axis()) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
        default: return std::make_unique<btCapsuleShape>(r, 2.0f * half);
    }
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
    // Axis() and not the raw direction: an out-of-range value gets the same key as y, its
    // fallback.
    key.insert(key.end(), {radius, height, static_cast<float>(Axis())});
}

void CapsuleCollider::AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                                           const glm::vec3& scale) const {
    float r = 0, half = 0;
    Scaled(radius, height, Axis(), scale, r, half);
    shape_triangles::AppendCapsule(verts, indices, r, half, Axis());
}

}  // namespace engine
