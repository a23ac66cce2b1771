/*
 * Describes a box collider's fields and turns its size into a Bullet shape, a shape key or
 * triangles.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeTriangles.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

ENGINE_COMPONENT(BoxCollider, "BoxCollider") {
    DescribeColliderFields(c);
    c.Field("center", &BoxCollider::center);
    c.Field("size", &BoxCollider::size, engine::AtLeast(0, kLargestBody));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale, bool) const {
    // Bullet takes half extents: size 2 at scale 3 gives 3. The 1e-3 floor keeps a flat box from
    // having no thickness.
    return std::make_unique<btBoxShape>(bullet::ToBt(glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(1e-3f))));
}

// The center is left out because CreateShape does not use it.
void BoxCollider::AppendShapeKey(std::vector<float>& key) const { key.insert(key.end(), {size.x, size.y, size.z}); }

void BoxCollider::AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                                       const glm::vec3& scale) const {
    shape_triangles::AppendBox(verts, indices, glm::abs(size) * scale * 0.5f);
}

}  // namespace engine
