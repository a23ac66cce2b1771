#pragma once
// The navigation of the running scene: its mesh and the Detour crowd that
// moves every NavAgent over it, stepped once a frame after the late calls so
// destinations set during the frame take effect in it.

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshData.h"

#include <array>
#include <memory>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class NavAgent;

class NavWorld final : public EngineSystem {
public:
    // Becomes the active world, hooks the engine's frame and takes in the agents
    // already enabled. While another world is active a new one stays empty.
    NavWorld();
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld* Active();

    // Replaces the mesh; every agent is placed anew where it stands.
    void SetMesh(std::unique_ptr<NavMeshData> mesh);
    NavMeshData* Mesh() const { return mesh_.get(); }
    void SetAreaCost(int area, float cost);

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    const std::vector<NavAgent*>& Agents() const { return agents_; }

    // Moves every agent by dt seconds of scaled time.
    void Update(float dt);
    void AfterLateFrame() override;

    // --- for agents ---
    dtCrowd* Crowd() const { return crowd_; }
    // A crowd slot for the agent (the crowd grows when full); -1 off the mesh.
    int AddToCrowd(const glm::vec3& position, const dtCrowdAgentParams& params);
    // The crowd's query filter for this mask.
    int FilterFor(NavAreaMask mask);

private:
    void MakeCrowd(int capacity);
    void RefreshFilters();

    std::unique_ptr<NavMeshData> mesh_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    std::vector<NavAgent*> agents_;
    std::vector<NavAreaMask> filterMasks_;
    bool warnedFilters_ = false;
};

}  // namespace engine
