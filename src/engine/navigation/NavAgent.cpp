/*
 * Walks a scene object over the navigation mesh by keeping its transform in step with an agent in
 * Detour's crowd. Joining a world tries to place it on the mesh; a destination is snapped to the
 * mesh and sent to the crowd as a target. Before each crowd step, outside moves and changed
 * settings are passed to the crowd; after it, the remaining path is measured, arrival decided and
 * the transform written. A negative crowdIndex_ means the agent has no place in the crowd, and
 * lastWritten_ tells its own moves from other people's.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

constexpr double kLargestAgent = 100.0;  // metres: no walker is larger

ENGINE_COMPONENT(NavAgent, "NavAgent") {
    c.Field("speed", &NavAgent::speed);
    c.Field("angularSpeed", &NavAgent::angularSpeed);
    c.Field("acceleration", &NavAgent::acceleration);
    c.Field("stoppingDistance", &NavAgent::stoppingDistance);
    c.Field("radius", &NavAgent::radius, engine::Above(0, kLargestAgent));
    c.Field("height", &NavAgent::height, engine::Above(0, kLargestAgent));
    c.Field("baseOffset", &NavAgent::baseOffset);
    c.Field("areaMask", &NavAgent::areaMask);
    c.Field("autoTraverseOffMeshLink", &NavAgent::autoTraverseOffMeshLink);
    c.Field("updateRotation", &NavAgent::updateRotation);
    c.Field("isStopped", &NavAgent::isStopped);
    c.Method("Stop", &NavAgent::Stop);
    c.Method("Resume", &NavAgent::Resume);
    c.Method("ResetPath", &NavAgent::ResetPath);
}

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kDestinationSearch = 4.0f;  // a goal may lie this far from the mesh (a player on a crate)
constexpr float kArriveTolerance = 0.05f;   // "there" when the stopping distance is 0
constexpr float kCreepSpeed = 0.3f;         // braking never drops below this short of the goal
// Compared with squared distances, so it stands for a move of 0.001 units.
constexpr float kMovedSq = 1e-6f;           // the transform was moved by someone else
constexpr int kMaxCorners = 256;

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
float DistanceSq(const glm::vec3& a, const glm::vec3& b) { return glm::dot(a - b, a - b); }

// From `start` through `count` corners given as x, y, z triples.
float PolylineLength(const glm::vec3& start, const float* corners, int count) {
    // From (0,0,0) through (3,0,0) and (3,0,4) the sum is 3 + 4 = 7; with no corners it is 0.
    float d = 0.0f;
    glm::vec3 previous = start;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = V(&corners[i * 3]);
        d += glm::distance(previous, corner);
        previous = corner;
    }
    return d;
}

bool Searching(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A path is known while it is valid, and also while the crowd searches anew along it.
bool PathKnown(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_VALID || (Searching(a) && a.targetReplan);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void NavAgent::OnEnable() {
    if (NavWorld* world = NavWorld::Active()) world->Add(*this);
}

void NavAgent::OnDisable() {
    // The goal is dropped too, so an agent that is enabled again stands still until it gets a new
    // destination.
    if (world_ != nullptr) world_->Remove(*this);
    hasDestination_ = false;
    arrived_ = false;
}

void NavAgent::JoinWorld(NavWorld& world) {
    world_ = &world;
    PlaceWhereItStands();
}

void NavAgent::LeaveWorld() {
    // Must come before world_ is cleared, because the crowd is reached through it.
    Unplace();
    world_ = nullptr;
}

// ---------------------------------------------------------------- placement

const dtCrowdAgent* NavAgent::CrowdAgent() const {
    // Null covers every case of not being in a crowd; the readers below rely on this one test.
    if (crowdIndex_ < 0 || world_ == nullptr || world_->Crowd() == nullptr) return nullptr;
    return world_->Crowd()->getAgent(crowdIndex_);
}

glm::vec3 NavAgent::CrowdPosition() const {
    const dtCrowdAgent* a = CrowdAgent();
    // Both branches give the point at the feet: a transform at height 1.5 with a baseOffset of 1
    // yields 0.5.
    return a != nullptr ? V(a->npos) : GetTransform().Position() - glm::vec3(0.0f, baseOffset, 0.0f);
}

void NavAgent::Unplace() {
    // The index is cleared even when the crowd no longer exists, so a second call does nothing.
    if (crowdIndex_ >= 0 && world_ != nullptr && world_->Crowd() != nullptr) world_->Crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

void NavAgent::PlaceWhereItStands() { PlaceAt(GetTransform().Position() - glm::vec3(0.0f, baseOffset, 0.0f)); }

bool NavAgent::PlaceAt(const glm::vec3& nearPoint) {
    // Noted before any early return, so a failed placement is not tried again each frame until the
    // body moves.
    lastTried_ = GetTransform().Position();
    if (world_ == nullptr || world_->Mesh() == nullptr || world_->Crowd() == nullptr) return false;
    glm::vec3 onMesh;
    // Radius 0.3 and height 2 give max(0.6, 1.0) = 1.0.
    const float reach = std::max(radius * 2.0f, height * 0.5f);
    if (world_->Mesh()->NearestPolygon(nearPoint, reach, areaMask, &onMesh) == 0) return false;
    // The old place is given up only once a mesh point is found; a failed search leaves the agent
    // where it was in the crowd.
    Unplace();
    crowdIndex_ = world_->AddToCrowd(onMesh, MakeParams(std::max(speed, 0.0f)));
    if (crowdIndex_ < 0) return false;
    sentMask_ = areaMask;
    warnedOffMesh_ = false;
    GetTransform().SetPosition(onMesh + glm::vec3(0.0f, baseOffset, 0.0f));
    // Read back rather than reused, since the trip through a parent's pose can round the value and
    // would then look like someone else's move.
    lastWritten_ = GetTransform().Position();
    // The new crowd agent knows no target, so an unfinished goal is sent again.
    if (hasDestination_ && !arrived_) SendTarget();
    return true;
}

// Takes a point on the ground, not the transform's height: PlaceAt adds baseOffset itself.
bool NavAgent::Warp(const glm::vec3& position) { return world_ != nullptr && PlaceAt(position); }

// Builds the crowd's settings from the fields, with negative values raised to usable ones. Needs
// world_ set, as the area filter comes from it.
dtCrowdAgentParams NavAgent::MakeParams(float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = std::max(radius, 0.0f);
    p.height = std::max(height, 0.01f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    p.maxSpeed = maxSpeed;
    // The ranges grow with the body: radius 0.5 gives 6 and 15, and the floor of 0.1 leaves a tiny
    // agent 1.2 and 3.
    const float reach = std::max(radius, 0.1f);
    p.collisionQueryRange = reach * 12.0f;
    p.pathOptimizationRange = reach * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = static_cast<unsigned char>(world_->FilterFor(areaMask));
    p.userData = this;
    return p;
}

// ---------------------------------------------------------------- goals

bool NavAgent::SetDestination(const glm::vec3& target) {
    if (!IsOnNavMesh()) {
        // Warns once per spell off the mesh; a successful placement arms the warning again.
        if (!warnedOffMesh_) Log::WarningAt(this, "An agent off the navigation mesh cannot take a destination");
        warnedOffMesh_ = true;
        return false;
    }
    glm::vec3 onMesh;
    const std::uint32_t ref = world_->Mesh()->NearestPolygon(target, kDestinationSearch, areaMask, &onMesh);
    // Nothing has been changed yet, so a goal out of reach leaves the previous one in force.
    if (ref == 0) return false;
    destination_ = onMesh;
    destinationRef_ = ref;
    hasDestination_ = true;
    arrived_ = false;
    SendTarget();
    return true;
}

void NavAgent::SendTarget() {
    // Needs a valid crowdIndex_. The distance stays infinite until AfterCrowdUpdate measures it,
    // which also keeps BrakingSpeed from braking on the old goal's value.
    world_->Crowd()->requestMoveTarget(crowdIndex_, destinationRef_, &destination_.x);
    remaining_ = kInfinity;
    remainingExact_ = false;
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
    if (IsOnNavMesh()) world_->Crowd()->resetMoveTarget(crowdIndex_);
}

bool NavAgent::HasPath() const {
    const dtCrowdAgent* a = CrowdAgent();
    // Arrival resets the crowd's target, so the crowd alone would report no path; arrived_ keeps
    // the answer true.
    return a != nullptr && hasDestination_ && (arrived_ || PathKnown(*a));
}

bool NavAgent::PathPending() const {
    const dtCrowdAgent* a = CrowdAgent();
    // A renewed search does not count as pending, because the agent still follows its old path.
    return a != nullptr && hasDestination_ && !arrived_ && Searching(*a) && !a->targetReplan;
}

float NavAgent::RemainingDistance() const {
    if (!hasDestination_) return 0.0f;
    const dtCrowdAgent* a = CrowdAgent();
    if (a == nullptr) return kInfinity;
    // Measured afresh in a straight line, as the crowd may push the agent about after it has
    // arrived.
    if (arrived_) return glm::distance(V(a->npos), pathEnd_);
    if (!PathKnown(*a) || !std::isfinite(remaining_)) return kInfinity;
    // An inexact value is only a lower bound, so the whole path is walked on demand; asking far
    // from the goal costs a query each time.
    return remainingExact_ ? remaining_ : FullPathDistance();
}

glm::vec3 NavAgent::Velocity() const {
    const dtCrowdAgent* a = CrowdAgent();
    return a != nullptr ? V(a->vel) : glm::vec3(0.0f);
}

void NavAgent::SetVelocity(const glm::vec3& velocity) {
    if (!IsOnNavMesh()) return;
    dtCrowdAgent* a = world_->Crowd()->getEditableAgent(crowdIndex_);
    // vel is the current velocity and nvel the one the crowd last chose; setting both keeps them
    // in agreement.
    for (int i = 0; i < 3; ++i) a->vel[i] = a->nvel[i] = velocity[i];
}

void NavAgent::RequestVelocity(const glm::vec3& velocity) {
    // The goal is dropped even off the mesh. Without one, BrakingSpeed returns the full speed, so
    // the requested velocity is not braked.
    hasDestination_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
    if (!IsOnNavMesh()) return;
    world_->Crowd()->requestMoveVelocity(crowdIndex_, &velocity.x);
}

// ---------------------------------------------------------------- distances

// Through the crowd's next few corners: exact when they reach the path's end.
float NavAgent::CornerDistance(bool& reachesEnd) const {
    const dtCrowdAgent* a = CrowdAgent();
    // Needs an agent in the crowd. No corners counts as being at the end, with distance 0; without
    // the end flag on the last corner the sum is a lower bound.
    reachesEnd = a->ncorners == 0 || (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    return PolylineLength(V(a->npos), a->cornerVerts, a->ncorners);
}

float NavAgent::FullPathDistance() const {
    const dtCrowdAgent* a = CrowdAgent();
    float corners[kMaxCorners * 3];
    int count = 0;
    // Walks the corridor the crowd already holds to its target, so no new path search is made.
    world_->Crowd()->getNavMeshQuery()->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(),
                                                         a->corridor.getPathCount(), corners, nullptr, nullptr,
                                                         &count, kMaxCorners);
    return PolylineLength(V(a->npos), corners, count);
}

// The top speed now: lowered near the goal so the agent comes to rest at its
// stopping distance rather than sliding past it.
float NavAgent::BrakingSpeed() const {
    if (isStopped) return 0.0f;
    const float top = std::max(speed, 0.0f);
    if (!hasDestination_ || arrived_ || acceleration <= 0.0f || !std::isfinite(remaining_)) return top;
    const float room = std::max(remaining_ - stoppingDistance, 0.0f);
    // From v² = 2ad: acceleration 8 with 1 of room allows 4, with 0.25 only 2. The creep speed
    // keeps the root from stalling the agent just short of the goal, and is itself capped so a
    // slow agent is not sped up.
    return std::min(top, std::max(std::sqrt(2.0f * acceleration * room), std::min(kCreepSpeed, top)));
}

// ---------------------------------------------------------------- the crowd's step

void NavAgent::BeforeCrowdUpdate() {
    // Must run before the crowd moves, while a difference from lastWritten_ can only be someone
    // else's doing.
    const glm::vec3 now = GetTransform().Position();
    const glm::vec3 feet = now - glm::vec3(0.0f, baseOffset, 0.0f);
    if (!IsOnNavMesh()) {
        // Placed off the mesh: try again once something moves the body.
        if (DistanceSq(now, lastTried_) > kMovedSq) PlaceAt(feet);
        if (!IsOnNavMesh()) return;
    } else if (DistanceSq(now, lastWritten_) > kMovedSq) {
        // Someone else moved the body: the agent goes with it, or leaves the mesh.
        if (!PlaceAt(feet)) Unplace();
        // A failed PlaceAt can leave the old place in the crowd, which is why Unplace follows it;
        // otherwise the next write would pull the body back.
        if (!IsOnNavMesh()) return;
    }
    // Speed, size and areas may have been changed by game code since the last frame.
    dtCrowd& crowd = *world_->Crowd();
    // The braking speed rests on the distance measured after the previous step.
    const dtCrowdAgentParams p = MakeParams(BrakingSpeed());
    const dtCrowdAgentParams& have = crowd.getAgent(crowdIndex_)->params;
    // The query ranges need no test of their own, as they follow from the radius.
    if (have.maxSpeed != p.maxSpeed || have.maxAcceleration != p.maxAcceleration || have.radius != p.radius ||
        have.height != p.height || have.queryFilterType != p.queryFilterType) {
        crowd.updateAgentParameters(crowdIndex_, &p);
    }
    if (areaMask != sentMask_) {
        sentMask_ = areaMask;
        if (hasDestination_ && !arrived_) {
            // The old path may cross areas no longer allowed.
            destinationRef_ = world_->Mesh()->NearestPolygon(destination_, kDestinationSearch, areaMask);
            // The stored point stays and only its polygon is looked up anew; with no allowed
            // polygon near it, the goal is dropped.
            if (destinationRef_ != 0) SendTarget();
            else ResetPath();
        }
    }
}

void NavAgent::AfterCrowdUpdate(float dt) {
    const dtCrowdAgent* a = CrowdAgent();
    if (a == nullptr) return;
    if (a->state == DT_CROWDAGENT_STATE_INVALID) {
        Unplace();  // the ground under it is gone
        return;
    }
    if (hasDestination_ && !arrived_) {
        if (PathKnown(*a)) {
            // The next corners give a lower bound; the whole path is walked only near the goal.
            bool exact = false;
            float d = CornerDistance(exact);
            // Stopping distance plus v² / 2a: 0.5 with speed 4 and acceleration 8 gives 0.5 + 16 /
            // 16 = 1.5.
            const float brakingReach = stoppingDistance + speed * speed / (2.0f * std::max(acceleration, 0.01f));
            // Since d is a lower bound, a value beyond the reach proves the real path is longer
            // still, and the costly walk can be skipped.
            if (!exact && d <= brakingReach) {
                d = FullPathDistance();
                exact = true;
            }
            remaining_ = d;
            remainingExact_ = exact;
            // During a renewed search the known path may end at the old target, so arrival waits
            // for a valid one.
            if (a->targetState == DT_CROWDAGENT_TARGET_VALID && exact &&
                d <= std::max(stoppingDistance, kArriveTolerance)) {
                arrived_ = true;
                // The end of the path, not destination_: when the goal cannot be reached, the path
                // stops short of it and the agent arrives there.
                pathEnd_ = V(a->corridor.getTarget());
                world_->Crowd()->resetMoveTarget(crowdIndex_);
            }
        } else {
            remaining_ = kInfinity;
            remainingExact_ = false;
        }
    }
    // Written without a goal too, as the crowd can still push the agent aside.
    WriteTransform(dt);
}

void NavAgent::WriteTransform(float dt) {
    const dtCrowdAgent* a = CrowdAgent();
    Transform& t = GetTransform();
    t.SetPosition(V(a->npos) + glm::vec3(0.0f, baseOffset, 0.0f));
    lastWritten_ = t.Position();
    if (!updateRotation) return;
    // Ground plane only: v.y holds the z component.
    const glm::vec2 v(a->vel[0], a->vel[2]);
    // Almost at rest the direction means little, so the heading is kept.
    if (glm::length(v) < 0.05f) return;
    const glm::vec3 f = t.Forward();
    // Yaw counts from +Z toward +X: a forward of (1,0,0) gives 90 degrees.
    const float have = glm::degrees(std::atan2(f.x, f.z));
    const float want = glm::degrees(std::atan2(v.x, v.y));
    // The shorter way round: from 170 to -170 the difference of -340 becomes +20.
    const float turn = std::remainder(want - have, 360.0f);
    const float step = std::max(angularSpeed, 0.0f) * dt;
    // An angularSpeed of 120 and a dt of 0.05 allow 6 degrees, so 170 becomes 176 in that example.
    const float yaw = have + std::clamp(turn, -step, step);
    // Sets yaw alone, so pitch and roll are cleared; switch updateRotation off to keep them.
    t.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace engine
