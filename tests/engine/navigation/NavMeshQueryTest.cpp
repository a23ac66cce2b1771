// The navigation mesh's queries, its areas and its baked files.
#include "NavTestShapes.h"

#include "engine/navigation/NavMeshFile.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using engine::NavHit;
using engine::NavPath;
using engine::NavPathStatus;
namespace nav_area = engine::nav_area;

namespace {

// The mesh is built once and shared by the tests of this fixture, so they must only read it. A
// changed area cost, for example, would carry over into whichever test runs next.
class FloorWithWall : public ::testing::Test {
protected:
    // The nav_test qualifier is needed, since the bare name means this class here. The released
    // pointer is owned by the suite and deleted in TearDownTestSuite; it stays null if the build
    // fails.
    static void SetUpTestSuite() { mesh = nav_test::Build(nav_test::FloorWithWall()).release(); }
    static void TearDownTestSuite() { delete mesh; }
    static engine::NavMeshData* mesh;
};
engine::NavMeshData* FloorWithWall::mesh = nullptr;

struct SampleCase {
    const char* what;
    glm::vec3 point;
    float maxDistance;
    engine::NavAreaMask mask;
    bool found;
    glm::vec3 expected;  // when found
};

TEST_F(FloorWithWall, SamplePositionFindsTheNearestPointAndNothingBeyondReach) {
    ASSERT_NE(mesh, nullptr);
    // The mesh keeps the agent radius (0.5 m, rounded up to whole 0.3 m cells) from every edge.
    const float edge = 20.0f - 0.6f;
    // The reaches lie on either side of the true distance. From x = 25 to the edge at 19.4 is 5.6
    // m, so 10 finds it and 5 does not. The wall is 1 m wide and loses 0.6 m on each side, which
    // leaves nothing to stand on. From (0.3, 3.2) down to x = 0.5 + 0.6 = 1.1 is about 3.3 m,
    // within the reach of 4.
    const SampleCase cases[] = {
        {"above the floor", {5, 3, 5}, 4.0f, engine::AllNavAreas, true, {5, 0, 5}},
        {"above the floor, short reach", {5, 3, 5}, 2.0f, engine::AllNavAreas, false, {}},
        {"beside the floor", {25, 0, 0}, 10.0f, engine::AllNavAreas, true, {edge, 0, 0}},
        {"beside the floor, short reach", {25, 0, 0}, 5.0f, engine::AllNavAreas, false, {}},
        {"on the wall, which is too narrow to walk", {0, 3.2f, 0}, 1.0f, engine::AllNavAreas, false, {}},
        {"on the wall, reaching down beside it", {0.3f, 3.2f, 0}, 4.0f, engine::AllNavAreas, true, {1.1f, 0, 0}},
        {"only water asked for", {5, 0.5f, 5}, 2.0f, engine::NavAreaBit(nav_area::Water), false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavHit hit;
        ASSERT_EQ(mesh->SamplePosition(c.point, c.maxDistance, hit, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // A miss has no expected point, so there is nothing more to compare.
        if (!c.found) continue;
        // The tolerance is slightly more than one 0.3 m cell, the grain at which the mesh follows
        // an edge.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.35f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.35f);
        // The distance is the straight line in three dimensions, so height above the floor uses up
        // reach as well.
        EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.area, nav_area::Walkable);
    }
}

TEST_F(FloorWithWall, PathGoesAroundTheWall) {
    NavPath path;
    ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, engine::AllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The start, the end and at least one turn; two corners would be a straight line through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(-10, 0, 0)), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(10, 0, 0)), 0.0f, 0.3f);
    // Round an end of the wall: at least twice the slant to (0, 8.5).
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(100.0f + 8.5f * 8.5f) - 0.5f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        // Fifty steps per leg are fine enough: even a single 20 m leg would be tested every 0.4 m,
        // and the wall is 1 m thick.
        for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
            EXPECT_FALSE(nav_test::InsideWall(glm::mix(path.corners[i - 1], path.corners[i], t)));
        }
    }
    // Ends far off the mesh give no path.
    EXPECT_FALSE(mesh->CalculatePath({-10, 0, 0}, {60, 0, 0}, engine::AllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavMeshAreas, AMaskWithoutWaterStopsAtTheWater) {
    // This test has a mesh of its own because it changes an area cost further down.
    auto mesh = nav_test::Build(nav_test::CorridorWithWater());
    ASSERT_NE(mesh, nullptr);
    NavHit hit;
    ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, 0.5f, hit, engine::AllNavAreas));
    EXPECT_EQ(hit.area, nav_area::Water);

    NavPath path;
    ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, engine::AllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);

    // A path that stops short still counts as success, so callers who need to reach the goal must
    // look at the status and not only at the return value.
    ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, engine::NavAreaBit(nav_area::Walkable), path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, -1.9f);

    // A dearer area is still crossed when it is the only way.
    mesh->SetAreaCost(nav_area::Water, 10.0f);
    ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, engine::AllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
}

