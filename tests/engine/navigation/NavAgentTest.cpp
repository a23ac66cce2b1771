// Agents walking the mesh of a running scene.
#include "NavTestShapes.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavSceneGeometry.h"
#include "engine/navigation/NavWorld.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using engine::NavAgent;
using testing_support::RunFrames;
namespace nav_area = engine::nav_area;

namespace {

// One simulated second is 60 frames of this length, which is why the tests below write their
// durations as a number of seconds times 60.
constexpr double kFrame = 1.0 / 60.0;

// A running engine whose scene has a surface built from the given geometry.
class NavScene {
public:
    // These scenes hold walkers but no colliders, so the mesh has to come from the geometry handed
    // in. The flag is cleared before BuildFrom runs.
    explicit NavScene(const engine::NavGeometry& geometry) {
        surface = engine_.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        surface->buildFromScene = false;
        // An EXPECT and not an ASSERT, because a fatal assertion returns from the function and a
        // constructor cannot do that. A failed build therefore shows up again in the test that
        // uses the scene.
        EXPECT_TRUE(surface->BuildFrom(geometry));
    }
    // The position is set before the component is added, since the tests ask IsOnNavMesh right
    // after this call without running a frame. The engine's scene owns the agent, so the pointer
    // is good only while this NavScene lives.
    NavAgent* Agent(const glm::vec3& at) {
        engine::SceneObject* o = engine_.CreateObject("Walker");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    // Frames until the agent has arrived and stood still, or the time runs out.
    void WalkUntilSettled(NavAgent* a, double seconds, std::vector<glm::vec3>* track = nullptr) {
        // Running out of time is not reported, so callers have to check for themselves where the
        // agent ended up. With 30 seconds the loop runs for about 1800 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine_.Frame(kFrame);
            if (track != nullptr) track->push_back(a->GetTransform().Position());
            // Each condition covers a gap in the others: a new path is still pending, an agent
            // within reach may still be sliding, and one that has not set off yet also has no
            // velocity.
            if (!a->PathPending() && a->RemainingDistance() <= a->stoppingDistance + 0.05f &&
                glm::length(a->Velocity()) < 0.01f) {
                return;
            }
        }
    }
    engine::Engine& Engine() { return engine_; }
    engine::NavMeshSurface* surface = nullptr;

private:
    engine::Engine engine_;
};

// Braking from speed v at acceleration a takes v * v / (2 * a). That is about 0.77 m for 3.5 and
// 8, and 3.6 m for 12 and 20. Braking only at the 4 m mark would leave the fast agent some 0.4 m
// from the goal, well under the 3.2 m the test demands.
struct StopCase {
    float stoppingDistance;
    float speed;
    float acceleration;
};

TEST(NavAgent, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    // A fast agent that only braked on reaching its stopping distance would slide on toward the goal.
    const StopCase cases[] = {{0.0f, 3.5f, 8.0f}, {1.5f, 3.5f, 8.0f}, {4.0f, 12.0f, 20.0f}};
    const glm::vec3 goal(10, 0, 0);
    for (const StopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << c.stoppingDistance << ", speed " << c.speed);
        NavScene scene(nav_test::FloorWithWall());
        NavAgent* a = scene.Agent({-10, 0, 0});
        a->stoppingDistance = c.stoppingDistance;
        a->speed = c.speed;
        a->acceleration = c.acceleration;
        ASSERT_TRUE(a->IsOnNavMesh());
        ASSERT_TRUE(a->SetDestination(goal));
        EXPECT_TRUE(a->PathPending());
        // Until the path is known the distance is infinite and not zero, so code that compares it
        // with the stopping distance cannot take a fresh order for an arrival.
        EXPECT_EQ(a->RemainingDistance(), std::numeric_limits<float>::infinity());

        std::vector<glm::vec3> track;
        scene.WalkUntilSettled(a, 30.0, &track);
        for (const glm::vec3& p : track) ASSERT_FALSE(nav_test::InsideWall(p)) << p.x << ", " << p.z;

        // Height is dropped because the agent stands on the mesh, which may lie a little above the
        // floor, while the goal is given at y = 0.
        const auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
        const float left = glm::distance(flat(a->GetTransform().Position()), flat(goal));
        EXPECT_LE(left, c.stoppingDistance + 0.1f);
        EXPECT_GE(left, c.stoppingDistance * 0.8f);  // and not far short of it either
        EXPECT_LT(glm::length(a->Velocity()), 0.01f);
        EXPECT_FALSE(a->PathPending());
        EXPECT_TRUE(a->HasPath());
        // It stays put.
        const glm::vec3 settled = a->GetTransform().Position();
        // Arriving keeps the path, so another second is run to show that the agent does not creep
        // on along it or swing back.
        RunFrames(scene.Engine(), 60, kFrame);
        EXPECT_LT(glm::distance(a->GetTransform().Position(), settled), 0.02f);
        // Having walked toward +X round the wall, the body faces roughly where it went.
        EXPECT_GT(std::abs(a->GetTransform().Forward().x) + std::abs(a->GetTransform().Forward().z), 0.9f);
    }
}

