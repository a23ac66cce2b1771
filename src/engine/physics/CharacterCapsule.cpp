/*
 * Moves an upright capsule through the physics world on request and reports what it ran into. A
 * move turns the authored fields into mover settings, lets a temporary CapsuleMover find the end
 * position, then shifts the object by the difference. What the mover must remember between moves
 * is kept in this component and handed back on the next call. Hit callbacks run last but for the
 * velocity update, once position, flags and carried state are stored.
 */
#include "engine/physics/CharacterCapsule.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_COMPONENT(CharacterCapsule, "CharacterCapsule") {
    c.Field("height", &CharacterCapsule::height, engine::Above(0, kLargestBody));
    c.Field("radius", &CharacterCapsule::radius, engine::Above(0, kLargestBody));
    c.Field("center", &CharacterCapsule::center);
    c.Field("stepOffset", &CharacterCapsule::stepOffset);
    c.Field("slopeLimit", &CharacterCapsule::slopeLimit, engine::Within(0, 90));
    c.Field("skinWidth", &CharacterCapsule::skinWidth);
    c.Field("collisionMask", &CharacterCapsule::collisionMask);
}

// Same scaling as CreateShape, so the capsule swept by Move and the collider others meet have one
// size.
void CharacterCapsule::WorldDimensions(float& worldRadius, float& halfLength) const {
    CapsuleCollider::Scaled(radius, height, 1, WorldScale(), worldRadius, halfLength);
}

ShapeFrame CharacterCapsule::Frame() const {
    // Always upright, whatever the object's rotation.
    return {GetTransform().PointToWorld(center), glm::quat(1, 0, 0, 0)};
}

std::unique_ptr<btCollisionShape> CharacterCapsule::CreateShape(const glm::vec3& scale, bool) const {
    float r = 0, half = 0;
    CapsuleCollider::Scaled(radius, height, 1, scale, r, half);
    return std::make_unique<btCapsuleShape>(r, 2.0f * half);
}

// The axis is fixed and center only places the shape, so neither belongs in the key.
void CharacterCapsule::AppendShapeKey(std::vector<float>& key) const { key.insert(key.end(), {radius, height}); }

void CharacterCapsule::AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                                            const glm::vec3& scale) const {
    float r = 0, half = 0;
    CapsuleCollider::Scaled(radius, height, 1, scale, r, half);
    shape_triangles::AppendCapsule(verts, indices, r, half);
}

int CharacterCapsule::Move(const glm::vec3& motion) {
    PhysicsWorld& world = PhysicsWorld::Ensure();
    world.SyncForQuery();
    CapsuleMover::Settings settings;
    WorldDimensions(settings.radius, settings.halfLength);
    settings.skin = std::max(skinWidth, 1e-3f);
    settings.stepOffset = std::max(stepOffset, 0.0f);
    // A surface is walkable when its normal's y is at least this cosine: 45 degrees gives about
    // 0.707. The clamp covers values set from code.
    settings.minWalkableNormalY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    physics_queries::Filter filter;
    filter.layerMask = collisionMask;
    filter.ignoreBelow = &GetSceneObject();
    CapsuleMover mover(world, settings, filter);

    // This is the capsule's centre, not the object's origin, so only the difference from it may be
    // applied to the transform.
    const glm::vec3 start = Frame().position;
    const CapsuleMover::Result result =
        mover.Move(start, motion, isGrounded, {{roundObstacle_, roundWay_}, onGround_, groundHeight_});
    roundObstacle_ = result.carry.round.obstacle;
    roundWay_ = result.carry.round.way;
    onGround_ = result.carry.onGround;
    groundHeight_ = result.carry.groundHeight;
    GetTransform().Translate(result.position - start);
    collisionFlags = result.flags;
    // Looser than onGround_: touching a slope too steep to stand on also sets Below, while
    // onGround_ needs a landing on walkable ground.
    isGrounded = (result.flags & CollisionFlags::Below) != 0;
    world.SyncPose(*this);

    const float length = glm::length(motion);
    const glm::vec3 direction = length > 1e-6f ? motion / length : glm::vec3(0.0f);
    // A callback may destroy colliders or this capsule, so both are held through Ref and checked
    // again before each call. Entries keep the order of result.contacts, so one index serves both.
    std::vector<Ref<Collider>> touched;
    for (const CapsuleMover::Contact& c : result.contacts) touched.emplace_back(c.collider);
    const Ref<CharacterCapsule> self(this);
    for (size_t i = 0; i < touched.size(); ++i) {
        Collider* other = touched[i].Get();
        if (!self) return result.flags;
        if (other == nullptr) continue;
        CapsuleHit hit;
        hit.capsule = this;
        hit.collider = other;
        hit.rigidbody = other->AttachedRigidbody();
        hit.sceneObject = &other->GetSceneObject();
        hit.point = result.contacts[i].point;
        hit.normal = result.contacts[i].normal;
        hit.moveDirection = direction;
        hit.moveLength = length;
        hitCallbacks.Invoke(hit);
    }
    // Set after the calls: they see the speed the capsule ran into things with.
    const float dt = Time::Delta();
    // Uses the distance really covered, not the one asked for: 0.1 units in 0.02 s gives 5 units
    // per second, and a zero time step gives zero.
    if (self) velocity = dt > 0.0f ? (result.position - start) / dt : glm::vec3(0.0f);
    return result.flags;
}

}  // namespace engine
