/*
 * Keeps the list of joined agents and steps them through a Detour crowd that lives on the current
 * mesh. SetMesh and AddToCrowd both discard the crowd and make another, taking agents out before
 * and placing them again after. Agents are not owned, and filter masks outlive each crowd. Without
 * a mesh there is no crowd, and Update does nothing.
 */
#include "engine/navigation/NavWorld.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavAgent.h"

#include <DetourCrowd.h>

#include <algorithm>

namespace engine {
namespace {
NavWorld* active = nullptr;
constexpr int kInitialCapacity = 64;
}  // namespace

NavWorld::NavWorld() {
    Engine::Get().AddSystem(this);
    if (active != nullptr) {
        Log::Error("A navigation world is already running; the new one stays empty");
        return;
    }
    active = this;
    for (NavAgent* agent : Engine::Get().FindAll<NavAgent>()) {
        if (agent->IsActiveAndEnabled()) Add(*agent);
    }
}

NavWorld::~NavWorld() {
    // Walks a copy so the loop holds even if leaving alters agents_. Agents leave while the crowd
    // still exists.
    for (NavAgent* agent : std::vector<NavAgent*>(agents_)) agent->LeaveWorld();
    agents_.clear();
    dtFreeCrowd(crowd_);
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (active == this) active = nullptr;
}

NavWorld* NavWorld::Active() { return active; }

void NavWorld::SetMesh(std::unique_ptr<NavMeshData> mesh) {
    // Order matters: agents let go of their slots while the old crowd is alive, and the crowd is
    // freed before the mesh it points into.
    for (NavAgent* agent : agents_) agent->Unplace();
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_ = std::move(mesh);
    if (!mesh_) return;
    // Doubles until all agents fit: 100 agents give 64, then 128.
    int capacity = kInitialCapacity;
    while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
    MakeCrowd(capacity);
    for (NavAgent* agent : agents_) agent->PlaceWhereItStands();
}

void NavWorld::MakeCrowd(int capacity) {
    crowd_ = dtAllocCrowd();
    // The crowd's proximity grid and repair searches scale with the largest radius.
    const float maxRadius = std::max(mesh_->Settings().agentRadius, 0.5f) * 2.0f;
    // An agent radius of 0.4 is raised to 0.5 and gives 1.0; a radius of 0.8 gives 1.6. On failure
    // crowd_ stays null, which the other methods check for.
    if (crowd_ == nullptr || !crowd_->init(capacity, maxRadius, &mesh_->Detour())) {
        Log::Error("Navigation crowd could not start");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    capacity_ = capacity;
    // A new crowd starts with Detour's default filters, so the remembered masks are written into
    // it again.
    RefreshFilters();
}

void NavWorld::RefreshFilters() {
    if (crowd_ == nullptr) return;
    for (size_t i = 0; i < filterMasks_.size(); ++i) {
        mesh_->FillFilter(*crowd_->getEditableFilter(static_cast<int>(i)), filterMasks_[i]);
    }
}

// The returned index is both the place in filterMasks_ and the crowd's filter number. Masks are
// never removed, so an index stays valid when the crowd is remade. Without a crowd the mask is
// only remembered, and MakeCrowd fills its filter later.
int NavWorld::FilterFor(NavAreaMask mask) {
    for (size_t i = 0; i < filterMasks_.size(); ++i) {
        if (filterMasks_[i] == mask) return static_cast<int>(i);
    }
    if (filterMasks_.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        if (!warnedFilters_) {
            Log::Warning("More than {0} different area masks among agents; the rest use the first mask",
                         DT_CROWD_MAX_QUERY_FILTER_TYPE);
            warnedFilters_ = true;
        }
        return 0;
    }
    filterMasks_.push_back(mask);
    if (crowd_ != nullptr) mesh_->FillFilter(*crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1)), mask);
    return static_cast<int>(filterMasks_.size() - 1);
}

void NavWorld::SetAreaCost(int area, float cost) {
    if (!mesh_) return;
    mesh_->SetAreaCost(area, cost);
    RefreshFilters();
}

int NavWorld::AddToCrowd(const glm::vec3& position, const dtCrowdAgentParams& params) {
    if (crowd_ == nullptr) return -1;
    int index = crowd_->addAgent(&position.x, &params);
    if (index >= 0) return index;
    // Full: start a crowd twice the size and put everyone back where they are.
    std::vector<NavAgent*> placed;
    for (NavAgent* agent : agents_) {
        if (agent->IsOnNavMesh()) placed.push_back(agent);
    }
    std::vector<glm::vec3> positions;
    // Positions are read before Unplace and before the crowd is freed, as they come from it.
    // Growing goes from 64 slots to 128, and the agents' old slot numbers end with the old crowd.
    for (NavAgent* agent : placed) positions.push_back(agent->CrowdPosition());
    for (NavAgent* agent : placed) agent->Unplace();
    const int capacity = capacity_ * 2;
    dtFreeCrowd(crowd_);
    MakeCrowd(capacity);
    for (size_t i = 0; i < placed.size(); ++i) placed[i]->PlaceAt(positions[i]);
    return crowd_ != nullptr ? crowd_->addAgent(&position.x, &params) : -1;
}

void NavWorld::Add(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.JoinWorld(*this);
}

void NavWorld::Remove(NavAgent& agent) {
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it == agents_.end()) return;
    // Taken off the list before leaving, so later passes over agents_ cannot reach it.
    agents_.erase(it);
    agent.LeaveWorld();
}

void NavWorld::Update(float dt) {
    if (crowd_ == nullptr || dt <= 0.0f) return;
    // Indices rather than iterators keep the loop valid if a callback adds an agent and the vector
    // reallocates.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeCrowdUpdate();
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterCrowdUpdate(dt);
}

void NavWorld::AfterLateFrame() { Update(Time::Delta()); }

}  // namespace engine