// The same trip is made twice over a corridor whose water spans x from -2 to 2, and only the mask
// differs.
TEST(NavAgent, AnAreaMaskWithoutWaterKeepsItOnItsShore) {
    const struct {
        engine::NavAreaMask mask;
        bool crosses;
    } cases[] = {{engine::AllNavAreas, true}, {engine::NavAreaBit(nav_area::Walkable), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crosses ? "all areas" : "walkable only");
        NavScene scene(nav_test::CorridorWithWater());
        NavAgent* a = scene.Agent({-10, 0, 0});
        // The mask is set before the destination, so that the path asked for next is already bound
        // by it.
        a->areaMask = c.mask;
        ASSERT_TRUE(a->SetDestination({10, 0, 0}));
        float farthest = -100.0f;
        for (int i = 0; i < 12 * 60; ++i) {
            scene.Engine().Frame(kFrame);
            // The maximum over the whole walk is kept, not just the last position, so that
            // stepping into the water and coming back would be noticed too.
            farthest = std::max(farthest, a->GetTransform().Position().x);
        }
        if (c.crosses) {
            EXPECT_NEAR(a->GetTransform().Position().x, 10.0f, 0.1f);
        } else {
            // The water begins at x = -2, and the limit allows 0.1 m of slack.
            EXPECT_LT(farthest, -1.9f);
            EXPECT_GT(farthest, -3.0f);  // it went as far as it could
            // The remaining distance runs to the end of the path and not to the goal, which is
            // still about 12 m away on the other side.
            EXPECT_LT(a->RemainingDistance(), 0.1f);  // its path ended at the shore
        }
    }
}

