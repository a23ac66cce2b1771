// The shelter runs of tests/playthrough/shelter-build.txt and shelter-return.txt,
// played headless on one store as the driftwood executable plays them: the first
// builds a floor, four walls (one with a door), a roof, a bed and a box, puts the
// wood into the box and quits; the second finds all of it again where it stood.
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Kind, yaw and contents of each recorded building, in slot order.
std::vector<std::pair<std::string, float>> Pieces(const nlohmann::json& report) {
    std::vector<std::pair<std::string, float>> pieces;
    for (const nlohmann::json& b : report["buildings"]["buildings"]) pieces.emplace_back(b["type"], b["yaw"]);
    return pieces;
}

TEST(ShelterRun, TheShelterAndTheWoodInItsBoxComeBackAfterAQuit) {
    const testing_support::ScratchFolder scratch("driftwood-shelter-run");
    const std::filesystem::path& dir = scratch.Path();
    const std::vector<std::pair<std::string, float>> shelter = {
        {"BFloor", 0.0f}, {"BWall", 0.0f},   {"BWall", 90.0f}, {"BWall", 180.0f},
        {"BWallWD", 270.0f}, {"BRoof", 0.0f}, {"BBed", 180.0f}, {"BBox", 0.0f}};

    const nlohmann::json built = testing_support::RunPlaythrough("shelter-build.txt", 885, dir, true);
    EXPECT_EQ(built["log"]["error"], 0);
    EXPECT_EQ(Pieces(built), shelter);
    EXPECT_GE(built["buildings"]["ring"].get<int>(), 1000);  // room for a real base before records are reused

    const nlohmann::json found = testing_support::RunPlaythrough("shelter-return.txt", 30, dir);
    EXPECT_EQ(found["log"]["error"], 0);
    EXPECT_EQ(Pieces(found), shelter);
    const nlohmann::json& list = found["buildings"]["buildings"];
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["slot"], i + 1);
        const std::vector<float> p = list[i]["position"];
        EXPECT_NEAR(p[0], 777.92f, 1e-3f);
        EXPECT_NEAR(p[1], 16.32f, 1e-3f);
        EXPECT_NEAR(p[2], 369.92f, 1e-3f);
    }
    ASSERT_EQ(list.size(), shelter.size());
    EXPECT_EQ(list.back()["contents"], nlohmann::json::parse(R"([{"type": "Wood", "count": 5}])"));
    for (const nlohmann::json& e : found["player"]["inventory"]) EXPECT_NE(e["type"], "Wood");  // it is in the box
}

}  // namespace
