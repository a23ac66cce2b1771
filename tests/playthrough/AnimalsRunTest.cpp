// The animals in whole headless runs of the game scene, as the driftwood
// executable plays them: a boar hunted with fists (tests/playthrough/boar-hunt.txt)
// and ten minutes of walking the island (tests/playthrough/ten-minute-walk.txt),
// where a wolf comes for the walker.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// A run in a scratch store of its own.
nlohmann::json PlayThrough(const std::string& input, long long frames, bool developer) {
    // The folder's name carries the frame count, so the two tests here ask for
    // driftwood-animals-900 and driftwood-animals-36000 and do not meet in one store.
    const testing_support::ScratchFolder dir("driftwood-animals-" + std::to_string(frames));
    return testing_support::RunPlaythrough(input, frames, dir.Path(), developer);
}

using testing_support::Held;

TEST(AnimalsRun, ABoarKilledWithFistsGivesMeatASkinAndFiftyExperience) {
    const nlohmann::json report = PlayThrough("boar-hunt.txt", 900, true);
    EXPECT_EQ(report["log"]["error"], 0);
    EXPECT_EQ(Held(report, "Meat"), 1);
    EXPECT_EQ(Held(report, "AnimalSkin"), 1);
    EXPECT_EQ(report["controller"]["playerXP"], 50);
    EXPECT_EQ(report["creatures"]["killed"]["Boar"], 1);
    EXPECT_LT(report["player"]["health"].get<float>(), 100.0f) << "the wounded boar bit back";
    int bodies = 0;
    // The comparison adds 1 or 0. The report shows the end of the run, so the kill has to fall
    // late enough for the body to be still lying there.
    for (const auto& a : report["creatures"]["animals"]) bodies += a["name"] == "BotBoar" && a["state"] == "Death";
    EXPECT_EQ(bodies, 1) << "its body lies ten seconds";
}

TEST(AnimalsRun, TenMinutesOfWalkingMeetAWolfAndKeepTheAnimalsWithinTheCapAndOnTheLand) {
    const nlohmann::json report = PlayThrough("ten-minute-walk.txt", 36000, false);
    EXPECT_EQ(report["log"]["error"], 0);
    const nlohmann::json& c = report["creatures"];
    EXPECT_GE(c["peakLand"].get<int>(), 1);
    EXPECT_LE(c["peakLand"].get<int>(), 7);
    EXPECT_LE(c["land"].get<int>(), 7);
    int moving = 0;
    for (const auto& a : c["animals"]) {
        if (a["type"] == "Fish") continue;
        EXPECT_TRUE(a["onNavMesh"].get<bool>()) << a.dump();
        EXPECT_GT(a["position"][1].get<float>(), 8.0f) << "above the sea: " << a.dump();
        EXPECT_LT(a["toPlayer"].get<float>(), 120.5f) << a.dump();
        // Measured at the end of the run, from where the player stands then.
        const auto& q = report["player"]["position"];
        const float dx = a["position"][0].get<float>() - q[0].get<float>();
        const float dy = a["position"][1].get<float>() - q[1].get<float>();
        const float dz = a["position"][2].get<float>() - q[2].get<float>();
        EXPECT_NEAR(a["toPlayer"].get<float>(), std::sqrt(dx * dx + dy * dy + dz * dz), 0.05f) << a.dump();
        if (a["travelled"].get<float>() > 20.0f) ++moving;
    }
    EXPECT_GE(moving, 1);
    // The spawn points lie wherever the walk goes: a wolf comes for the walker, close.
    float nearestWolf = 1e9f;
    for (const auto& m : c["met"]) {
        if (m["type"] == "Wolf") nearestWolf = std::min(nearestWolf, m["nearest"].get<float>());
    }
    EXPECT_LT(nearestWolf, 5.0f) << c["met"].dump();
}

}  // namespace
