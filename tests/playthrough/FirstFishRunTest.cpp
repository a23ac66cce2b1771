// A first catch, tests/playthrough/first-fish.txt played headless without developer
// keys: a rod made from what lies round the camp and the wreck's chest, cast from the
// shore, brings one fish into the backpack and shows it on the line.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr unsigned kSeed = 23;       // the bite's draws
constexpr long long kFrames = 2960;  // the bite comes by frame 2900

TEST(FirstFishRun, ARodMadeAtTheCampCatchesOneFishThatHangsOnTheLine) {
    const testing_support::ScratchFolder dir("driftwood-first-fish-run");
    const nlohmann::json report = testing_support::RunPlaythrough("first-fish.txt", kFrames, dir.Path(), false, kSeed);
    EXPECT_EQ(report["log"]["error"], 0);
    EXPECT_EQ(report["weapon"]["selected"], "FishingRod");
    EXPECT_EQ(testing_support::Held(report, "Fish"), 1);
    EXPECT_TRUE(report["weapon"]["fishOnLine"]) << report["weapon"].dump();
    EXPECT_FALSE(report["survival"]["water"]["inWater"]) << "cast from the shore";
}

}  // namespace
