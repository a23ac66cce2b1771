#pragma once
// One move of a character capsule: sweep up (the step), across and down, sliding
// along what it meets. Internal to the physics folder (CharacterCapsule uses it).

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
    struct Result {
        glm::vec3 position{0.0f};
        int flags = 0;
        std::vector<Contact> contacts;  // first contact with each collider
    };

    CapsuleMover(PhysicsWorld& world, const Settings& settings, const physics_queries::Filter& filter);
    // `start` is the capsule's centre.
    Result Move(const glm::vec3& start, const glm::vec3& motion, bool wasGrounded);

private:
    enum class Stage { Up, Side, Down };
    struct Attempt {
        glm::vec3 position{0.0f};
        int flags = 0;
        bool landedSteep = false;  // the down sweep ended on a slope too steep to stand on
        bool landed = false;       // ... or on ground it can stand on
        float feet = 0.0f;         // height of the capsule's bottom before the move
        float groundHeight = 0.0f; // where it landed
        std::vector<Contact> contacts;
    };
    Attempt Try(const glm::vec3& start, const glm::vec3& horizontal, float vertical, float stepUp);
    void Sweep(Attempt& a, glm::vec3 move, Stage stage);
    glm::vec3 Depenetrate(glm::vec3 p);
    // The normal of the ground under a contact, looking past the rounded edges a capsule touches first.
    glm::vec3 GroundNormal(const physics_queries::Hit& hit, const glm::vec3& centre);
    // The face just beyond a contact (the contact's own normal when none is found there).
    glm::vec3 FaceNormal(const physics_queries::Hit& hit, const glm::vec3& centre);
    // A walkable-looking contact met moving across: a slope, or an edge no higher than a step.
    bool Climbable(const Attempt& a, const physics_queries::Hit& hit, const glm::vec3& normal,
                   const glm::vec3& centre);
    int SideOf(const glm::vec3& point, const glm::vec3& centre) const;
    bool Walkable(const glm::vec3& n) const { return n.y >= settings_.minWalkableNormalY; }
    void Note(Attempt& a, const physics_queries::Hit& hit, const glm::vec3& normal, const glm::vec3& centre);

    PhysicsWorld& world_;
    Settings settings_;
    physics_queries::Filter filter_;
    btCapsuleShape shape_;
};

}  // namespace engine
