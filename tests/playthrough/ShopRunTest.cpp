// tests/playthrough/shop.txt played headless as the driftwood executable plays it:
// a coin picked up on the way from the camp, a pistol magazine bought in the shop
// opened from the pause panel; a restart on the same store keeps the coins, the
// magazine in the backpack and the coin taken.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(ShopRun, ACoinOnTheWayAndAMagazineBoughtFromThePausePanelAreKept) {
    const testing_support::ScratchFolder dir("driftwood-shop-run");
    const nlohmann::json played = testing_support::RunPlaythrough("shop.txt", 300, dir.Path());
    EXPECT_EQ(played["log"]["error"], 0);
    const nlohmann::json& shop = played["shop"];
    EXPECT_EQ(shop["coins"], 300 + 25 - 100);
    EXPECT_EQ(shop["coinsOnIsland"], 4);
    EXPECT_FALSE(shop["open"]);
    EXPECT_EQ(shop["keptMagazines"][0], 1);
    EXPECT_EQ(testing_support::Held(played, "PostolBullet"), 1);
    EXPECT_TRUE(played["controller"]["panels"].empty()) << "back in play";

    const nlohmann::json again = testing_support::RunPlaythrough("stand-still.txt", 30, dir.Path());
    EXPECT_EQ(again["log"]["error"], 0);
    EXPECT_EQ(again["shop"]["coins"], 225);
    EXPECT_EQ(again["shop"]["coinsOnIsland"], 4);
    EXPECT_EQ(testing_support::Held(again, "PostolBullet"), 1);
}

}  // namespace
