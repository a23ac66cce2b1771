// Keys pressed by an input file (tests/playthrough/keys.txt) act as the keyboard's:
// K opens the recipes and I the backpack, through the buttons they are bound to.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

nlohmann::json RunKeys(long long frames) {
    const testing_support::ScratchFolder dir("driftwood-keys-" + std::to_string(frames));
    return testing_support::RunPlaythrough("keys.txt", frames, dir.Path());
}

TEST(KeysRun, KeyLinesPressTheButtonsTheirKeysAreBoundTo) {
    const nlohmann::json recipes = RunKeys(90);
    EXPECT_EQ(recipes["log"]["error"], 0);
    EXPECT_EQ(recipes["controller"]["panels"], nlohmann::json::array({"Recipes"}));

    const nlohmann::json backpack = RunKeys(150);
    EXPECT_EQ(backpack["log"]["error"], 0);
    EXPECT_EQ(backpack["controller"]["panels"], nlohmann::json::array({"InventoryPanel"}));
}

}  // namespace
