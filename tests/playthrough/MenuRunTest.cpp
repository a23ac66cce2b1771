// Runs that start in the menu, on one store: a fresh one answers the consent question
// over the menu, starts survival, skips the intro and plays; Continue goes on where the
// last game left the player; "Main menu" from the pause panel shows the menu, whose
// Quit ends the program with the game saved.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

namespace {

glm::vec3 Place(const nlohmann::json& report) {
    const nlohmann::json& p = report["player"]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

TEST(MenuRun, SurvivalFromAFreshStoreThenContinueAndQuitFromTheMenuWithTheGameSaved) {
    const testing_support::ScratchFolder dir("driftwood-menu-run");
    const auto run = [&](const char* input, long long frames, const char* scene) {
        return testing_support::RunPlaythrough(input, frames, dir.Path(), false, 1, true, scene);
    };

    const nlohmann::json first = run("menu-survival.txt", 240, "menu");
    EXPECT_TRUE(first["ads"]["consentShown"]);
    EXPECT_TRUE(first["ads"]["consentAnswered"]);
    EXPECT_EQ(first["scene"], "game");
    EXPECT_TRUE(first["controller"]["panels"].empty());  // in play: no intro, tutorial or pause
    EXPECT_EQ(first["ads"]["timeScale"], 1.0);
    const glm::vec3 walked = Place(first);

    const nlohmann::json again = run("menu-continue.txt", 60, "menu");
    EXPECT_EQ(again["scene"], "game");
    EXPECT_FALSE(again["ads"]["consentShown"]);
    EXPECT_LT(glm::distance(Place(again), walked), 1.5f);  // the save keeps whole metres

    const nlohmann::json quit = run("menu-quit.txt", 600, "game");
    EXPECT_EQ(quit["scene"], "menu");
    EXPECT_EQ(quit["frames"], 140);  // Quit ended the run, long before its 600 frames

    const nlohmann::json after = run("menu-continue.txt", 60, "menu");
    EXPECT_EQ(after["scene"], "game");
    EXPECT_GT(glm::distance(Place(after), walked), 2.0f);  // where the walk before Quit ended
}

}  // namespace
