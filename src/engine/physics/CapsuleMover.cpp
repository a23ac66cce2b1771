#include "engine/physics/CapsuleMover.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace pq = physics_queries;

namespace {
constexpr int kSlides = 6;  // sweeps a stage may take, sliding along what it meets
// Share of the move kept going round a narrow obstacle met head-on (sin 20°): a
// trunk in the way is walked round, not leaned on.
constexpr float kRoundShare = 0.34f;
constexpr float kNarrowRadii = 4.0f;  // widest obstacle walked round, in capsule radii
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

CapsuleMover::CapsuleMover(PhysicsWorld& world, const Settings& settings, const pq::Filter& filter)
    : world_(world), settings_(settings), filter_(filter), shape_(settings.radius, 2.0f * settings.halfLength) {}

CapsuleMover::Result CapsuleMover::Move(const glm::vec3& start, const glm::vec3& motion, bool wasGrounded,
                                        const Carry& carry) {
    const glm::vec3 from = Depenetrate(start);
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    const float vertical = motion.y;
    const bool stepping =
        wasGrounded && vertical <= 0.0f && glm::length(horizontal) > 1e-6f && settings_.stepOffset > 0.0f;
    Carry before = carry;
    before.onGround = carry.onGround && wasGrounded;
    Attempt a = Try(from, horizontal, vertical, stepping ? settings_.stepOffset : 0.0f, before);
    // Stepping up must not carry the capsule onto a slope it could not walk up,
    // nor onto an edge higher than a step (its rounded bottom can rest on one).
    const bool tooHigh = a.landed && !WithinStep(a, a.groundHeight);
    if (stepping && ((a.landedSteep && a.position.y > from.y + 1e-4f) || tooHigh)) {
        a = Try(from, horizontal, vertical, 0.0f, before);
    }
    // Walking down a slope or a step: keep to ground that falls away by up to a step.
    if ((a.flags & CollisionFlags::Below) == 0 && wasGrounded && vertical <= 0.0f && !a.landedSteep) {
        Attempt probe;
        probe.position = a.position;
        Sweep(probe, glm::vec3(0.0f, -(settings_.stepOffset + settings_.skin), 0.0f), Stage::Down);
        if (probe.landed && !probe.landedSteep) {
            a.landed = true;
            a.groundHeight = probe.groundHeight;
            a.position = probe.position;
            a.flags |= probe.flags;
            a.contacts.insert(a.contacts.end(), probe.contacts.begin(), probe.contacts.end());
        }
    }
    Result r;
    r.position = a.position;
    r.flags = a.flags;
    if (a.rounding) r.carry.round = a.round;
    r.carry.onGround = (a.flags & CollisionFlags::Below) != 0 && a.landed;
    r.carry.groundHeight = a.groundHeight;
    for (const Contact& c : a.contacts) {
        const bool seen = std::any_of(r.contacts.begin(), r.contacts.end(),
                                      [&](const Contact& k) { return k.collider == c.collider; });
        if (!seen) r.contacts.push_back(c);
    }
    return r;
}

CapsuleMover::Attempt CapsuleMover::Try(const glm::vec3& start, const glm::vec3& horizontal, float vertical,
                                        float stepUp, const Carry& carry) {
    Attempt a;
    a.position = start;
    a.round = carry.round;
    a.feet = start.y - settings_.halfLength - settings_.radius;
    // Resting on an edge, the rounded bottom hangs below the ground it stands on.
    // Off the ground (a jump) an edge is measured from the feet and their skin, so a
    // jump still carries the body up onto a ledge its feet nearly clear.
    a.base = carry.onGround ? carry.groundHeight : a.feet + settings_.skin;
    const float up = stepUp + std::max(vertical, 0.0f);
    if (up > 0.0f) Sweep(a, glm::vec3(0.0f, up, 0.0f), Stage::Up);
    const float raised = std::clamp(a.position.y - start.y, 0.0f, stepUp);
    if (glm::length(horizontal) > 0.0f) Sweep(a, horizontal, Stage::Side);
    const float down = raised + std::max(-vertical, 0.0f);
    if (down > 0.0f) Sweep(a, glm::vec3(0.0f, -down, 0.0f), Stage::Down);
    return a;
}

void CapsuleMover::Sweep(Attempt& a, glm::vec3 remaining, Stage stage) {
    const float skin = settings_.skin;
    std::vector<const Collider*> passed;  // met edge-on: they do not stand in the way of this stage
    pq::Filter filter = filter_;
    filter.ignored = &passed;
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-5f) return;
        const glm::vec3 dir = remaining / length;
        pq::Hit hit;
        if (!pq::SweepClosest(world_, shape_, kUpright, a.position, a.position + dir * (length + skin), filter, hit)) {
            a.position += remaining;
            return;
        }
        const float reach = hit.fraction * (length + skin);
        const glm::vec3 centreAtHit = a.position + dir * reach;
        glm::vec3 n = glm::length(hit.normal) > 1e-6f ? glm::normalize(hit.normal) : -dir;
        if (glm::dot(n, centreAtHit - hit.point) < 0.0f) n = -n;
        const float facing = -glm::dot(dir, n);
        if (facing <= 1e-4f) {
            passed.push_back(hit.collider);
            continue;
        }
        // Stop where the gap along the normal is the skin width.
        const float travel = std::clamp(reach - skin / facing, 0.0f, length);
        a.position += dir * travel;
        remaining -= dir * travel;
        Note(a, hit, n, centreAtHit);
        const glm::vec3 across(remaining.x, 0.0f, remaining.z);
        switch (stage) {
            case Stage::Up: return;  // a ceiling ends the rise
            case Stage::Side:
                if (Walkable(n) && Climbable(a, hit, n, centreAtHit)) {
                    // Up (or down) the slope, keeping the horizontal distance.
                    const float along = glm::dot(across, n);
                    remaining = along < 0.0f ? across + kUp * (-along / n.y) : across;
                } else {
                    remaining = AlongWall(a, hit, n, across);
                }
                break;
            case Stage::Down:
                if (Walkable(GroundNormal(hit, centreAtHit))) {
                    a.landed = true;
                    a.groundHeight = hit.point.y;
                    return;
                }
                // Too steep to stand on: slide down along it.
                a.landedSteep = true;
                remaining -= n * glm::dot(remaining, n);
                remaining.y = std::min(remaining.y, 0.0f);
                break;
        }
    }
}

