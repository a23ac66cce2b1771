#pragma once
// The player's body: an upright capsule moved by code with collision and
// sliding (not simulated). Move() climbs walkable slopes keeping its horizontal
// speed, steps over edges up to `stepOffset`, will not climb slopes steeper than
// `slopeLimit`, keeps to the ground when walking down, and tells each collider it
// ran into to the hit callbacks. It keeps a gap of `skinWidth` to what it touches.
// Against walls it slides at the move's share along them; a post or a trunk met
// head-on it goes round.
// To rays, triggers and bodies it is a collider like any other.

#include "engine/core/CallbackList.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;
class CharacterCapsule;

// Sides of the capsule touched during a move.
struct CollisionFlags {
    enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

struct CapsuleHit {
    CharacterCapsule* capsule = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or none
    SceneObject* sceneObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};         // of the surface, toward the capsule
    glm::vec3 moveDirection{0.0f};  // of the whole move (unit, or zero)
    float moveLength = 0.0f;
};

class CharacterCapsule : public Collider {
public:
    float height = 2.0f;  // end to end
    float radius = 0.5f;
    glm::vec3 center{0.0f};
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;
    LayerMask collisionMask = AllLayers;

    // Written by Move.
    bool isGrounded = false;
    // The last move's actual displacement over the step length. During a move's
    // hit callbacks it still holds the previous move's: the speed it ran in with.
    glm::vec3 velocity{0.0f};
    int collisionFlags = CollisionFlags::None;

    // Moves by `motion` (world units) with collision; returns the CollisionFlags touched.
    int Move(const glm::vec3& motion);

    // Called once per collider touched during a move, after the move.
    CallbackList<const CapsuleHit&> hitCallbacks;

    // The capsule's radius and the half length of its straight part, in world units.
    void WorldDimensions(float& worldRadius, float& halfLength) const;

    ShapeFrame Frame() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

protected:
    void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                              const glm::vec3& scale) const override;

private:
    // What the last move left for the next: the way round an obstacle (only
    // compared, never followed) and the ground it stood on.
    const Collider* roundObstacle_ = nullptr;
    int roundWay_ = 0;
    bool onGround_ = false;
    float groundHeight_ = 0.0f;
};

}  // namespace engine
