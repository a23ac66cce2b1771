/*
 * Checks the arguments of ray, sphere sweep and overlap queries, brings the world up to date and
 * turns what physics_queries finds into engine results. The casts share one path: Prepare syncs
 * the world and normalizes the direction, ClipToWorld makes the range finite, the query runs, and
 * ToRaycastHit converts its hits. The overlap tests meet in Touching instead. Gravity is a plain
 * value kept here; the world reads it when it is created and again at each step, so it can be set
 * before a world exists.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine {
namespace {

namespace pq = physics_queries;

glm::vec3& GravityValue() {
    static glm::vec3 g(0.0f, -9.81f, 0.0f);
    return g;
}

// The world, synced for a query, and the unit direction; none when there is nothing to ask.
PhysicsWorld* Prepare(const glm::vec3& direction, glm::vec3& unit) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN direction is refused along with a zero one.
    // This comes before the sync, so a refused query doesn't pay for one.
    if (w == nullptr || !(length > 1e-12f)) return nullptr;
    unit = direction / length;
    w->SyncForQuery();
    return w;
}

// `length` must be the clipped length the query ran with, since the fraction is relative to it: a
// fraction of 0.25 over 40 m gives a distance of 10.
RaycastHit ToRaycastHit(const pq::Hit& h, float length) {
    RaycastHit out;
    out.collider = h.collider;
    out.rigidbody = h.collider->AttachedRigidbody();
    out.sceneObject = &h.collider->GetSceneObject();
    out.transform = &h.collider->GetTransform();
    out.tag = out.sceneObject->tag;
    out.distance = h.fraction * length;
    out.point = h.point;
    out.normal = h.normal;
    return out;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, bool hitTriggers) {
    glm::vec3 dir;
    float length = 0.0f;
    PhysicsWorld* w = Prepare(direction, dir);
    // The clipped length also keeps an infinite range out of `origin + dir * length`, where
    // infinity times a zero component would be NaN.
    if (w == nullptr || !pq::ClipToWorld(*w, origin, dir, maxDistance, 0.1f, length)) return false;
    pq::Filter filter{layerMask, hitTriggers};
    pq::Hit h;
    if (!pq::RayClosest(*w, origin, origin + dir * length, filter, h)) return false;
    hit = ToRaycastHit(h, length);
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, bool hitTriggers) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    glm::vec3 dir;
    float length = 0.0f;
    PhysicsWorld* w = Prepare(direction, dir);
    if (w == nullptr || !pq::ClipToWorld(*w, origin, dir, maxDistance, 0.1f, length)) return out;
    pq::Filter filter{layerMask, hitTriggers};
    std::vector<pq::Hit> hits;
    pq::RayAll(*w, origin, origin + dir * length, filter, hits);
    // Equal fractions fall back to the collider id, so that ties come out in a fixed order;
    // std::sort alone doesn't promise that.
    std::sort(hits.begin(), hits.end(), [](const pq::Hit& a, const pq::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->Id() < b.collider->Id();
    });
    for (const pq::Hit& h : hits) out.push_back(ToRaycastHit(h, length));
    return out;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, bool hitTriggers) {
    glm::vec3 dir;
    float length = 0.0f;
    PhysicsWorld* w = Prepare(direction, dir);
    // The sphere can touch something while its centre is still a radius outside the world's
    // bounds, so the margin grows by that radius.
    if (w == nullptr || !(radius > 0.0f) || !pq::ClipToWorld(*w, origin, dir, maxDistance, radius + 0.1f, length)) {
        return false;
    }
    const btSphereShape sphere(radius);
    std::vector<const Collider*> atStart;
    pq::Filter filter{layerMask, hitTriggers};
    pq::Overlaps(*w, sphere, {origin, glm::quat(1, 0, 0, 0)}, filter, 0.0f,
                 [&](Collider& c, const glm::vec3&, float) { atStart.push_back(&c); });
    // The filter only points at `atStart`, so the list has to outlive the sweep. Without it, a
    // sphere that starts inside a wall could report that wall instead of what lies ahead.
    filter.ignored = &atStart;
    pq::Hit h;
    if (!pq::SweepClosest(*w, sphere, glm::quat(1, 0, 0, 0), origin, origin + dir * length, filter, h)) return false;
    hit = ToRaycastHit(h, length);
    return true;
}

namespace {

// Every collider touching `shape` at `pose`, once each, oldest first.
std::vector<Collider*> Touching(const btCollisionShape& shape, const bullet::Pose& pose, LayerMask layerMask,
                                bool hitTriggers) {
    std::vector<Collider*> out;
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (w == nullptr) return out;
    w->SyncForQuery();
    pq::Overlaps(*w, shape, pose, pq::Filter{layerMask, hitTriggers}, 0.0f, [&](Collider& c, const glm::vec3&, float) {
        // Overlaps calls back per contact, so one collider can turn up several times.
        if (std::find(out.begin(), out.end(), &c) == out.end()) out.push_back(&c);
    });
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
    return out;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                              bool hitTriggers) {
    if (!(radius > 0.0f)) return {};
    const btSphereShape sphere(radius);
    return Touching(sphere, {center, glm::quat(1, 0, 0, 0)}, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, LayerMask layerMask, bool hitTriggers) {
    if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f)) return {};
    const btBoxShape box(bullet::ToBt(halfExtents));
    return Touching(box, {center, glm::normalize(rotation)}, layerMask, hitTriggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->SyncTransforms();
}

glm::vec3 Physics::Gravity() { return GravityValue(); }

// Takes effect at the next physics step, where ApplyBodyInputs notices the difference and wakes
// the dynamic bodies.
void Physics::SetGravity(const glm::vec3& g) { GravityValue() = g; }

}  // namespace engine
