/*
 * Gives the physics engine a Bullet sphere, and triangle listings a matching surface, from one
 * radius. Every size used passes through the same scaling helper, so the simulated shape, the
 * listed triangles and the reported world radius agree.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/ShapeTriangles.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_COMPONENT(SphereCollider, "SphereCollider") {
    DescribeColliderFields(c);
    c.Field("center", &SphereCollider::center);
    c.Field("radius", &SphereCollider::radius, engine::Above(0, kLargestBody));
}

namespace {
// The sign of the radius is dropped and the result is kept at 0.001 or more, so a zero radius
// still gives a usable shape. Radius 0.5 at scale (1, 2, 3) gives 1.5.
float Scaled(float radius, const glm::vec3& scale) {
    return std::max(std::fabs(radius) * std::max({scale.x, scale.y, scale.z}), 1e-3f);
}
}  // namespace

float SphereCollider::WorldRadius() const { return Scaled(radius, WorldScale()); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale, bool) const {
    return std::make_unique<btSphereShape>(Scaled(radius, scale));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const { key.push_back(radius); }

void SphereCollider::AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                                          const glm::vec3& scale) const {
    shape_triangles::AppendCapsule(verts, indices, Scaled(radius, scale), 0.0f);
}

}  // namespace engine
