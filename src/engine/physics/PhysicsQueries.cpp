/*
 * Runs ray, sweep and contact tests through Bullet and translates the results into engine
 * colliders. Each test hands Bullet a collector, which first turns away whole objects with
 * Filter::MayAccept, then maps each result to a collider through its PhysicsObject and child index
 * and checks it with Filter::Accepts. ClipToWorld is the step callers take beforehand to get a
 * finite end point.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_queries {
namespace {

// Longest reach of an unlimited query; the world's bounds cut it long before.
constexpr float kFarthest = 1.0e7f;

// For a compound shape Bullet puts the child's index in m_triangleIndex. For a lone mesh it is a
// triangle number, which does no harm because ColliderAt ignores the index when there is one
// collider.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info != nullptr ? info->m_triangleIndex : -1; }

// Works in two modes: with `all` null it keeps the nearest hit, otherwise it gathers one hit per
// collider.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Filter& f, std::vector<Hit>* all) : filter_(f), all_(all) {
        // Picks Bullet's GJK ray test for convex shapes in place of its faster, approximate
        // default.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's own group and mask check, so the engine's filter alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsObject* o = PhysicsObject::Of(r.m_collisionObject);
        Collider* c = o != nullptr ? o->ColliderAt(ChildOf(r.m_localShapeInfo)) : nullptr;
        // Returning the fraction unchanged lets the ray carry on past a refused collider to
        // whatever lies behind it.
        if (c == nullptr || !filter_.Accepts(*c)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point stays zero here; RayClosest and RayAll work it out from the fraction.
        const Hit hit{c, glm::vec3(0.0f), bullet::ToGlm(n), r.m_hitFraction};
        if (all_ != nullptr) {
            // One collider can be hit several times, as on a mesh with many triangles. Hits at 0.6
            // and then 0.3 leave only the one at 0.3.
            auto same = std::find_if(all_->begin(), all_->end(), [c](const Hit& h) { return h.collider == c; });
            if (same == all_->end()) all_->push_back(hit);
            else if (hit.fraction < same->fraction) *same = hit;
            // This is still 1 in this mode, so Bullet does not cut off farther hits.
            return m_closestHitFraction;
        }
        // `best.fraction` starts at 1, so a hit exactly at the ray's end does not count.
        if (r.m_hitFraction < best.fraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = hit;
        }
        return m_closestHitFraction;
    }
    Hit best;

private:
    const Filter& filter_;
    std::vector<Hit>* all_;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCollector(const Filter& f) : filter_(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsObject* o = PhysicsObject::Of(r.m_hitCollisionObject);
        Collider* c = o != nullptr ? o->ColliderAt(ChildOf(r.m_localShapeInfo)) : nullptr;
        if (c == nullptr || !filter_.Accepts(*c) || r.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Shortens the sweep for the rest of the test, so later results must be strictly nearer to
        // replace this one.
        m_closestHitFraction = r.m_hitFraction;
        // Despite its name, Bullet's sweep hit point is already in world space, so only the normal
        // may need rotating.
        best = {c, bullet::ToGlm(r.m_hitPointLocal), bullet::ToGlm(n), r.m_hitFraction};
        found = true;
        return m_closestHitFraction;
    }
    Hit best;
    bool found = false;

private:
    const Filter& filter_;
};

class ContactCollector final : public btCollisionWorld::ContactResultCallback {
public:
    ContactCollector(const Filter& f, const btCollisionObject& query, float tolerance,
                     const std::function<void(Collider&, const glm::vec3&, float)>& found)
        : filter_(f), query_(query), tolerance_(tolerance), found_(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &query_ && filter_.MayAccept(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports pairs that are close but still apart. With tolerance 0, a separation
        // of 0.01 is dropped and -0.02 is kept.
        if (cp.getDistance() > tolerance_) return 0;
        // The query can be on either side of the pair. This decides which side is the collider and
        // whether the normal must be flipped to point from it toward the query.
        const bool queryFirst = w0->getCollisionObject() == &query_;
        const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
        const PhysicsObject* o = PhysicsObject::Of(other->getCollisionObject());
        Collider* c = o != nullptr ? o->ColliderAt(other->m_index) : nullptr;
        if (c == nullptr || !filter_.Accepts(*c)) return 0;
        // Bullet's normal points from the second object toward the first.
        const glm::vec3 n = bullet::ToGlm(cp.m_normalWorldOnB) * (queryFirst ? 1.0f : -1.0f);
        found_(*c, n, cp.getDistance());
        return 0;
    }

private:
    const Filter& filter_;
    const btCollisionObject& query_;
    float tolerance_;
    // Held by reference like the filter and the query, so the collector must not outlive the call
    // that made it.
    const std::function<void(Collider&, const glm::vec3&, float)>& found_;
};

}  // namespace

bool Filter::Accepts(const Collider& c) const {
    const SceneObject& o = c.GetSceneObject();
    if ((layerMask & MaskOf(o.layer)) == 0) return false;
    if (c.isTrigger && !hitTriggers) return false;
    if (ignored != nullptr && std::find(ignored->begin(), ignored->end(), &c) != ignored->end()) return false;
    if (ignoreBelow != nullptr) {
        // The walk starts at the collider's own transform, so `ignoreBelow` itself is covered as
        // well as its descendants.
        for (const Transform* t = &c.GetTransform(); t != nullptr; t = t->Parent()) {
            if (&t->GetSceneObject() == ignoreBelow) return false;
        }
    }
    return true;
}

bool Filter::MayAccept(const btCollisionObject* o) const {
    const PhysicsObject* p = PhysicsObject::Of(o);
    if (p == nullptr) return false;
    if (p->kind == ObjectKind::Trigger && !hitTriggers) return false;
    // A single collider gets the full check at once. A body with several must pass, since its
    // children may differ in layer; each is checked when it is hit.
    return p->colliders.size() != 1 || Accepts(*p->colliders.front());
}

// Cuts the ray against the grown box one axis at a time, keeping the stretch that lies inside all
// three. With x bounds -10 to 10 and margin 0.1, a ray from x = -20 along +x enters at 9.9 and
// leaves at 30.1, so an unlimited range gives length 30.1, while a range of 5 ends before the box
// and returns false.
bool ClipToWorld(const PhysicsWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 float margin, float& length) {
    glm::vec3 lo, hi;
    if (!(maxDistance > 0.0f) || !world.Bounds(lo, hi)) return false;
    lo -= glm::vec3(margin);
    hi += glm::vec3(margin);
    float near = 0.0f;
    // Replaces an infinite range with a finite one, so the end point can be computed.
    float far = std::min(maxDistance, kFarthest);
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to these two faces, so dividing would be meaningless; it either
        // starts between them or misses.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / direction[axis];
        float t2 = (hi[axis] - origin[axis]) / direction[axis];
        // A negative direction meets the upper face first.
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
    }
    if (far < near) return false;
    // Measured from the origin, not from where the ray enters the box, because the queries start
    // at the origin.
    length = far;
    return length > 0.0f;
}

bool RayClosest(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, const Filter& filter, Hit& hit) {
    RayCollector cb(filter, nullptr);
    world.Bullet().rayTest(bullet::ToBt(from), bullet::ToBt(to), cb);
    if (cb.best.collider == nullptr) return false;
    hit = cb.best;
    hit.point = from + (to - from) * hit.fraction;
    return true;
}

// `hits` should come in empty: entries already there would be matched against new hits and have
// their points recomputed.
void RayAll(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, const Filter& filter,
            std::vector<Hit>& hits) {
    RayCollector cb(filter, &hits);
    world.Bullet().rayTest(bullet::ToBt(from), bullet::ToBt(to), cb);
    for (Hit& h : hits) h.point = from + (to - from) * h.fraction;
}

bool SweepClosest(PhysicsWorld& world, const btConvexShape& shape, const glm::quat& rotation, const glm::vec3& from,
                  const glm::vec3& to, const Filter& filter, Hit& hit) {
    // A sweep that goes nowhere counts as a miss, even if the shape already touches something.
    if (from == to) return false;
    SweepCollector cb(filter);
    const btQuaternion r = bullet::ToBt(rotation);
    // Both ends share one rotation, so the shape slides without turning.
    world.Bullet().convexSweepTest(&shape, btTransform(r, bullet::ToBt(from)), btTransform(r, bullet::ToBt(to)), cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

void Overlaps(PhysicsWorld& world, const btCollisionShape& shape, const bullet::Pose& pose, const Filter& filter,
              float tolerance, const std::function<void(Collider&, const glm::vec3&, float)>& found) {
    // A temporary object that is never added to the world. `found` runs during contactTest,
    // possibly several times for one collider.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose.ToBt());
    ContactCollector cb(filter, query, tolerance, found);
    world.Bullet().contactTest(&query, cb);
}

}  // namespace engine::physics_queries
