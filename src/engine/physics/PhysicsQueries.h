#pragma once
// Ray, sweep and overlap tests against the Bullet world, with the engine's
// filtering (layers, triggers, ignored colliders). Internal to the physics folder:
// Physics and CharacterCapsule build on these.

#include "engine/core/Layers.h"
#include "engine/physics/BulletMath.h"

#include <functional>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btConvexShape;

namespace engine {

class Collider;
class PhysicsWorld;
class SceneObject;

namespace physics_queries {

struct Filter {
    LayerMask layerMask = AllLayers;
    bool hitTriggers = false;
    const SceneObject* ignoreBelow = nullptr;              // this object and its descendants are passed over
    const std::vector<const Collider*>* ignored = nullptr;  // and these colliders

    bool Accepts(const Collider& c) const;
    // A quick test on a whole Bullet object (a body's children are tested one by one later).
    bool MayAccept(const btCollisionObject* o) const;
};

struct Hit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 1.0f;  // of the way from `from` to `to`
};

// How far a query from `origin` along the unit `direction` can find anything:
// `maxDistance` cut to the world's bounds grown by `margin`. False when there is nothing to find.
bool ClipToWorld(const PhysicsWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 float margin, float& length);
bool RayClosest(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, const Filter& filter, Hit& hit);
// One hit per collider, in no particular order.
void RayAll(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, const Filter& filter,
            std::vector<Hit>& hits);
bool SweepClosest(PhysicsWorld& world, const btConvexShape& shape, const glm::quat& rotation, const glm::vec3& from,
                  const glm::vec3& to, const Filter& filter, Hit& hit);
// Calls `found` for each contact of `shape` at `pose` within `tolerance` of touching:
// the collider, the normal pointing from it toward the shape, and the separation (negative inside).
void Overlaps(PhysicsWorld& world, const btCollisionShape& shape, const bullet::Pose& pose, const Filter& filter,
              float tolerance, const std::function<void(Collider&, const glm::vec3&, float)>& found);

}  // namespace physics_queries
}  // namespace engine
