/*
 * Mirrors the scene's colliders and rigid bodies into Bullet, steps the simulation and copies the
 * results back to the transforms. Joining only edits lists and sets structureDirty_; SyncStructure
 * later compares what each collider should be with the object it has and rebuilds what differs,
 * and SyncPoses then moves what stayed. A step runs sync, inputs, simulation, write-back and
 * contacts in that order, while queries sync only when something may be stale. objects_ owns the
 * Bullet objects; colliders and bodies hold bare pointers to them, which Destroy clears.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

PhysicsWorld* instance = nullptr;

// Colliders pair up only where something can happen: one side must move, and
// a pair without a trigger needs a dynamic body to push.
struct PairFilter final : btOverlapFilterCallback {
    // Whether `t`, when a trigger, takes in colliders of `other`'s layer.
    static bool Detects(const PhysicsObject& t, const PhysicsObject& other) {
        // Anything but a trigger accepts everything, so the caller can ask in both directions. A
        // body is judged by the layer of its first collider.
        if (t.kind != ObjectKind::Trigger || t.colliders.empty() || other.colliders.empty()) return true;
        const int layer = other.colliders.front()->GetSceneObject().layer;
        // Layers outside 0 to 31 have no bit in the mask and are let through. For layer 3, a mask
        // of 8 gives 8 >> 3 = 1, so the collider is detected.
        return layer < 0 || layer > 31 || ((t.colliders.front()->triggerLayers >> layer) & 1u) != 0;
    }

    // Bullet asks this when two bounding boxes start to overlap, in place of its own group and
    // mask test. Two kinematic bodies, for example, pass the `moving` check but fail the last
    // line, as neither can be pushed; if one side is a trigger that detects the other's layer, the
    // pair is kept.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsObject* a = PhysicsObject::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsObject* b = PhysicsObject::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a == nullptr || b == nullptr) return true;
        if (a->carrier != nullptr && a->carrier == b->carrier) return false;
        if (!a->moving && !b->moving) return false;
        if (!Detects(*a, *b) || !Detects(*b, *a)) return false;
        if (a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger) return true;
        return a->dynamic || b->dynamic;
    }
};

// Keeps the world alive as long as its engine: the engine destroys this object when it goes.
class PhysicsWorldAnchor final : public Component {
public:
    void OnDestroy() override { PhysicsWorld::Shutdown(); }
};

struct Placement {
    ObjectKind kind = ObjectKind::Static;
    Rigidbody* body = nullptr;
    const SceneObject* carrier = nullptr;
};

bool CarriesCapsule(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* capsule = dynamic_cast<const CharacterCapsule*>(c.get()); capsule != nullptr && capsule->InWorld()) {
            return true;
        }
    }
    return false;
}

// The nearest object at or above `c` that has a body or a capsule.
const SceneObject* CarrierOf(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t != nullptr; t = t->Parent()) {
        const SceneObject& o = t->GetSceneObject();
        if (CarriesCapsule(o) || Rigidbody::On(o) != nullptr) return &o;
    }
    return nullptr;
}

// The order of the tests decides: a capsule stays a capsule even with isTrigger set, and a trigger
// gets an object of its own even below a rigid body, so it adds nothing to that body's shape.
Placement Place(const Collider& c) {
    if (dynamic_cast<const CharacterCapsule*>(&c) != nullptr) {
        return {ObjectKind::Capsule, nullptr, &c.GetSceneObject()};
    }
    if (c.isTrigger) return {ObjectKind::Trigger, nullptr, CarrierOf(c)};
    // Terrains never move.
    Rigidbody* body = dynamic_cast<const TerrainCollider*>(&c) != nullptr ? nullptr : c.AttachedRigidbody();
    if (body != nullptr) return {ObjectKind::Body, body, &body->GetSceneObject()};
    return {ObjectKind::Static, nullptr, nullptr};
}

bool Near(const bullet::Pose& a, const bullet::Pose& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), glm::vec3(1e-5f))) &&
           std::fabs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

bullet::Pose PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }
bullet::Pose PoseOf(const ShapeFrame& f) { return {f.position, f.rotation}; }

// Bullet's damping keeps (1 - d)^dt of the velocity; drag keeps 1 - drag × dt.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    // With drag 2 and dt 0.02, `keep` is 0.96 and the result is 1 - 0.96^50, about 0.87; Bullet
    // then keeps 0.13^0.02 = 0.96 of the speed in the step. Once drag × dt reaches 1, the result
    // is 1 and the body stops.
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

btVector3 InertiaOf(const PhysicsObject& o, float mass) {
    btVector3 inertia(0, 0, 0);
    if (o.childShapes.size() == 1 && o.childPoses.front().position == glm::vec3(0.0f)) {
        o.childShapes.front()->calculateLocalInertia(mass, inertia);
    } else if (!o.childShapes.empty()) {
        o.shape->calculateLocalInertia(mass, inertia);
    }
    // Bullet reads a zero inertia as a body that can't be turned. The substitute matches a solid
    // ball of radius 0.5: 0.4 × 0.5² = 0.1 per unit of mass.
    if (inertia.isZero()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // no shape: a small ball
    return inertia;
}

}  // namespace

// The order of the members matters: `world` is built from pointers to the parts above it, so it is
// declared last, built last and destroyed first.
struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// ---------------------------------------------------------------- lifetime

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletParts>()) {
    bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet_->filter);
    // Static objects move only when their transform does; those are updated one by one.
    bullet_->world.setForceUpdateAllAabbs(false);
    gravity_ = Physics::Gravity();
    bullet_->world.setGravity(bullet::ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies can outlive the world. With the flag cleared, a later RemoveCollider or
    // RemoveBody does nothing, and they are free to join a new world.
    for (Collider* c : colliders_) {
        c->registered_ = false;
        c->object_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->registered_ = false;
        b->object_ = nullptr;
    }
    for (auto& [_, o] : objects_) bullet_->world.removeCollisionObject(o->object.get());
    objects_.clear();
    if (instance == this) instance = nullptr;
}

PhysicsWorld* PhysicsWorld::Instance() { return instance; }

PhysicsWorld& PhysicsWorld::Ensure() {
    if (instance == nullptr) {
        // Set before the engine calls below, so that a nested Ensure finds this world instead of
        // making a second one.
        instance = new PhysicsWorld();
        Engine& engine = Engine::Get();
        engine.AddSystem(instance);
        SceneObject* anchor = engine.CreateObject("PhysicsWorld");
        engine.KeepAcrossScenes(anchor);
        anchor->AddComponent<PhysicsWorldAnchor>();
    }
    return *instance;
}

void PhysicsWorld::Shutdown() {
    PhysicsWorld* w = instance;
    if (w == nullptr) return;
    // Cleared first, so a nested or second call returns at once. The engine drops its pointer
    // before the delete, and is skipped when it no longer exists.
    instance = nullptr;
    if (Engine::Exists()) Engine::Get().RemoveSystem(w);
    delete w;
}

const std::vector<Collider*>& PhysicsWorld::Colliders() {
    static const std::vector<Collider*> none;
    return instance != nullptr ? instance->colliders_ : none;
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return bullet_->world; }

// ---------------------------------------------------------------- joining and leaving

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    Detach(c);
    std::erase(colliders_, &c);
    // Comes last because it can call components of the other side; by then the collider is out of
    // the list and has no Bullet object.
    contacts_.Forget(c, !tearingDown_);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    bodies_.push_back(&b);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.registered_) return;
    b.registered_ = false;
    // Copied because Destroy frees the object that holds the list, and held as Ref because the
    // leave calls below run component code, which may remove a collider.
    std::vector<Ref<Collider>> members;
    if (PhysicsObject* o = b.object_) {
        for (Collider* c : o->colliders) members.emplace_back(c);
        Destroy(o);
    }
    std::erase(bodies_, &b);
    structureDirty_ = true;
    for (const Ref<Collider>& c : members) {
        if (c) contacts_.Forget(*c, !tearingDown_);
    }
}

void PhysicsWorld::BeforeSceneChange() { tearingDown_ = true; }

void PhysicsWorld::AfterSceneChange() { tearingDown_ = false; }

// ---------------------------------------------------------------- Bullet objects

PhysicsObject* PhysicsWorld::Adopt(std::unique_ptr<PhysicsObject> o) {
    PhysicsObject* raw = o.get();
    // The way back from a Bullet object to ours, used by PairFilter through PhysicsObject::Of. It
    // has to be set before the object joins the world, since adding it can already run the filter.
    raw->object->setUserPointer(raw);
    objects_[raw] = std::move(o);
    return raw;
}

void PhysicsWorld::WakeAround(const btCollisionObject& o) {
    // Bodies asleep on (or against) something that leaves or moves would hang in the air.
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* rb = btRigidBody::upcast(other); rb != nullptr && !rb->isStaticOrKinematicObject()) {
                rb->activate(true);
            }
            return true;
        }
    } waker;
    // Uses the pose Bullet has now, so callers run this before they move or remove the object. The
    // margin reaches bodies that rest with a small gap.
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 margin(0.1f, 0.1f, 0.1f);
    bullet_->broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::Destroy(PhysicsObject* o) {
    if (o == nullptr) return;
    if (!o->dynamic) WakeAround(*o->object);
    bullet_->world.removeCollisionObject(o->object.get());
    // Nothing may keep pointing at what the last line frees. For a body this detaches all its
    // colliders at once, not just the one that changed.
    for (Collider* c : o->colliders) c->object_ = nullptr;
    if (o->body != nullptr) o->body->object_ = nullptr;
    objects_.erase(o);
}

void PhysicsWorld::Detach(Collider& c) {
    PhysicsObject* o = c.object_;
    if (o == nullptr) return;
    if (o->kind == ObjectKind::Body) {
        // The body is rebuilt from its remaining colliders.
        if (o->body != nullptr) dirtyBodies_.push_back(o->body);
        structureDirty_ = true;
    }
    Destroy(o);
}

void PhysicsWorld::BuildSingle(Collider& c, ObjectKind kind) {
    auto o = std::make_unique<PhysicsObject>();
    o->kind = kind;
    o->colliders = {&c};
    // scratchKey_ holds the key SyncStructure has just made for this collider, so BuildSingle is
    // only valid right after that.
    o->keys.push_back(scratchKey_);
    o->shape = c.CreateShape(c.WorldScale(), false);
    o->pose = PoseOf(c.Frame());
    if (kind == ObjectKind::Static) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, o->shape.get());
        info.m_startWorldTransform = o->pose.ToBt();
        o->object = std::make_unique<btRigidBody>(info);
    } else {
        o->object = std::make_unique<btCollisionObject>();
        o->object->setCollisionShape(o->shape.get());
        o->object->setWorldTransform(o->pose.ToBt());
        // Bullet skips a pair when both sides are inactive. Kept awake, a trigger still has its
        // contacts with a sleeping body refreshed.
        o->object->setActivationState(DISABLE_DEACTIVATION);
        o->carrier = kind == ObjectKind::Capsule ? &c.GetSceneObject() : CarrierOf(c);
        o->moving = o->carrier != nullptr;
        int flags = o->object->getCollisionFlags();
        if (kind == ObjectKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (o->moving) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        else flags |= btCollisionObject::CF_STATIC_OBJECT;
        o->object->setCollisionFlags(flags);
    }
    PhysicsObject* raw = Adopt(std::move(o));
    c.object_ = raw;
    c.child_ = 0;
    if (auto* rb = raw->RigidBody()) bullet_->world.addRigidBody(rb);
    else bullet_->world.addCollisionObject(raw->object.get());
}

void PhysicsWorld::BuildBody(Rigidbody& b, const std::vector<Collider*>& members) {
    Destroy(b.object_);
    auto o = std::make_unique<PhysicsObject>();
    o->kind = ObjectKind::Body;
    o->body = &b;
    o->moving = true;
    // A body that shares its object with a capsule in the world is treated as kinematic, because
    // the capsule moves by its own sweeps.
    o->dynamic = !b.isKinematic && !CarriesCapsule(b.GetSceneObject());
    o->carrier = &b.GetSceneObject();
    o->pose = PoseOf(b.GetTransform());
    for (Collider* c : members) {
        // Has to be laid out just as in SyncStructure, shape values followed by the scale;
        // otherwise the keys would differ on every sync and the body would be rebuilt each time.
        std::vector<float> key;
        c->AppendShapeKey(key);
        const glm::vec3 scale = c->WorldScale();
        key.insert(key.end(), {scale.x, scale.y, scale.z});
        o->keys.push_back(std::move(key));
        // Convex children only, so a hit's child index always names the collider.
        o->childShapes.push_back(c->CreateShape(scale, true));
        o->childPoses.push_back(PoseOf(c->Frame()).RelativeTo(o->pose));
    }
    // One collider right on the body's origin needs no compound around it.
    const bool alone = members.size() == 1 && &members.front()->GetSceneObject() == &b.GetSceneObject() &&
                       Near(o->childPoses.front(), bullet::Pose{});
    if (members.empty()) {
        o->shape = std::make_unique<btEmptyShape>();
    } else if (!alone) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
        for (size_t i = 0; i < members.size(); ++i) {
            // Children go in by member order, so the child index Bullet reports is also the index
            // into `colliders`. The compound only refers to the shapes; childShapes owns them.
            compound->addChildShape(o->childPoses[i].ToBt(), o->childShapes[i].get());
        }
        o->shape = std::move(compound);
    }
    btCollisionShape* shape = alone ? o->childShapes.front().get() : o->shape.get();
    o->colliders = members;
    o->mass = o->dynamic ? std::max(b.mass, 1e-4f) : 0.0f;
    const btVector3 inertia = o->dynamic ? InertiaOf(*o, o->mass) : btVector3(0, 0, 0);
    btRigidBody::btRigidBodyConstructionInfo info(o->mass, nullptr, shape, inertia);
    info.m_startWorldTransform = o->pose.ToBt();
    o->object = std::make_unique<btRigidBody>(info);
    btRigidBody* rb = o->RigidBody();
    if (o->dynamic) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // For half extents of 0.5, 0.1 and 1 the smallest is 0.1: Bullet sweeps the body once it
        // moves more than 0.1 in a step, with a sphere of radius 0.08. The floor of 0.01 keeps a
        // flat or empty shape from giving 0, which would switch this off.
        const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        // Fast small bodies would pass through thin things between two steps.
        rb->setCcdMotionThreshold(smallest);
        rb->setCcdSweptSphereRadius(smallest * 0.8f);
        // A rebuild in mid-flight, say because a collider was added, carries on with the velocity
        // the component holds.
        rb->setLinearVelocity(bullet::ToBt(b.velocity));
        rb->setAngularVelocity(bullet::ToBt(b.angularVelocity));
        // Without this flag addRigidBody would overwrite the gravity set below with the world's,
        // even for a body with useGravity off.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o->gravityOn = b.useGravity;
        rb->setGravity(b.useGravity ? bullet::ToBt(gravity_) : btVector3(0, 0, 0));
    } else {
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
    }
    // Marks these values as already handed over, so ApplyBodyInputs doesn't take them for a change
    // made by code.
    b.writtenVelocity_ = b.velocity;
    b.writtenAngularVelocity_ = b.angularVelocity;
    PhysicsObject* raw = Adopt(std::move(o));
    b.object_ = raw;
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->object_ = raw;
        members[i]->child_ = static_cast<int>(i);
    }
    bullet_->world.addRigidBody(rb);
}

// ---------------------------------------------------------------- keeping in step with the scene

void PhysicsWorld::SyncStructure() {
    structureDirty_ = false;
    std::unordered_map<Rigidbody*, std::vector<Collider*>> members;
    std::vector<Rigidbody*> dirty = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    for (Collider* c : colliders_) {
        const Placement p = Place(*c);
        scratchKey_.clear();
        c->AppendShapeKey(scratchKey_);
        const glm::vec3 scale = c->WorldScale();
        scratchKey_.insert(scratchKey_.end(), {scale.x, scale.y, scale.z});
        PhysicsObject* o = c->object_;
        bool same = o != nullptr && o->kind == p.kind && o->keys[c->child_] == scratchKey_;
        if (same && p.kind == ObjectKind::Body) same = o->body == p.body;
        else if (same) same = o->carrier == p.carrier;
        if (p.kind == ObjectKind::Body) members[p.body].push_back(c);
        if (same) continue;
        if (o != nullptr) {
            if (o->kind == ObjectKind::Body && o->body != nullptr) dirty.push_back(o->body);
            // Destroying a body's object clears object_ on every collider in it. Siblings later in
            // the loop then count as changed, and earlier ones are hooked up again by BuildBody,
            // because the body was put in `dirty` above.
            Destroy(o);
        }
        if (p.kind == ObjectKind::Body) dirty.push_back(p.body);
        else BuildSingle(*c, p.kind);
    }
    for (Rigidbody* b : bodies_) {
        PhysicsObject* o = b->object_;
        const bool dynamic = !b->isKinematic && !CarriesCapsule(b->GetSceneObject());
        const bool rebuild = o == nullptr || o->dynamic != dynamic || o->colliders != members[b] ||
                             std::find(dirty.begin(), dirty.end(), b) != dirty.end();
        if (rebuild) BuildBody(*b, members[b]);
    }
}

void PhysicsWorld::SyncPose(Collider& c) {
    PhysicsObject* o = c.object_;
    if (o == nullptr || o->kind == ObjectKind::Body) return;
    const bullet::Pose pose = PoseOf(c.Frame());
    if (pose == o->pose) return;
    // Done before the move, so that bodies resting at the old place wake and fall.
    if (o->kind == ObjectKind::Static) WakeAround(*o->object);
    o->pose = pose;
    o->object->setWorldTransform(pose.ToBt());
    o->object->setInterpolationWorldTransform(pose.ToBt());
    // The world refreshes only active objects by itself, and queries may run before the next step.
    bullet_->world.updateSingleAabb(o->object.get());
}

void PhysicsWorld::SyncPoses() {
    posesFrame_ = Time::FrameCount();
    for (Collider* c : colliders_) SyncPose(*c);
    for (Rigidbody* b : bodies_) {
        PhysicsObject* o = b->object_;
        if (o == nullptr) continue;
        btRigidBody* rb = o->RigidBody();
        const bullet::Pose pose = PoseOf(b->GetTransform());
        if (!(pose == o->pose)) {
            o->pose = pose;
            rb->setWorldTransform(pose.ToBt());
            // A dynamic body moved by code is teleported; a kinematic one keeps its
            // previous pose for the step, so it pushes with the speed it moved at.
            if (o->dynamic) {
                rb->setInterpolationWorldTransform(pose.ToBt());
                rb->activate(true);
            }
            bullet_->world.updateSingleAabb(rb);
        }
        auto* compound = dynamic_cast<btCompoundShape*>(o->shape.get());
        for (size_t i = 0; compound != nullptr && i < o->colliders.size(); ++i) {
            const bullet::Pose relative = PoseOf(o->colliders[i]->Frame()).RelativeTo(o->pose);
            // The relative pose is worked out afresh from world poses, so without the tolerance
            // rounding alone could update the compound again and again.
            if (Near(relative, o->childPoses[i])) continue;
            o->childPoses[i] = relative;
            compound->updateChildTransform(static_cast<int>(i), relative.ToBt(), true);
            bullet_->world.updateSingleAabb(rb);
        }
    }
}

void PhysicsWorld::Sync() {
    SyncStructure();
    SyncPoses();
}

void PhysicsWorld::SyncForQuery() {
    // For queries, poses are synced once a frame unless the structure changes, so a transform
    // moved after that shows up only with SyncTransforms, a step, a structure change or a new
    // frame.
    if (structureDirty_ || posesFrame_ != Time::FrameCount()) Sync();
}

void PhysicsWorld::SyncTransforms() { Sync(); }

// ---------------------------------------------------------------- the step

void PhysicsWorld::ApplyBodyInputs(float dt) {
    const glm::vec3 g = Physics::Gravity();
    const bool gravityChanged = g != gravity_;
    if (gravityChanged) {
        gravity_ = g;
        bullet_->world.setGravity(bullet::ToBt(g));
    }
    for (Rigidbody* b : bodies_) {
        PhysicsObject* o = b->object_;
        btRigidBody* rb = o != nullptr ? o->RigidBody() : nullptr;
        if (rb != nullptr && o->dynamic) {
            bool wake = false;
            // The same floor as in BuildBody. o->mass holds the floored value, so a raw mass of 0
            // would look like a change at every step.
            const float mass = std::max(b->mass, 1e-4f);
            if (mass != o->mass) {
                o->mass = mass;
                rb->setMassProps(mass, InertiaOf(*o, mass));
                rb->updateInertiaTensor();
                wake = true;
            }
            // Only a value that differs from the last one written was set by code. Passing it on
            // regardless would wake the body each step and keep it from falling asleep.
            if (b->velocity != b->writtenVelocity_) {
                rb->setLinearVelocity(bullet::ToBt(b->velocity));
                wake = true;
            }
            if (b->angularVelocity != b->writtenAngularVelocity_) {
                rb->setAngularVelocity(bullet::ToBt(b->angularVelocity));
                wake = true;
            }
            if (b->useGravity != o->gravityOn || gravityChanged) {
                o->gravityOn = b->useGravity;
                rb->setGravity(b->useGravity ? bullet::ToBt(g) : btVector3(0, 0, 0));
                wake = true;
            }
            const bool all = b->freezeRotation;
            // Bullet multiplies forces and impulses by these factors as they are applied, so they
            // have to be set before the block below.
            rb->setAngularFactor(btVector3(all || b->freezeRotationX ? 0 : 1, all || b->freezeRotationY ? 0 : 1,
                                           all || b->freezeRotationZ ? 0 : 1));
            rb->setLinearFactor(
                btVector3(b->freezePositionX ? 0 : 1, b->freezePositionY ? 0 : 1, b->freezePositionZ ? 0 : 1));
            rb->setDamping(DampingFor(b->drag, dt), DampingFor(b->angularDrag, dt));
            const glm::vec3 zero(0.0f);
            if (b->force_ != zero || b->torque_ != zero || b->impulse_ != zero || b->angularImpulse_ != zero ||
                b->angularVelocityChange_ != zero) {
                rb->applyCentralForce(bullet::ToBt(b->force_));
                rb->applyTorque(bullet::ToBt(b->torque_));
                rb->applyCentralImpulse(bullet::ToBt(b->impulse_));
                rb->applyTorqueImpulse(bullet::ToBt(b->angularImpulse_));
                rb->setAngularVelocity(rb->getAngularVelocity() + bullet::ToBt(b->angularVelocityChange_));
                wake = true;
            }
            if (wake) rb->activate(true);
            // Taken after the inputs and before the solver changes it, so VelocityOf can give the
            // speed a body had going into a collision.
            o->velocityBeforeStep = bullet::ToGlm(rb->getLinearVelocity());
        }
        // Cleared for kinematic bodies too; otherwise inputs could pile up and act all at once
        // when the body becomes dynamic.
        b->force_ = b->torque_ = b->impulse_ = b->angularImpulse_ = b->angularVelocityChange_ = glm::vec3(0.0f);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        PhysicsObject* o = b->object_;
        if (o == nullptr || !o->dynamic) continue;
        const btRigidBody* rb = o->RigidBody();
        if (rb->isActive()) {
            const bullet::Pose pose = bullet::Pose::FromBt(rb->getWorldTransform());
            Transform& t = b->GetTransform();
            t.SetPosition(pose.position);
            t.SetRotation(pose.rotation);
            o->pose = PoseOf(t);  // read back, so a later change by code shows
        }
        b->velocity = b->writtenVelocity_ = bullet::ToGlm(rb->getLinearVelocity());
        b->angularVelocity = b->writtenAngularVelocity_ = bullet::ToGlm(rb->getAngularVelocity());
    }
}

void PhysicsWorld::PhysicsStep(float dt) {
    // Not SyncForQuery: transforms may have moved since a query synced them earlier in the same
    // frame.
    Sync();
    ApplyBodyInputs(dt);
    // With 0 substeps Bullet takes a single step of dt, without splitting it or saving up time.
    bullet_->world.stepSimulation(dt, 0);
    WriteBack();
    // Runs last, so components called from here see the transforms and velocities after the step.
    contacts_.Update(bullet_->dispatcher, *this);
}

// ---------------------------------------------------------------- for queries

bool PhysicsWorld::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (objects_.empty()) return false;
    btVector3 lo, hi;
    bullet_->broadphase.getBroadphaseAabb(lo, hi);
    min = bullet::ToGlm(lo);
    max = bullet::ToGlm(hi);
    return true;
}

bool PhysicsWorld::BoundsOf(const Collider& c, glm::vec3& min, glm::vec3& max) const {
    const PhysicsObject* o = c.object_;
    // A collider that has joined but not yet been synced has no bounds. For a member of a body
    // this is the box around the whole body's shape.
    if (o == nullptr || o->object == nullptr) return false;
    btVector3 lo, hi;
    o->object->getCollisionShape()->getAabb(o->object->getWorldTransform(), lo, hi);
    min = bullet::ToGlm(lo);
    max = bullet::ToGlm(hi);
    return true;
}

glm::vec3 PhysicsWorld::VelocityOf(const Collider& c) const {
    const PhysicsObject* o = c.object_;
    if (o == nullptr) return glm::vec3(0.0f);
    if (o->kind == ObjectKind::Body && o->dynamic) return o->velocityBeforeStep;
    if (const auto* capsule = dynamic_cast<const CharacterCapsule*>(&c)) return capsule->velocity;
    return glm::vec3(0.0f);
}

}  // namespace engine
