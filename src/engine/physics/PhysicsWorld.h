#pragma once
// The physics world: Bullet's dynamics world kept in step with the scene. It is
// made when the first collider or body appears, hooks itself into the running
// engine, and lives until the engine goes. Each engine physics step it moves
// Bullet's objects to their transforms, applies the bodies' forces, steps once
// by the fixed step, writes the bodies back and tells trigger enter/leave and
// collision enter to the components of both objects.

#include "engine/core/Engine.h"
#include "engine/physics/ContactTracker.h"

#include <glm/glm.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsObject;
struct BulletParts;
enum class ObjectKind : int;

class PhysicsWorld final : public EngineSystem {
public:
    // The world, or none before the first collider or body.
    static PhysicsWorld* Instance();
    static PhysicsWorld& Ensure();
    // Every collider in the world (switched on, on an active object), in the
    // order they joined. Empty when there is no world.
    static const std::vector<Collider*>& Colliders();

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    // Brings Bullet up to date with the scene before a query: new and changed
    // colliders always, moved transforms once a frame.
    void SyncForQuery();
    // Moves every collider and body to its transform now.
    void SyncTransforms();
    // Moves one collider's Bullet object to its transform now (after a capsule move).
    void SyncPose(Collider& c);
    btDiscreteDynamicsWorld& Bullet();
    // Bounds of everything in the world; false when it is empty.
    bool Bounds(glm::vec3& min, glm::vec3& max) const;
    glm::vec3 VelocityOf(const Collider& c) const;
    // World bounds of the Bullet object holding the collider (a body's: all its
    // colliders); false when it is not in the world.
    bool BoundsOf(const Collider& c, glm::vec3& min, glm::vec3& max) const;

    void PhysicsStep(float dt) override;
    void BeforeSceneChange() override;
    void AfterSceneChange() override;

    ~PhysicsWorld() override;
    // Drops the world (its engine is going away).
    static void Shutdown();

private:
    PhysicsWorld();
    void Sync();
    void SyncStructure();
    void SyncPoses();
    void ApplyBodyInputs(float dt);
    void WriteBack();
    PhysicsObject* Adopt(std::unique_ptr<PhysicsObject> o);
    void Destroy(PhysicsObject* o);
    void WakeAround(const btCollisionObject& o);
    void Detach(Collider& c);
    void BuildSingle(Collider& c, ObjectKind kind);
    void BuildBody(Rigidbody& b, const std::vector<Collider*>& members);

    std::unique_ptr<BulletParts> bullet_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const PhysicsObject*, std::unique_ptr<PhysicsObject>> objects_;
    std::vector<Rigidbody*> dirtyBodies_;
    ContactTracker contacts_;
    bool structureDirty_ = true;
    bool tearingDown_ = false;
    long long posesFrame_ = -1;
    glm::vec3 gravity_{0.0f};
    std::vector<float> scratchKey_;
};

}  // namespace engine