// At z = -15 the wall, which ends at z = -8, is not in the way, so the trip is a straight 20 m and
// distances are easy to judge.
TEST(NavAgent, StopKeepsThePathAndResumeFinishesIt) {
    NavScene scene(nav_test::FloorWithWall());
    NavAgent* a = scene.Agent({-10, 0, -15});
    ASSERT_TRUE(a->SetDestination({10, 0, -15}));
    RunFrames(scene.Engine(), 120, kFrame);
    const float before = a->RemainingDistance();
    EXPECT_GT(before, 5.0f);
    a->Stop();
    RunFrames(scene.Engine(), 60, kFrame);  // brakes within a second
    // Taken only after the second allowed for braking, so that the comparison below measures
    // standing still and not the slide.
    const glm::vec3 held = a->GetTransform().Position();
    RunFrames(scene.Engine(), 60, kFrame);
    EXPECT_LT(glm::distance(a->GetTransform().Position(), held), 0.01f);
    EXPECT_TRUE(a->HasPath());
    // Lower than the 5 m asked for before stopping, because the agent still covers some ground
    // while it brakes.
    EXPECT_GT(a->RemainingDistance(), 3.0f);
    a->Resume();
    RunFrames(scene.Engine(), 10 * 60, kFrame);
    EXPECT_LT(glm::distance(a->GetTransform().Position(), glm::vec3(10, 0.2f, -15)), 0.2f);

    // A paused game moves nobody.
    ASSERT_TRUE(a->SetDestination({-10, 0, -15}));
    // The agent was given a new destination first, as standing still would prove nothing without
    // one. The time scale is shared by the whole process and has to be put back to 1, or later
    // tests would run with time stopped. The check in between is an EXPECT, so a failure there
    // does not skip that.
    engine::Time::SetScale(0.0f);
    const glm::vec3 paused = a->GetTransform().Position();
    RunFrames(scene.Engine(), 30, kFrame);
    EXPECT_EQ(a->GetTransform().Position(), paused);
    engine::Time::SetScale(1.0f);
}

TEST(NavAgent, OffTheMeshUntilWarpedOrMovedOntoIt) {
    testing_support::QuietLog quiet;
    NavScene scene(nav_test::FloorWithWall());
    // The floor ends at x = 20, so this agent starts 20 m beyond it.
    NavAgent* a = scene.Agent({40, 0, 0});
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0, 0, 5}));
    // With no path pending the distance is zero and not infinite. Zero alone therefore does not
    // mean that an agent has arrived.
    EXPECT_EQ(a->RemainingDistance(), 0.0f);
    EXPECT_FALSE(a->Warp({40, 0, 40}));
    EXPECT_FALSE(a->IsOnNavMesh());

    ASSERT_TRUE(a->Warp({5, 0.5f, 5}));
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(a->GetTransform().Position().x, 5.0f, 1e-3f);
    // The warp was asked for at y = 0.5, which lies outside this range of -0.05 to 0.45, so the
    // agent must have been set down on the mesh.
    EXPECT_NEAR(a->GetTransform().Position().y, 0.2f, 0.25f);  // stands on the mesh

    // Game code moving the body carries the agent along, or off the mesh.
    a->GetTransform().SetPosition({-5, 0, 5});
    // A position written by game code is picked up during a frame, so one has to run before the
    // agent is asked about it.
    scene.Engine().Frame(kFrame);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(a->GetTransform().Position().x, -5.0f, 1e-3f);
    a->GetTransform().SetPosition({60, 0, 0});
    scene.Engine().Frame(kFrame);
    EXPECT_FALSE(a->IsOnNavMesh());

    // Switching an agent off takes it off the mesh; on again, it stands where it is.
    a->GetTransform().SetPosition({3, 0, 3});
    scene.Engine().Frame(kFrame);
    ASSERT_TRUE(a->IsOnNavMesh());
    a->SetEnabled(false);
    // No frame runs between the switch and the check, so both switching off and switching on must
    // take effect at once.
    EXPECT_FALSE(a->IsOnNavMesh());
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    // Switching on again must not enter the agent in the world a second time.
    EXPECT_EQ(engine::NavWorld::Active()->Agents().size(), 1u);
}

TEST(NavAgent, ACrowdLargerThanItsFirstSizeStillWalks) {
    NavScene scene(nav_test::FloorWithWall());
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 80; ++i) {
        // Ten columns and eight rows, 1.5 m apart, fill x from -18 to -4.5 and z from -12 to -1.5,
        // all on the near side of the wall.
        NavAgent* a = scene.Agent({-18.0f + static_cast<float>(i % 10) * 1.5f, 0, -12.0f + static_cast<float>(i / 10) * 1.5f});
        ASSERT_TRUE(a->IsOnNavMesh()) << i;
        agents.push_back(a);
    }
    // Destinations are given only once all 80 exist, so agents added early have to work after the
    // crowd has grown.
    for (NavAgent* a : agents) {
        // So many bodies cannot stand on one point, and a wide stopping distance lets them settle
        // around it.
        a->stoppingDistance = 3.0f;
        ASSERT_TRUE(a->SetDestination({12, 0, 0}));
    }
    RunFrames(scene.Engine(), 25 * 60, kFrame);
    int near = 0;
    for (NavAgent* a : agents) {
        EXPECT_FALSE(nav_test::InsideWall(a->GetTransform().Position()));
        if (a->GetTransform().Position().x > 4.0f) ++near;
    }
    EXPECT_GT(near, 70);  // they crowd round the goal; a few may be jostled back
}

