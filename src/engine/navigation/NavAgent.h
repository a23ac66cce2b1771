#pragma once
// A body that walks the navigation mesh: given a destination it finds a path,
// follows it around walls and other agents, and brakes to stand within its
// stopping distance. It moves its scene object's transform each frame.

#include "engine/core/Component.h"
#include "engine/navigation/NavAreas.h"

#include <glm/glm.hpp>

#include <cstdint>

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavWorld;

class NavAgent : public Component {
public:
    // --- authored, read every frame ---
    float speed = 3.5f;          // top speed, m/s
    float angularSpeed = 120.0f; // turning, degrees a second
    float acceleration = 8.0f;   // m/s², also the braking
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;     // the transform stands this far above the mesh
    NavAreaMask areaMask = AllNavAreas;
    bool autoTraverseOffMeshLink = true;  // kept for authors; the meshes carry no off-mesh links
    bool updateRotation = true;  // turn the body toward where it walks
    bool isStopped = false;      // keeps the path but stands still

    // Sets the goal (the mesh point nearest `target`). False when the agent is
    // off the mesh or no mesh lies near the target.
    bool SetDestination(const glm::vec3& target);
    // Moves the agent to the mesh point nearest `position` at once; the goal is kept.
    bool Warp(const glm::vec3& position);
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    bool HasPath() const;
    bool PathPending() const;
    glm::vec3 Destination() const { return destination_; }
    // Along the path to its end: 0 without a goal, infinite while unknown (off
    // the mesh, path still being searched).
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Steers by a wanted velocity instead of a goal (the path is dropped): the
    // crowd slides the agent along the mesh and never off it.
    void RequestVelocity(const glm::vec3& velocity);

    void OnEnable() override;
    void OnDisable() override;

    // --- for NavWorld ---
    void JoinWorld(NavWorld& world);
    void LeaveWorld();
    void Unplace();
    void PlaceWhereItStands();
    bool PlaceAt(const glm::vec3& nearPoint);
    glm::vec3 CrowdPosition() const;
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate(float dt);

private:
    const dtCrowdAgent* CrowdAgent() const;
    dtCrowdAgentParams MakeParams(float maxSpeed);
    void SendTarget();
    float CornerDistance(bool& reachesEnd) const;
    float FullPathDistance() const;
    float BrakingSpeed() const;
    void WriteTransform(float dt);

    NavWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool arrived_ = false;
    glm::vec3 destination_{0.0f};
    std::uint32_t destinationRef_ = 0;
    glm::vec3 pathEnd_{0.0f};  // where an arrived agent's path ended
    NavAreaMask sentMask_ = AllNavAreas;
    float appliedMaxSpeed_ = -1.0f;
    float remaining_ = 0.0f;     // after the last crowd update
    bool remainingExact_ = false;
    glm::vec3 lastWritten_{0.0f};  // the transform position the agent last set
    glm::vec3 lastTried_{0.0f};    // where placement last failed
    bool warnedOffMesh_ = false;
};

}  // namespace engine
