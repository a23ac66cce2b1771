#pragma once
// Which colliders touch, step to step, and the enter/leave calls that follow.
// A trigger pair enters once the shapes overlap and leaves once Bullet drops
// the contact; a collision pair (one side a dynamic body) enters once the
// shapes come within a centimetre. Calls go to the enabled components of each
// collider's object (and of its body's object when that is another one), in
// the order of the colliders' ids, after the step.

#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace engine {

class Collider;
class PhysicsWorld;
struct Collision;

class ContactTracker {
public:
    // Reads Bullet's contact manifolds after a step and makes the calls.
    void Update(btCollisionDispatcher& dispatcher, const PhysicsWorld& world);
    // `c` leaves the world: its pairs end, and with `notify` the other side of
    // each trigger pair is told it left.
    void Forget(Collider& c, bool notify);
    void Clear() { pairs_.clear(); }

    // The calls themselves, to every enabled component of the object (and of the body's object).
    static void TellTriggerEnter(Collider& self, Collider& other);
    static void TellTriggerLeave(Collider& self, Collider& other);
    static void TellCollisionEnter(Collider& self, const Collision& collision);

private:
    struct Pair {
        std::uint64_t idA = 0, idB = 0;  // idA < idB
        Ref<Collider> a, b;
        bool trigger = false;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    bool Has(std::uint64_t idA, std::uint64_t idB) const;
    std::vector<Pair> pairs_;  // sorted
};

}  // namespace engine