glm::vec3 CapsuleMover::AlongWall(Attempt& a, const pq::Hit& hit, const glm::vec3& n, const glm::vec3& across) {
    // Slide along it without climbing, at the move's share along it.
    glm::vec3 flat(n.x, 0.0f, n.z);
    const float flatLength = glm::length(flat);
    if (flatLength <= 1e-4f) return across;
    flat /= flatLength;
    const float into = glm::dot(across, flat);
    if (into >= 0.0f) return across;
    const glm::vec3 slide = across - flat * into;
    if (a.rounding && hit.collider != a.round.obstacle && !a.turned && glm::dot(a.roundMove, flat) < 0.0f) {
        // Something stands beside the obstacle being rounded: the other way round it.
        a.turned = true;
        a.round.way = -a.round.way;
        a.roundMove = -a.roundMove;
        return a.roundMove;
    }
    if (!Narrow(*hit.collider)) return slide;
    const glm::vec3 tangent = glm::cross(kUp, flat);
    const float along = glm::dot(slide, tangent);
    const float least = glm::length(across) * kRoundShare;
    const bool kept = a.round.obstacle == hit.collider && a.round.way != 0;
    const int way = kept ? a.round.way : (along >= 0.0f ? 1 : -1);
    if (static_cast<float>(way) * along >= least) return slide;  // it slides off well enough by itself
    a.round = {hit.collider, way};
    a.rounding = true;
    a.roundMove = tangent * (static_cast<float>(way) * least);
    return a.roundMove;
}

bool CapsuleMover::Narrow(const Collider& c) const {
    // Loose bodies are pushed out of the way instead.
    const Rigidbody* body = c.AttachedRigidbody();
    if (body != nullptr && !body->isKinematic) return false;
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!world_.BoundsOf(c, lo, hi)) return false;
    const float widest = kNarrowRadii * settings_.radius;
    return hi.x - lo.x <= widest && hi.z - lo.z <= widest;
}

void CapsuleMover::Note(Attempt& a, const pq::Hit& hit, const glm::vec3& normal, const glm::vec3& centre) {
    a.flags |= SideOf(hit.point, centre);
    a.contacts.push_back({hit.collider, hit.point, normal});
}

bool CapsuleMover::WithinStep(const Attempt& a, float height) const {
    constexpr float kTolerance = 0.01f;
    return height - a.base <= settings_.stepOffset + kTolerance;
}

int CapsuleMover::SideOf(const glm::vec3& point, const glm::vec3& centre) const {
    const float tolerance = settings_.radius * 0.01f;
    if (point.y < centre.y - settings_.halfLength - tolerance) return CollisionFlags::Below;
    if (point.y > centre.y + settings_.halfLength + tolerance) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

bool CapsuleMover::Climbable(const Attempt& a, const pq::Hit& hit, const glm::vec3& normal, const glm::vec3& centre) {
    // A slope is walked up; the rounded bottom meeting an edge only looks like a
    // slope, and may roll over it only when the edge is no higher than a step.
    const bool edge = glm::dot(FaceNormal(hit, centre), normal) < 0.99f;
    return !edge || WithinStep(a, hit.point.y);
}

glm::vec3 CapsuleMover::GroundNormal(const pq::Hit& hit, const glm::vec3& centre) {
    const glm::vec3 n = glm::normalize(hit.normal);
    return Walkable(n) ? n : FaceNormal(hit, centre);
}

glm::vec3 CapsuleMover::FaceNormal(const pq::Hit& hit, const glm::vec3& centre) {
    const glm::vec3 n = glm::normalize(hit.normal);
    // Just beyond the contact, away from the capsule's axis, lies the face of an edge it meets.
    glm::vec3 away(hit.point.x - centre.x, 0.0f, hit.point.z - centre.z);
    away = glm::length(away) > 1e-5f ? glm::normalize(away) : glm::vec3(0.0f);
    const glm::vec3 origin = hit.point + kUp * 0.05f + away * 0.02f;
    pq::Hit below;
    if (pq::RayClosest(world_, origin, origin - kUp * 0.1f, filter_, below) && below.collider == hit.collider &&
        below.normal.y > 0.0f) {
        return glm::normalize(below.normal);
    }
    return n;
}

glm::vec3 CapsuleMover::Depenetrate(glm::vec3 p) {
    for (int i = 0; i < 4; ++i) {
        float deepest = 0.0f;
        glm::vec3 push(0.0f);
        pq::Overlaps(world_, shape_, {p, kUpright}, filter_, 0.0f, [&](Collider& c, const glm::vec3& n, float d) {
            // Loose bodies get out of the capsule's way by themselves.
            const Rigidbody* body = c.AttachedRigidbody();
            if (body != nullptr && !body->isKinematic) return;
            if (d < deepest) {
                deepest = d;
                push = n;
            }
        });
        if (deepest >= 0.0f) break;
        p += push * (-deepest + 1e-3f);
    }
    return p;
}

}  // namespace engine
