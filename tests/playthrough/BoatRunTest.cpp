// The boat's run, tests/playthrough/boat.txt played headless as the driftwood
// executable plays it, without developer keys: the player walks from the start
// along the jetty into the boat, takes it out, about and back to the beach, and
// leaves it there standing on dry land.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

TEST(BoatRun, ThePlayerWalksIntoTheBoatSteersItOutAndBackAndLeavesItOnTheBeach) {
    const testing_support::ScratchFolder dir("driftwood-boat-run");
    const nlohmann::json run = testing_support::RunPlaythrough("boat.txt", 2200, dir.Path());
    EXPECT_EQ(run["log"]["error"], 0);
    const nlohmann::json& boat = run["machines"]["boats"].at(0);
    EXPECT_EQ(boat["boardings"], 1);
    EXPECT_FALSE(boat["inBoat"]);
    const nlohmann::json& at = boat["position"];
    const nlohmann::json& me = run["player"]["position"];
    // The boat lay at the jetty's end, north-east of the beach; it ends aground by the beach.
    EXPECT_LT(at[0].get<float>(), 875.0f);
    EXPECT_LT(at[2].get<float>(), 430.0f);
    EXPECT_FLOAT_EQ(at[1].get<float>(), 8.6f) << "afloat at its height all along";
    const float apart = std::hypot(me[0].get<float>() - at[0].get<float>(), me[2].get<float>() - at[2].get<float>());
    EXPECT_LT(apart, 12.0f);
    EXPECT_GT(me[1].get<float>() - 0.9f, 8.1f) << "feet on dry ground, over the sea";
    EXPECT_FALSE(run["survival"]["water"]["isSwimming"]);
    EXPECT_EQ(run["survival"]["lowest"]["health"], 100);
}

}  // namespace
