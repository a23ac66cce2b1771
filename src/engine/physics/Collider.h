#pragma once
// Base of the collision shapes a scene object carries. A switched-on collider
// on an active object is part of the physics world; its object's layer is its
// physics layer. It follows its object's transform (scale included), and moves
// with the nearest Rigidbody on its object or an ancestor when there is one.
//
// Other systems (navigation) read the static geometry through
// PhysicsWorld::Colliders() and AppendTriangles().

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {

// The largest measure an authored shape may have, in metres: past it is a typo, and
// Bullet's sums on such a shape run out of float.
inline constexpr double kLargestBody = 10000.0;

class Rigidbody;
class PhysicsWorld;
struct PhysicsObject;

// Where a collider's shape sits in the world: position and rotation, no scale.
struct ShapeFrame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Reports overlaps (OnTriggerEnter/OnTriggerLeave) instead of colliding.
    bool isTrigger = false;
    // A trigger's layers: it meets only colliders on these (set before it enters the
    // world). A wide volume that waits for the player alone then costs nothing
    // against the ground and the trees it covers.
    std::uint32_t triggerLayers = 0xFFFFFFFFu;

    // The switched-on Rigidbody on this object or the nearest ancestor, or none.
    Rigidbody* AttachedRigidbody() const;
    // Appends the collider's surface as world-space triangles: three entries of
    // `indices` a triangle, each an index into `verts`. Round shapes come as
    // small polyhedra.
    virtual void AppendTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const;
    // The collider is part of the physics world now.
    bool InWorld() const { return registered_; }
    // A serial number, unique for the program's run; contact pairs are ordered by it.
    std::uint64_t Id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by the physics world
    // World pose of the shape.
    virtual ShapeFrame Frame() const;
    // |lossy scale| of the object, per axis.
    glm::vec3 WorldScale() const;
    // The Bullet shape in the frame above with `scale` applied. `convex` asks for
    // a convex shape (a collider moving with a rigid body).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convex) const = 0;
    // The values that shape the collider; a change rebuilds its Bullet shape.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

protected:
    // The surface in the frame of Frame(), with `scale` applied.
    virtual void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                                      const glm::vec3& scale) const = 0;
    // Offset of the shape from the object's origin, in the object's unscaled axes (before scale).
    virtual glm::vec3 Center() const { return glm::vec3(0.0f); }

private:
    std::uint64_t id_;
    bool registered_ = false;
    PhysicsObject* object_ = nullptr;  // the Bullet object holding this shape
    int child_ = 0;                    // its index in a body's compound shape
    friend class PhysicsWorld;
};

// The authored fields every collider class shares; call from its ENGINE_COMPONENT block.
template <typename T>
void DescribeColliderFields(ClassBuilder<T>& c) {
    c.Field("isTrigger", &Collider::isTrigger);
    c.Field("triggerLayers", &Collider::triggerLayers);
}

}  // namespace engine
