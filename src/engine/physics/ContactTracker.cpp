/*
 * Turns the contact points Bullet found into enter and leave calls on components. Update gathers
 * the points, groups them by collider pair and compares the pairs with those kept in pairs_ from
 * the previous run: a new pair gives an enter event, a vanished trigger pair a leave. The calls
 * come last, leaves before enters, once pairs_ has been replaced. Components may destroy or switch
 * off colliders during them, so events hold Refs that are tested before each call. Forget ends a
 * single collider's pairs outside that cycle.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// A collision pair starts once the shapes are this close.
constexpr float kCollisionStartDistance = 0.01f;

// One contact point with its pair, the lower id as a. The manifold is read again only before the
// first component is called.
struct Candidate {
    std::uint64_t idA, idB;
    Collider* a;
    Collider* b;
    bool trigger;
    float distance;
    const btPersistentManifold* manifold;
    int point;
    bool aIsBody0;
};

struct Event {
    bool enter = false;
    bool trigger = false;
    std::uint64_t idA = 0, idB = 0;
    Ref<Collider> a, b;
    Collision forA, forB;  // collision enter only
};

// Every component that hears about `self`'s contacts: its object's, then its body's object's.
std::vector<Ref<Component>> Listeners(Collider& self) {
    // The list is a copy made of Refs, because a listener may add or destroy components while it
    // is being walked.
    std::vector<Ref<Component>> out;
    SceneObject& own = self.GetSceneObject();
    for (const auto& c : own.Components()) out.emplace_back(c.get());
    // A body on the collider's own object is passed over, or its components would be told twice.
    if (Rigidbody* body = self.AttachedRigidbody(); body != nullptr && &body->GetSceneObject() != &own) {
        for (const auto& c : body->GetSceneObject().Components()) out.emplace_back(c.get());
    }
    return out;
}

// Each listener is tested just before its turn, since an earlier one may have destroyed it or
// switched it off. A standard exception is logged and the others still get the call; the round
// ends once self is gone.
template <typename Call>
void TellAll(Collider& self, Call call) {
    const Ref<Collider> guard(&self);
    for (const Ref<Component>& ref : Listeners(self)) {
        Component* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::ErrorAt(c, "{0}", e.what());
        }
        if (!guard) return;
    }
}

void FillCollision(Collision& out, Collider& self, Collider& other, const PhysicsWorld& world) {
    out.collider = &other;
    out.rigidbody = other.AttachedRigidbody();
    out.sceneObject = &other.GetSceneObject();
    out.transform = &other.GetTransform();
    out.relativeVelocity = world.VelocityOf(other) - world.VelocityOf(self);
    glm::vec3 sum(0.0f);
    for (const ContactPoint& p : out.contacts) sum += p.normal;
    // Opposite normals can cancel out, and normalizing a sum near zero would give a meaningless
    // result, so it is kept as it is.
    out.normal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : sum;
}

}  // namespace

void ContactTracker::TellTriggerEnter(Collider& self, Collider& other) {
    TellAll(self, [&](Component& c) { c.OnTriggerEnter(other); });
}

void ContactTracker::TellTriggerLeave(Collider& self, Collider& other) {
    TellAll(self, [&](Component& c) { c.OnTriggerLeave(other); });
}

void ContactTracker::TellCollisionEnter(Collider& self, const Collision& collision) {
    TellAll(self, [&](Component& c) { c.OnCollisionEnter(collision); });
}

// The binary search relies on pairs_ being in id order: Update adds pairs in that order and Forget
// erases without reordering. The key carries ids only.
bool ContactTracker::Has(std::uint64_t idA, std::uint64_t idB) const {
    Pair key;
    key.idA = idA;
    key.idB = idB;
    return std::binary_search(pairs_.begin(), pairs_.end(), key);
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, const PhysicsWorld& world) {
    std::vector<Candidate> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsObject* o0 = PhysicsObject::Of(m->getBody0());
        const PhysicsObject* o1 = PhysicsObject::Of(m->getBody1());
        if (o0 == nullptr || o1 == nullptr) continue;
        const bool trigger = o0->kind == ObjectKind::Trigger || o1->kind == ObjectKind::Trigger;
        if (!trigger && !o0->dynamic && !o1->dynamic) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // One manifold can hold points of several child colliders of a body, so the collider
            // is looked up for each point.
            Collider* c0 = o0->ColliderAt(p.m_index0);
            Collider* c1 = o1->ColliderAt(p.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            // Ordering by id gives a pair the same key whichever object Bullet lists first.
            const bool zeroFirst = c0->Id() < c1->Id();
            Collider* a = zeroFirst ? c0 : c1;
            Collider* b = zeroFirst ? c1 : c0;
            found.push_back({a->Id(), b->Id(), a, b, trigger, p.getDistance(), m, j, zeroFirst});
        }
    }
    // Sorting puts a pair's points side by side, the smallest distance first, and leaves the pairs
    // in the order the binary searches need.
    std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) {
        return std::tie(x.idA, x.idB, x.distance) < std::tie(y.idA, y.idB, y.distance);
    });

    std::vector<Pair> next;
    std::vector<Event> events;
    for (size_t i = 0; i < found.size();) {
        size_t end = i;
        while (end < found.size() && found[end].idA == found[i].idA && found[end].idB == found[i].idB) ++end;
        const Candidate& first = found[i];  // the deepest point of the pair
        const bool was = Has(first.idA, first.idB);
        // Starting is stricter than staying, which prevents repeated enters: a solid pair that
        // starts at 0.005 and drifts to 0.015 is kept while Bullet still reports a point for it. A
        // trigger pair needs real overlap to start.
        const bool enters = first.trigger ? first.distance < 0.0f : first.distance < kCollisionStartDistance;
        if (was || enters) {
            Pair p;
            p.idA = first.idA;
            p.idB = first.idB;
            p.a.Reset(first.a);
            p.b.Reset(first.b);
            p.trigger = first.trigger;
            next.push_back(std::move(p));
        }
        if (!was && enters) {
            Event e;
            e.enter = true;
            e.trigger = first.trigger;
            e.idA = first.idA;
            e.idB = first.idB;
            e.a.Reset(first.a);
            e.b.Reset(first.b);
            if (!first.trigger) {
                for (size_t k = i; k < end; ++k) {
                    const Candidate& c = found[k];
                    const btManifoldPoint& p = c.manifold->getContactPoint(c.point);
                    // Bullet's normal points from body 1 toward body 0.
                    const glm::vec3 towardA = bullet::ToGlm(p.m_normalWorldOnB) * (c.aIsBody0 ? 1.0f : -1.0f);
                    const glm::vec3 at = bullet::ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                    e.forA.contacts.push_back({at, towardA, p.getDistance(), c.a, c.b});
                    e.forB.contacts.push_back({at, -towardA, p.getDistance(), c.b, c.a});
                }
                // Filled in for both sides before any component is called, so the velocities are
                // not yet altered by a listener.
                FillCollision(e.forA, *first.a, *first.b, world);
                FillCollision(e.forB, *first.b, *first.a, world);
            }
            events.push_back(std::move(e));
        }
        i = end;
    }
    std::vector<Event> leaves;
    for (const Pair& old : pairs_) {
        // Only triggers have a leave call; a solid pair that ended just drops out of pairs_.
        if (!old.trigger || std::binary_search(next.begin(), next.end(), old)) continue;
        Event e;
        e.trigger = true;
        e.idA = old.idA;
        e.idB = old.idB;
        e.a = old.a;
        e.b = old.b;
        leaves.push_back(std::move(e));
    }
    // Replaced before the calls, so that a Forget made during one acts on the new pairs and the
    // check below notices it.
    pairs_ = std::move(next);

    for (Event& e : leaves) {
        // These pairs have already left pairs_, so only the colliders' existence can be tested
        // here.
        if (e.a && e.b) TellTriggerLeave(*e.a, *e.b);
        if (e.a && e.b) TellTriggerLeave(*e.b, *e.a);
    }
    // A call may end a pair (a collider switched off); later calls for it are skipped.
    const auto live = [&](const Event& e) { return e.a && e.b && Has(e.idA, e.idB); };
    for (Event& e : events) {
        if (e.trigger) {
            if (live(e)) TellTriggerEnter(*e.a, *e.b);
            if (live(e)) TellTriggerEnter(*e.b, *e.a);
        } else {
            if (live(e)) TellCollisionEnter(*e.a, e.forA);
            if (live(e)) TellCollisionEnter(*e.b, e.forB);
        }
    }
}

// The pairs are taken out before anyone is told, so a listener that leads back here neither finds
// them again nor disturbs the loop.
void ContactTracker::Forget(Collider& c, bool notify) {
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.idA != c.Id() && p.idB != c.Id()) return false;
        ended.push_back(p);
        return true;
    });
    if (!notify) return;
    for (const Pair& p : ended) {
        Collider* other = p.idA == c.Id() ? p.b.Get() : p.a.Get();
        // Only the other side hears of the leave, and only while it is in the world itself; solid
        // pairs end silently.
        if (p.trigger && other != nullptr && other->InWorld()) TellTriggerLeave(*other, c);
    }
}

}  // namespace engine
