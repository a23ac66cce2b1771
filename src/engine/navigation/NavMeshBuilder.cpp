/*
 * Cuts the bounding box of the triangles into square tiles along X and Z, turns each tile's
 * triangles into Detour tile data with Recast, and joins the results into one dtNavMesh. Build
 * checks its input, lays out the grid, bins the triangles per tile and lets several threads claim
 * tiles until none are left. The workers share read-only input, an atomic counter and result slots
 * that each belong to one tile, so they need no lock. Logging the tile errors and filling the
 * dtNavMesh wait until the threads have been joined.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/log/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace engine {
namespace {

// Detour refs are 32 bits: 10 go to the salt, the rest are shared by tiles and polygons.
constexpr int kRefBits = 22;
// This caps the grid at 22 - 10 = 12 tile bits, or 4096 tiles: 64 × 64 tiles pass, while 65 × 64 =
// 4160 need 13 bits and are refused.
constexpr int kMinPolyBits = 10;
constexpr float kMaxEdgeLength = 12.0f;    // metres
constexpr float kMaxSimplification = 1.3f; // cells
// Counted in cells, so the real size follows cellSize: 400 cells of 0.25 m cover 25 m².
constexpr int kMergeRegionCells = 400;

// Keeps Recast's first complaint of a tile so the main thread can log it.
class BuildContext final : public rcContext {
public:
    // Recast passes messages to doLog only on a context whose log is switched on, hence the true.
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    // The text is copied, because Recast formats it in a buffer that dies with the call.
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError = msg;
    }
};

// Recast's objects must go back through the matching rcFree call; with these deleters the early
// returns in BuildTile release what they hold.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// The grid of tiles over the geometry.
struct TileGrid {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    int tilesX = 1;
    int tilesZ = 1;
    float tileWidth = 0.0f;
    float borderWidth = 0.0f;
    rcConfig config{};  // per tile, bounds left to fill in
};

// A plain pointer without a destructor: the block comes from Detour's allocator, and Build either
// hands it to the mesh or calls dtFree. Null data means the tile holds no mesh.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

// Writes the first broken rule into why, which must come in empty because an empty string is the
// sign of success. The float comparisons are negated so that NaN fails them too.
bool CheckSettings(const NavBuildSettings& s, std::string& why) {
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) why = "cell sizes must be positive";
    else if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f)) why = "agent size must be positive";
    else if (!(s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f)) why = "slope must lie between 0 and 90 degrees";
    else if (s.tileSize < 8 || s.tileSize > 1024) why = "tile size must lie between 8 and 1024 cells";
    return why.empty();
}

// Converts metres to whole cells, rounding against the agent. With 0.25 m cells in both
// directions, a height of 1.8 m becomes 8 cells (7.2 up), a climb of 0.4 m becomes 1 (1.6 down)
// and a radius of 0.4 m becomes 2 (1.6 up).
TileGrid MakeGrid(const NavGeometry& geometry, const NavBuildSettings& s) {
    TileGrid g;
    geometry.Bounds(g.min, g.max);
    rcConfig& c = g.config;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
    c.maxSimplificationError = kMaxSimplification;
    c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    c.mergeRegionArea = kMergeRegionCells;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    c.borderSize = c.walkableRadius + 3;  // enough for erosion and filters to see across tile seams
    // The border lies on both sides: a radius of 2 cells gives a border of 5, so a 64-cell tile
    // works on 74 × 74 cells.
    c.width = c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = s.cellSize * 6.0f;
    c.detailSampleMaxError = s.cellHeight;
    g.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    g.borderWidth = static_cast<float>(c.borderSize) * s.cellSize;
    // A part tile at the far edge counts as a whole one: 40 m over 16 m tiles is 2.5, so 3. The
    // lower limit of 1 covers geometry with no extent along an axis.
    g.tilesX = std::max(1, static_cast<int>(std::ceil((g.max.x - g.min.x) / g.tileWidth)));
    g.tilesZ = std::max(1, static_cast<int>(std::ceil((g.max.z - g.min.z) / g.tileWidth)));
    return g;
}

// The triangles each tile rasterises (its own square plus the border around it).
std::vector<std::vector<int>> BinTriangles(const NavGeometry& geometry, const TileGrid& g) {
    std::vector<std::vector<int>> bins(static_cast<size_t>(g.tilesX) * g.tilesZ);
    auto tileOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / g.tileWidth)), 0, count - 1);
    };
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const glm::vec3& a = geometry.vertices[geometry.indices[t * 3]];
        const glm::vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
        const glm::vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
        const glm::vec3 lo = glm::min(a, glm::min(b, c));
        const glm::vec3 hi = glm::max(a, glm::max(b, c));
        // Widening by the border also reaches neighbours that see the triangle only in their
        // border. With 16 m tiles, a 1.25 m border and origin 0, x from 16.5 to 20 becomes 15.25
        // to 21.25 and lands in tiles 0 and 1.
        const int x0 = tileOf(lo.x - g.borderWidth, g.min.x, g.tilesX);
        const int x1 = tileOf(hi.x + g.borderWidth, g.min.x, g.tilesX);
        const int z0 = tileOf(lo.z - g.borderWidth, g.min.z, g.tilesZ);
        const int z1 = tileOf(hi.z + g.borderWidth, g.min.z, g.tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) bins[static_cast<size_t>(z) * g.tilesX + x].push_back(t);
        }
    }
    return bins;
}

// Recast keeps 0 for "not walkable"; our areas move up by one inside the build.
unsigned char RecastArea(const NavGeometry& geometry, int t, float minUpward) {
    const int area = geometry.areas[t];
    if (area == nav_area::NotWalkable) return RC_NULL_AREA;
    // The normal's upward share is the cosine of the face's tilt: at a limit of 60 degrees
    // minUpward is 0.5, a 45-degree ramp scores about 0.71 and passes, a wall scores 0. A triangle
    // without area has no normal and is sorted out before the division.
    const glm::vec3& a = geometry.vertices[geometry.indices[t * 3]];
    const glm::vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
    const glm::vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Colliders promise no winding, so a face counts from either side.
    if (len <= 0.0f || std::abs(n.y) / len < minUpward) return RC_NULL_AREA;
    return static_cast<unsigned char>(area + 1);
}

// Runs Recast's stages in order, each fed by the one before, then packs the result for Detour.
// Empty TileData means either nothing to walk on or a failure; a failure that was reported shows
// in ctx.firstError.
TileData BuildTile(const NavGeometry& geometry, const NavBuildSettings& s, const TileGrid& g, int tx, int tz,
                   const std::vector<int>& triangles, BuildContext& ctx) {
    if (triangles.empty()) return {};
    rcConfig c = g.config;
    c.bmin[0] = g.min.x + static_cast<float>(tx) * g.tileWidth - g.borderWidth;
    c.bmin[1] = g.min.y;
    c.bmin[2] = g.min.z + static_cast<float>(tz) * g.tileWidth - g.borderWidth;
    c.bmax[0] = g.min.x + static_cast<float>(tx + 1) * g.tileWidth + g.borderWidth;
    c.bmax[1] = g.max.y;
    c.bmax[2] = g.min.z + static_cast<float>(tz + 1) * g.tileWidth + g.borderWidth;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return {};

    const float minUpward = std::cos(glm::radians(s.agentMaxSlope));
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    // Triangles that are too steep or marked not walkable are rasterised as well: as null-area
    // spans they still block the way and limit the headroom above a floor.
    for (int t : triangles) {
        for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(geometry.indices[t * 3 + k]));
        areas.push_back(RecastArea(geometry, t, minUpward));
    }
    if (!rcRasterizeTriangles(&ctx, &geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, c.walkableClimb)) {
        return {};
    }
    // Low obstacles on walkable ground become walkable first; after that, spans beside too deep a
    // drop and spans without headroom for the agent are taken out.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact)) return {};
    solid.reset();
    // Pulls the walkable area in by the agent's radius, so that a path may treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *compact)) return {};
    if (!rcBuildDistanceField(&ctx, *compact)) return {};
    if (!rcBuildRegions(&ctx, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return {};

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours)) return {};
    if (contours->nconts == 0) return {};
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polys)) return {};
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, c.detailSampleDist, c.detailSampleMaxError, *detail)) {
        return {};
    }
    if (polys->npolys == 0) return {};
    if (polys->nverts >= 0xffff) {
        if (ctx.firstError.empty()) ctx.firstError = "a tile has too many vertices; use smaller tiles";
        return {};
    }
    // The flag carries the area's bit, which a query's include mask is tested against; the area
    // number picks the cost.
    for (int i = 0; i < polys->npolys; ++i) {
        const int area = polys->areas[i] - 1;  // back to our numbering
        polys->areas[i] = static_cast<unsigned char>(area);
        polys->flags[i] = static_cast<unsigned short>(NavAreaBit(area));
    }

    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    // Recast has already taken the border off these bounds, and the vertices count from them, so
    // c.bmin would shift the tile.
    rcVcopy(p.bmin, polys->bmin);
    rcVcopy(p.bmax, polys->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    TileData out;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        if (ctx.firstError.empty()) ctx.firstError = "Detour could not pack a tile";
        return {};
    }
    return out;
}

// The fewest bits that can number `count` things: 1 needs 0 bits, 6 and 8 need 3, 9 needs 4.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

std::uint64_t NavMeshBuilder::Fingerprint(const NavGeometry& geometry, const NavBuildSettings& settings) {
    return settings.Fingerprint(geometry.Fingerprint(kHashSeed));
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                   int threads, NavBuildReport* report) {
    const auto started = std::chrono::steady_clock::now();
    std::string why;
    // Validate must pass before the later steps, which index the vertices unchecked.
    if (!CheckSettings(settings, why) || !geometry.Validate(why)) {
        Log::Error("Navigation mesh cannot be built: {0}", why);
        return nullptr;
    }
    if (geometry.Empty()) {
        Log::Error("Navigation mesh cannot be built: there is no geometry");
        return nullptr;
    }
    const TileGrid grid = MakeGrid(geometry, settings);
    const int tileBits = BitsFor(grid.tilesX * grid.tilesZ);
    const int polyBits = kRefBits - tileBits;
    if (polyBits < kMinPolyBits) {
        Log::Error("Navigation mesh cannot be built: {0} × {1} tiles are too many; raise the tile size",
                   grid.tilesX, grid.tilesZ);
        return nullptr;
    }
    const std::vector<std::vector<int>> bins = BinTriangles(geometry, grid);

    std::vector<TileData> tiles(bins.size());
    std::vector<std::string> errors(bins.size());
    std::atomic<size_t> next{0};
    // next++ gives each index to one thread, so no two threads write the same slot, and the
    // vectors keep their size meanwhile. With 3 tiles along X, index 7 is tile x 1, z 2.
    auto work = [&] {
        BuildContext ctx;
        for (size_t i = next++; i < bins.size(); i = next++) {
            ctx.firstError.clear();
            const int tx = static_cast<int>(i % grid.tilesX);
            const int tz = static_cast<int>(i / grid.tilesX);
            tiles[i] = BuildTile(geometry, settings, grid, tx, tz, bins[i], ctx);
            errors[i] = ctx.firstError;
        }
    };
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<int>(threads, static_cast<int>(bins.size()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads mean 3 new ones.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    dtNavMesh* nav = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = grid.min.x;
    params.orig[1] = grid.min.y;
    params.orig[2] = grid.min.z;
    params.tileWidth = grid.tileWidth;
    params.tileHeight = grid.tileWidth;
    // Sized by the bits, not by the exact count: 3 × 2 tiles take 3 bits, which gives 8 tile slots
    // and 2^19 polygons a tile.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (nav == nullptr || dtStatusFailed(nav->init(&params))) {
        Log::Error("Navigation mesh cannot be built: Detour refused the tile grid");
        // The mesh owns no tile yet, so the blocks are freed here.
        for (TileData& t : tiles) dtFree(t.data);
        dtFreeNavMesh(nav);
        return nullptr;
    }
    NavBuildReport r;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!errors[i].empty()) Log::Warning("Navigation tile {0} left out: {1}", i, errors[i]);
        TileData& t = tiles[i];
        if (t.data == nullptr) continue;
        const auto* header = reinterpret_cast<const dtMeshHeader*>(t.data);
        const int polyCount = header->polyCount;
        // A polygon index past the limit would spill into the tile bits of a ref. addTile takes
        // over the block only when it succeeds, so a refused one is freed here.
        if (polyCount > params.maxPolys ||
            dtStatusFailed(nav->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            Log::Warning("Navigation tile {0} left out: it does not fit the mesh", i);
            dtFree(t.data);
            continue;
        }
        r.tiles++;
        r.polygons += polyCount;
    }
    r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Failed builds return earlier and leave the caller's report as it was.
    if (report != nullptr) *report = r;
    if (r.tiles == 0) Log::Warning("Navigation mesh is empty: no walkable surface in the geometry");
    return std::make_unique<NavMeshData>(nav, settings, Fingerprint(geometry, settings));
}

}  // namespace engine