TEST_F(FloorWithWall, ABakedMeshLoadsBackAndGivesTheSamePaths) {
    testing_support::ScratchAssets assets;
    ASSERT_TRUE(engine::NavMeshFile::Save(*mesh, "navmesh/floor.bin"));
    auto loaded = engine::NavMeshFile::Load("navmesh/floor.bin");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Fingerprint(), mesh->Fingerprint());
    EXPECT_EQ(loaded->TileCount(), mesh->TileCount());
    EXPECT_EQ(loaded->PolygonCount(), mesh->PolygonCount());
    EXPECT_EQ(loaded->Settings().agentRadius, mesh->Settings().agentRadius);
    // The straight line of each trip runs into the wall, so each path has to turn and there are
    // corners to compare beyond the two ends.
    const std::pair<glm::vec3, glm::vec3> trips[] = {
        {{-10, 0, 0}, {10, 0, 0}}, {{-15, 0, -15}, {12, 0, 3}}, {{3, 0, 18}, {-2, 0, -18}}};
    for (const auto& [from, to] : trips) {
        NavPath a;
        NavPath b;
        ASSERT_TRUE(mesh->CalculatePath(from, to, engine::AllNavAreas, a));
        ASSERT_TRUE(loaded->CalculatePath(from, to, engine::AllNavAreas, b));
        EXPECT_EQ(a.status, b.status);
        // Equal sizes are required before the loop, which indexes both lists with the same
        // counter.
        ASSERT_EQ(a.corners.size(), b.corners.size());
        // Compared exactly and without tolerance, since a loaded mesh must hold the very same
        // coordinates as the one that was saved.
        for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
    }
}

TEST_F(FloorWithWall, DamagedBakesAreRefusedWithAnError) {
    testing_support::QuietLog quiet;
    const std::vector<std::uint8_t> good = engine::NavMeshFile::Encode(*mesh);
    struct Damage {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Damage> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut in the header", {good.begin(), good.begin() + 10}});
    cases.push_back({"cut in a tile", {good.begin(), good.end() - 100}});
    auto flipped = good;
    // One bit changes while the length stays the same, so a size check alone cannot catch this
    // case.
    flipped[flipped.size() / 2] ^= 0x40;
    cases.push_back({"a byte flipped", flipped});
    auto otherMagic = good;
    otherMagic[0] = 'X';
    cases.push_back({"another kind of file", otherMagic});
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        const int errorsBefore = quiet.Errors();
        EXPECT_EQ(engine::NavMeshFile::Decode(d.bytes, d.what), nullptr);
        // Each refusal logs exactly one error, counted from the total before the call because the
        // log is shared by all cases.
        EXPECT_EQ(quiet.Errors(), errorsBefore + 1);
    }
    // The undamaged bytes still decode, which shows that it was the damage that got the others
    // refused.
    EXPECT_NE(engine::NavMeshFile::Decode(good, "good"), nullptr);
    // Saving outside the assets folder is refused.
    EXPECT_FALSE(engine::NavMeshFile::Save(*mesh, "../outside.bin"));
}

TEST(NavMeshBuild, BadInputIsRefusedWithAReason) {
    testing_support::QuietLog quiet;
    engine::NavGeometry broken;
    // Index 2 points past the two vertices, so the triangle has a corner that does not exist. The
    // areas hold one entry for the one triangle, which leaves the index as the only fault.
    broken.vertices = {{0, 0, 0}, {1, 0, 0}};
    broken.indices = {0, 1, 2};
    broken.areas = {0};
    EXPECT_EQ(engine::NavMeshBuilder::Build(broken, {}), nullptr);
    EXPECT_EQ(engine::NavMeshBuilder::Build(engine::NavGeometry{}, {}), nullptr);
    engine::NavBuildSettings flat;
    flat.cellSize = 0.0f;
    EXPECT_EQ(engine::NavMeshBuilder::Build(nav_test::FloorWithWall(), flat), nullptr);
    // One error for each of the three refusals: the bad index, the empty geometry and the zero
    // cell size.
    EXPECT_EQ(quiet.Errors(), 3);
}

}  // namespace
