#pragma once
// One move of a character capsule: sweep up (the step), across and down, sliding
// along what it meets and going round posts and trunks it meets head-on.
// Internal to the physics folder (CharacterCapsule uses it).

#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

class CapsuleMover {
public:
    struct Settings {
        float radius = 0.5f;
        float halfLength = 0.5f;  // of the straight part
        float skin = 0.08f;
        float stepOffset = 0.3f;
        float minWalkableNormalY = 0.7f;  // cos(slope limit)
    };
    struct Contact {
        Collider* collider = nullptr;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
    };
    // Going round a narrow obstacle met head-on: the way round is kept from one
    // move to the next while the capsule stays against it, so it does not dither.
    struct Round {
        const Collider* obstacle = nullptr;  // only compared, never followed
        int way = 0;                         // +1 or -1, along cross(up, the obstacle's normal)
    };
    // What a move leaves for the next one.
    struct Carry {
        Round round;
        bool onGround = false;
        float groundHeight = 0.0f;  // of the ground it stands on: steps are measured from it
    };
    struct Result {
        glm::vec3 position{0.0f};
        int flags = 0;
        std::vector<Contact> contacts;  // first contact with each collider
        Carry carry;
    };

    CapsuleMover(PhysicsWorld& world, const Settings& settings, const physics_queries::Filter& filter);
    // `start` is the capsule's centre; `carry` the previous move's.
    Result Move(const glm::vec3& start, const glm::vec3& motion, bool wasGrounded, const Carry& carry);

private:
    enum class Stage { Up, Side, Down };
    struct Attempt {
        glm::vec3 position{0.0f};
        int flags = 0;
        bool landedSteep = false;  // the down sweep ended on a slope too steep to stand on
        bool landed = false;       // ... or on ground it can stand on
        float feet = 0.0f;         // height of the capsule's bottom before the move
        float base = 0.0f;         // height of the ground under it then, steps are measured from
        float groundHeight = 0.0f; // where it landed
        std::vector<Contact> contacts;
        Round round;
        bool rounding = false;  // going round `round.obstacle` in this attempt
        bool turned = false;    // ... the other way, after being blocked the first way
        glm::vec3 roundMove{0.0f};
    };
    Attempt Try(const glm::vec3& start, const glm::vec3& horizontal, float vertical, float stepUp,
                const Carry& carry);
    void Sweep(Attempt& a, glm::vec3 move, Stage stage);
    glm::vec3 Depenetrate(glm::vec3 p);
    // The normal of the ground under a contact, looking past the rounded edges a capsule touches first.
    glm::vec3 GroundNormal(const physics_queries::Hit& hit, const glm::vec3& centre);
    // The face just beyond a contact (the contact's own normal when none is found there).
    glm::vec3 FaceNormal(const physics_queries::Hit& hit, const glm::vec3& centre);
    // A walkable-looking contact met moving across: a slope, or an edge no higher than a step.
    bool Climbable(const Attempt& a, const physics_queries::Hit& hit, const glm::vec3& normal,
                   const glm::vec3& centre);
    // What is left of the move `across` after meeting a wall or a steep slope of normal `n`.
    glm::vec3 AlongWall(Attempt& a, const physics_queries::Hit& hit, const glm::vec3& n, const glm::vec3& across);
    // Small enough across to be walked round (a post, a trunk, a crate), and fixed in place.
    bool Narrow(const Collider& c) const;
    // An edge at `height` no higher than a step above the ground the attempt started on.
    bool WithinStep(const Attempt& a, float height) const;
    int SideOf(const glm::vec3& point, const glm::vec3& centre) const;
    bool Walkable(const glm::vec3& n) const { return n.y >= settings_.minWalkableNormalY; }
    void Note(Attempt& a, const physics_queries::Hit& hit, const glm::vec3& normal, const glm::vec3& centre);

    PhysicsWorld& world_;
    Settings settings_;
    physics_queries::Filter filter_;
    btCapsuleShape shape_;
};

}  // namespace engine
