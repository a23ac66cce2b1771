// tests/playthrough/map-door.txt played headless as the driftwood executable plays it:
// the player walks over the first map piece, through the bunker's sliding doors to the
// second one inside and opens the map; a restart on the same store finds both pieces
// still uncovered.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json Pieces(bool first, bool second) {
    nlohmann::json out = nlohmann::json::array();
    const bool found[] = {first, second, false, false};
    for (int n = 1; n <= 4; ++n) out.push_back({{"covered", !found[n - 1]}, {"found", found[n - 1]}, {"piece", n}});
    return out;
}

TEST(MapDoorRun, APieceOnTheWayAndOneBehindTheBunkersDoorsAreUncoveredWithTheMarkerInside) {
    const testing_support::ScratchFolder dir("driftwood-map-door-run");
    const nlohmann::json played = testing_support::RunPlaythrough("map-door.txt", 1200, dir.Path());
    EXPECT_EQ(played["log"]["error"], 0);
    const nlohmann::json& map = played["map"];
    EXPECT_EQ(map["pieces"], Pieces(true, true));
    EXPECT_TRUE(map["open"]);
    for (const nlohmann::json& door : map["doors"]) {
        EXPECT_EQ(door["openings"], 1) << door["name"];
        EXPECT_EQ(door["state"], "closed") << "closed again behind the player";
    }
    EXPECT_EQ(map["doors"].size(), 2u);
    // The marker stands where the player does: the picture is 520 units for the island's 1000 m.
    const nlohmann::json& at = played["player"]["position"];
    EXPECT_NEAR(map["marker"][0].get<double>(), 260.0 - at[2].get<double>() * 0.52, 0.02);
    EXPECT_NEAR(map["marker"][1].get<double>(), at[0].get<double>() * 0.52 - 260.0, 0.02);
    EXPECT_LT(std::hypot(at[0].get<double>() - 798.4, at[2].get<double>() - 327.1), 3.2) << "inside the bunker";
    // The far loot's cells are off, the ones about the player on.
    ASSERT_EQ(map["activators"].size(), 1u);
    EXPECT_GT(map["activators"][0]["objects"], map["activators"][0]["on"]);
    EXPECT_GT(map["activators"][0]["on"], 0);

    const nlohmann::json again = testing_support::RunPlaythrough("stand-still.txt", 30, dir.Path());
    EXPECT_EQ(again["log"]["error"], 0);
    EXPECT_EQ(again["map"]["pieces"], Pieces(true, true));
}

}  // namespace