TEST(NavMeshSurface, LoadsAMatchingBakeAndRebuildsAStaleOne) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    const engine::NavGeometry floor = nav_test::FloorWithWall();
    {
        auto mesh = nav_test::Build(floor);
        ASSERT_TRUE(engine::NavMeshFile::Save(*mesh, "navmesh/walled.bin"));
    }
    // The fingerprint takes the build settings as well as the geometry. The agentRadius here
    // therefore has to agree with the default settings used for the bake above and for the
    // expected fingerprint below.
    assets.Write("scenes/walled.json", R"({"objects": [
        {"name": "Navigation", "components": [{"class": "NavMeshSurface", "bakedFile": "navmesh/walled.bin",
                                               "settings": {"agentRadius": 0.5}}]},
        {"name": "Walker", "position": [-10, 0, 0],
         "components": [{"class": "NavAgent", "speed": 5, "stoppingDistance": 1, "areaMask": -1,
                         "updateRotation": false}]}]})");

    const struct {
        const char* what;
        engine::NavGeometry scene;
        bool rebuilt;
    } cases[] = {{"the scene matches the bake", floor, false},
                 {"the scene has changed", nav_test::CorridorWithWater(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The source is registered before the scene loads, so that the surface finds the geometry.
        // Registration outlives the engine, and the lambda refers to this case, so it is removed
        // at the end of each round.
        engine::AddNavGeometrySource("test", [&](engine::NavGeometry& out, engine::LayerMask) { out.Append(c.scene); });
        const int warningsBefore = quiet.Warnings();
        {
            engine::Engine e;
            e.LoadSceneNow("walled");
            const engine::NavMeshData* mesh = engine::NavMesh::Active();
            ASSERT_NE(mesh, nullptr);
            // Holds in both cases: a matching bake already carries this fingerprint, and a stale
            // one must have been replaced by a mesh of the present scene.
            EXPECT_EQ(mesh->Fingerprint(), engine::NavMeshBuilder::Fingerprint(c.scene, {}));
            EXPECT_EQ(quiet.Warnings(), warningsBefore + (c.rebuilt ? 1 : 0));
            auto* walker = e.Find("Walker")->GetComponent<NavAgent>();
            EXPECT_TRUE(walker->IsOnNavMesh());
            EXPECT_EQ(walker->speed, 5.0f);
            // The scene file's -1 has every bit set, which is the mask of all areas.
            EXPECT_EQ(walker->areaMask, engine::AllNavAreas);
            EXPECT_TRUE(walker->SetDestination({10, 0, 0}));
        }
        EXPECT_EQ(engine::NavWorld::Active(), nullptr);  // gone with its scene
        engine::RemoveNavGeometrySource("test");
    }
}

TEST(NavMeshSurface, ASecondSurfaceIsIgnored) {
    testing_support::QuietLog quiet;
    NavScene scene(nav_test::FloorWithWall());
    auto* second = scene.Engine().CreateObject("More")->AddComponent<engine::NavMeshSurface>();
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_EQ(second->World(), nullptr);
    // The first surface keeps the world, and the one that came later gets none.
    EXPECT_EQ(engine::NavWorld::Active(), scene.surface->World());
}

}  // namespace
