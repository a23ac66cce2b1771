/*
 * Forwards mesh queries to the active NavWorld's mesh, looked up anew on each call, so callers
 * need not keep a pointer that a scene change could leave stale.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavWorld.h"

namespace engine {

const NavMeshData* NavMesh::Active() {
    NavWorld* world = NavWorld::Active();
    return world != nullptr ? world->Mesh() : nullptr;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavHit& hit, NavAreaMask areaMask) {
    // Cleared first, so that a missing mesh leaves no old result behind.
    hit = NavHit{};
    const NavMeshData* mesh = Active();
    return mesh != nullptr && mesh->SamplePosition(point, maxDistance, hit, areaMask);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavAreaMask areaMask, NavPath& path) {
    path = NavPath{};
    const NavMeshData* mesh = Active();
    return mesh != nullptr && mesh->CalculatePath(from, to, areaMask, path);
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (NavWorld* world = NavWorld::Active()) world->SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
    const NavMeshData* mesh = Active();
    // 1 is the neutral cost factor.
    return mesh != nullptr ? mesh->AreaCost(area) : 1.0f;
}

}  // namespace engine
