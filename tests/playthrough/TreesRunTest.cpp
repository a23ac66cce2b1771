// The tree run of tests/playthrough/trees.txt, played headless as the driftwood
// executable plays it (with --dev): an axe fells the palm south of the start, fists
// draw water at the pond, a rod cast from the shore catches fish, a flask is drunk.
// A second run on the same store finds the palm still gone.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr int kPalm = 26824;  // the terrain's number of the palm south of the start

using testing_support::Held;

bool Listed(const nlohmann::json& trees, int tree) {
    for (const auto& t : trees) {
        if (t["tree"] == tree) return true;
    }
    return false;
}

TEST(TreesRun, AFelledPalmGivesItsLootAndStaysGoneAfterARestartWaterAndFishComeFromTheShore) {
    const testing_support::ScratchFolder dir("driftwood-trees-run");
    const nlohmann::json played = testing_support::RunPlaythrough("trees.txt", 9310, dir.Path(), true);
    EXPECT_EQ(played["log"]["error"], 0);
    EXPECT_TRUE(Listed(played["trees"]["felled"], kPalm));
    EXPECT_GT(Held(played, "Wood") + Held(played, "Coconut"), 0) << "eight units, each a 40% chance";
    EXPECT_GT(Held(played, "Water"), 0) << "the pond gives to bare fists";
    EXPECT_GE(Held(played, "Fish"), 1);
    EXPECT_GT(played["player"]["water"].get<float>(), played["survival"]["lowest"]["water"].get<float>() + 15.0f)
        << "the flask drunk at the end";

    const nlohmann::json again = testing_support::RunPlaythrough("stand-still.txt", 30, dir.Path());
    EXPECT_EQ(again["log"]["error"], 0);
    EXPECT_TRUE(Listed(again["trees"]["felled"], kPalm));
    EXPECT_FALSE(Listed(again["trees"]["strikable"], kPalm)) << "the restart has no trunk where the palm stood";
}

}  // namespace
