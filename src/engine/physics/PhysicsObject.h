#pragma once
// One Bullet collision object and the colliders it stands for. Internal to the
// physics folder: the world owns these; colliders and bodies point at theirs.

#include "engine/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

enum class ObjectKind : int {
    Static,   // a collider without a body: never moves by itself
    Trigger,  // a trigger collider: reports overlaps, pushes nothing
    Body,     // a rigid body with its colliders as one compound shape
    Capsule,  // a character capsule: moved by its own sweeps
};

struct PhysicsObject {
    ObjectKind kind = ObjectKind::Static;
    bool moving = false;   // a body, a capsule or a trigger carried by one
    bool dynamic = false;  // a simulated, non-kinematic body
    // The object that carries a moving thing (its body's or capsule's object);
    // colliders with the same carrier never pair up.
    const SceneObject* carrier = nullptr;
    Rigidbody* body = nullptr;             // for Body objects
    std::vector<Collider*> colliders;      // child index → collider; one entry unless a Body
    std::vector<std::vector<float>> keys;  // per collider: what its shape was built from
    std::vector<bullet::Pose> childPoses;  // Body: each child relative to the body
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    // What Bullet sees: a compound around a body's children (none when a body's
    // one collider sits on its origin and is used as it is).
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    bullet::Pose pose;  // the pose Bullet has (for dynamic bodies: the pose last written to the transform)
    float mass = 0.0f;  // the mass the Bullet body was given
    bool gravityOn = true;
    glm::vec3 velocityBeforeStep{0.0f};

    btRigidBody* RigidBody() const { return btRigidBody::upcast(object.get()); }
    // The collider hit at a compound child (or the single collider).
    Collider* ColliderAt(int child) const {
        if (colliders.size() == 1) return colliders.front();
        return child >= 0 && child < static_cast<int>(colliders.size()) ? colliders[child] : nullptr;
    }
    static PhysicsObject* Of(const btCollisionObject* o) {
        return o != nullptr ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
    }
};

}  // namespace engine
