// The camp grove's run, tests/playthrough/grove.txt played headless as the driftwood
// executable plays it, without developer keys: the newcomer's stone axe fells the
// camp's palm, and a restart on the same store finds it still gone.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using testing_support::Held;

TEST(GroveRun, TheNewcomersAxeFellsTheCampPalmWhichStaysGoneAfterARestart) {
    const testing_support::ScratchFolder dir("driftwood-grove-run");
    const nlohmann::json played = testing_support::RunPlaythrough("grove.txt", 1200, dir.Path());
    EXPECT_EQ(played["log"]["error"], 0);
    const nlohmann::json grove = {{"name", "CampGrove"}, {"felled", {0}}, {"standing", 0}};
    EXPECT_EQ(played["trees"]["groves"], nlohmann::json::array({grove}));
    EXPECT_GT(Held(played, "Wood") + Held(played, "Coconut"), 1) << "the palm's loot, past the wood of the start";

    const nlohmann::json again = testing_support::RunPlaythrough("stand-still.txt", 30, dir.Path());
    EXPECT_EQ(again["log"]["error"], 0);
    EXPECT_EQ(again["trees"]["groves"], nlohmann::json::array({grove}));
}

}  // namespace
