// The sea run of tests/playthrough/sea.txt, played headless as the driftwood
// executable plays it: into the sea from the beach, a minute afloat, a dive and
// back up. Oxygen stays full at the surface, falls under water and is full again
// once the head is out.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

constexpr long long kAfloat = 4330;    // just before the dive, after a minute at the surface
constexpr long long kSurfaced = 5400;  // after the dive, the head out again for a few seconds

nlohmann::json RunSea(long long frames) {
    const testing_support::ScratchFolder dir("driftwood-sea-" + std::to_string(frames));
    return testing_support::RunPlaythrough("sea.txt", frames, dir.Path());
}

TEST(SeaRun, OxygenHoldsAfloatFallsUnderWaterAndRefillsOnSurfacing) {
    const nlohmann::json afloat = RunSea(kAfloat);
    EXPECT_EQ(afloat["log"]["error"], 0);
    const nlohmann::json& water = afloat["survival"]["water"];
    EXPECT_TRUE(water["isSwimming"].get<bool>());
    EXPECT_FALSE(water["isDiving"].get<bool>());
    EXPECT_FALSE(water["headUnder"].get<bool>());
    EXPECT_EQ(afloat["survival"]["lowest"]["oxygen"], 100.0f);  // never below full while afloat
    EXPECT_EQ(afloat["survival"]["lowest"]["health"], 100.0f);

    const nlohmann::json surfaced = RunSea(kSurfaced);
    EXPECT_EQ(surfaced["log"]["error"], 0);
    EXPECT_TRUE(surfaced["survival"]["water"]["isSwimming"].get<bool>());
    EXPECT_FALSE(surfaced["survival"]["water"]["headUnder"].get<bool>());
    EXPECT_LT(surfaced["survival"]["lowest"]["oxygen"].get<float>(), 80.0f);  // the dive cost breath
    EXPECT_EQ(surfaced["player"]["oxygen"], 100.0f);                          // and it came back afloat
    EXPECT_EQ(surfaced["survival"]["lowest"]["health"], 100.0f);
}

}  // namespace
