// Whole headless runs of the physics check scene, as the driftwood executable does them.
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::RunScene;

TEST(SceneRun, CapsuleRestsOnTheGroundAndAgentsReachTheirGoalsAroundTheWall) {
    nlohmann::json r = RunScene("physicstest", 300);
    EXPECT_EQ(r["frames"], 300);
    EXPECT_EQ(r["log"]["error"], 0);
    int agents = 0;
    for (const auto& p : r["probes"]) {
        const float y = p["position"][1];
        EXPECT_GT(y, 0.0f) << p["name"];  // nothing fell through the ground
        EXPECT_LT(y, 3.0f) << p["name"];  // and everything came down
        if (p["name"] == "Capsule") {
            EXPECT_TRUE(p["grounded"].get<bool>());
        }
        if (p.contains("remainingDistance")) {
            ++agents;
            EXPECT_LE(p["remainingDistance"].get<float>(), p["stoppingDistance"].get<float>() + 0.1f) << p["name"];
            // The goals lie behind the wall (z > 0.5); being there means the agent went round it.
            EXPECT_GT(p["position"][2].get<float>(), 5.0f) << p["name"];
        }
    }
    EXPECT_EQ(agents, 2);
}

}  // namespace

TEST(SceneRun, ASettingsFileThatCannotBeReadStopsTheRunBeforeAnyScene) {
    const struct {
        const char* what;
        // The rows fill GameSetup by position, so reordering its members would change which file a
        // row tests.
        engine::GameSetup setup;
    } cases[] = {
        {"layer names", {"", "settings/none.json", ""}},
        {"key bindings", {"", "", "settings/none.json"}},
    };
    engine::RunOptions o;
    o.scene = "physicstest";
    o.headless = true;
    o.frames = 1;
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine::Application::Run(o, c.setup), 2) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("settings/none.json: no such file"), std::string::npos) << said;
    }
}
