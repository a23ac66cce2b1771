// A newcomer's first minutes, tests/playthrough/newcomer.txt played headless as the
// driftwood executable plays it, without developer keys: the materials in sight of
// the start make a stone axe, and the axe fells a tree, well inside five minutes.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int kTree = 26084;         // the terrain's number of the tree beside the camp's western stick
constexpr long long kFrames = 1200;  // 20 seconds at 60 a second
constexpr long long kFiveMinutes = 5 * 60 * 60;

TEST(NewcomerRun, MaterialsInSightOfTheStartMakeAStoneAxeThatFellsATreeWithinFiveMinutes) {
    static_assert(kFrames <= kFiveMinutes);
    const testing_support::ScratchFolder dir("driftwood-newcomer-run");
    const nlohmann::json report = testing_support::RunPlaythrough("newcomer.txt", kFrames, dir.Path());
    EXPECT_EQ(report["log"]["error"], 0);
    EXPECT_EQ(testing_support::Held(report, "Axe"), 1);
    for (const char* used : {"Stick", "Stone", "Fiber", "Rope"}) {
        EXPECT_EQ(testing_support::Held(report, used), 0) << used << " went into the axe";
    }
    bool felled = false;
    for (const auto& t : report["trees"]["felled"]) felled = felled || t["tree"] == kTree;
    EXPECT_TRUE(felled) << report["trees"].dump();
}

}  // namespace
