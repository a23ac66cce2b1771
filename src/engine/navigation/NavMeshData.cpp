/*
 * Answers nearest-point and path queries on a Detour mesh that the object owns together with one
 * query object. Each query builds a fresh filter from the area mask and the stored costs, then
 * finds polygons through FindNearest, which has Detour hand candidates in batches to a collector.
 * CalculatePath does this for both ends, searches a corridor of polygons between them and pulls it
 * tight into corners. Detour's query object keeps its search state inside, so path searches on one
 * mesh must not run at the same time, although the methods are const.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/log/Log.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Nodes the path search may open; when they run out, Detour returns the best partial path so far.
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;

// Keeps the polygon whose closest point lies nearest a position.
class NearestCollector final : public dtPolyQuery {
public:
    NearestCollector(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
    // Detour calls this once per batch, so the best so far lives in the members. Of equally near
    // polygons the first one stays.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) continue;
            const float d = dtVdistSqr(point_, closest);
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                bestRef = refs[i];
                bestArea = polys[i]->getArea();
                dtVcopy(bestPoint, closest);
            }
        }
    }
    float bestDistanceSqr = std::numeric_limits<float>::infinity();
    dtPolyRef bestRef = 0;
    int bestArea = -1;
    float bestPoint[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    const float* point_;
};

struct Nearest {
    dtPolyRef ref = 0;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    int area = -1;
};

// The nearest polygon point within a sphere of `radius`.
Nearest FindNearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, const glm::vec3& point, float radius) {
    const float extents[3] = {radius, radius, radius};
    NearestCollector collector(query, &point.x);
    query.queryPolygons(&point.x, extents, &filter, &collector);
    Nearest n;
    // The box reaches past the sphere at its corners: with radius 2, a point off by 1.5 in both X
    // and Z gives 4.5 against 4 and is refused.
    if (collector.bestRef == 0 || collector.bestDistanceSqr > radius * radius) return n;
    n.ref = collector.bestRef;
    n.position = glm::vec3(collector.bestPoint[0], collector.bestPoint[1], collector.bestPoint[2]);
    n.distance = std::sqrt(collector.bestDistanceSqr);
    n.area = collector.bestArea;
    return n;
}

}  // namespace

// Fewer than two corners give 0.
float NavPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavBuildSettings& settings, std::uint64_t fingerprint)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), settings_(settings), fingerprint_(fingerprint) {
    areaCosts_.fill(1.0f);
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) Log::Error("Navigation mesh query could not start");
}

NavMeshData::~NavMeshData() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

void NavMeshData::SetAreaCost(int area, float cost) {
    // Costs below 1 would make Detour's straight-line estimate too high, and the search could miss
    // the cheapest path. The negated test also refuses NaN.
    if (area < 0 || area >= nav_area::Count || !(cost >= 1.0f)) {
        Log::Error("Area cost {0} for area {1} is not allowed (areas 0 to {2}, costs of 1 or more)", cost, area,
                   nav_area::Count - 1);
        return;
    }
    areaCosts_[area] = cost;
}

float NavMeshData::AreaCost(int area) const {
    return area >= 0 && area < nav_area::Count ? areaCosts_[area] : 1.0f;
}

void NavMeshData::FillFilter(dtQueryFilter& filter, NavAreaMask areaMask) const {
    // Matches the area bit the builder stored in each polygon's flags; Detour's flags are 16 bits
    // wide.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
    filter.setExcludeFlags(0);
    for (int a = 0; a < nav_area::Count; ++a) filter.setAreaCost(a, areaCosts_[a]);
}

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon refs are handed out as 32 bits");

std::uint32_t NavMeshData::NearestPolygon(const glm::vec3& point, float radius, NavAreaMask areaMask,
                                          glm::vec3* position, int* area) const {
    // Refuses negative and NaN radii; 0 stays allowed.
    if (!(radius >= 0.0f)) return 0;
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    const Nearest n = FindNearest(*query_, filter, point, radius);
    // On a miss the caller's values stay untouched.
    if (n.ref != 0 && position != nullptr) *position = n.position;
    if (n.ref != 0 && area != nullptr) *area = n.area;
    return n.ref;
}

bool NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance, NavHit& hit, NavAreaMask areaMask) const {
    hit = NavHit{};
    glm::vec3 position;
    int area = -1;
    if (NearestPolygon(point, maxDistance, areaMask, &position, &area) == 0) return false;
    hit.position = position;
    hit.distance = glm::distance(point, position);
    hit.area = area;
    hit.hit = true;
    return true;
}

bool NavMeshData::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavAreaMask areaMask,
                                NavPath& path) const {
    path = NavPath{};
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    // Ends may lie a little off the mesh (a body's pivot, a point on a wall).
    const float snap = settings_.agentHeight;
    const Nearest start = FindNearest(*query_, filter, from, snap);
    const Nearest end = FindNearest(*query_, filter, to, snap);
    if (start.ref == 0 || end.ref == 0) return false;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus found = query_->findPath(start.ref, end.ref, &start.position.x, &end.position.x, &filter,
                                            polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return false;

    // A partial search ends at the polygon nearest the goal: aim at its closest point.
    glm::vec3 target = end.position;
    // The last polygon is checked as well, because a corridor longer than the buffer is cut off
    // short of the goal.
    const bool reached = polys[polyCount - 1] == end.ref && !dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (!reached) query_->closestPointOnPoly(polys[polyCount - 1], &end.position.x, &target.x, nullptr);

    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    // The corridor only says which polygons to cross; this finds the corners of the taut line
    // inside it, three floats each.
    query_->findStraightPath(&start.position.x, &target.x, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                             &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    return true;
}

void NavMeshData::ForEachTile(const std::function<void(const dtMeshTile&)>& visit) const {
    // The const reference picks Detour's public getTile; the non-const overload is private.
    const dtNavMesh& nav = *mesh_;
    // Slots exist up to the mesh's limit; an unused one has no header.
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (tile != nullptr && tile->header != nullptr) visit(*tile);
    }
}

int NavMeshData::TileCount() const {
    int n = 0;
    ForEachTile([&](const dtMeshTile&) { ++n; });
    return n;
}

int NavMeshData::PolygonCount() const {
    int n = 0;
    ForEachTile([&](const dtMeshTile& tile) { n += tile.header->polyCount; });
    return n;
}

}  // namespace engine
