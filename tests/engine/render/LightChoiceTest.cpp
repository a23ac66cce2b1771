// Which few of a frame's lights light one draw: only those whose range (and a
// spot's cone) reaches it, those reaching deepest first, however many more there are.
#include "engine/render/LightChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

engine::FrameLight At(float x, float range) { return engine::FrameLight{glm::vec3(x, 0, 0), range, glm::vec3(1)}; }
// A spot at x with a 40-degree cone, aimed along `dir`.
engine::FrameLight Spot(float x, glm::vec3 dir) {
    engine::FrameLight l = At(x, 30);
    l.cone = glm::vec4(glm::normalize(dir), std::cos(glm::radians(20.0f)));
    return l;
}

TEST(LightChoiceTest, TheLightsReachingDeepestAreChosenInThatOrder) {
    const glm::vec4 object(0, 0, 0, 1);  // a unit sphere at the origin
    struct Case {
        const char* what;
        std::vector<engine::FrameLight> lights;
        int max;
        std::vector<std::uint16_t> chosen;
    } const cases[] = {
        {"none reaches", {At(5, 3.9f), At(-10, 2)}, 4, {}},
        {"just touching is not reaching", {At(5, 4), At(4.5f, 3.6f)}, 4, {1}},
        // Depth is reach past the centre, not nearness: a wide light far off beats a small one close by.
        {"the wide far light first", {At(2, 2.5f), At(20, 30)}, 4, {1, 0}},
        // Six lamps around the camp, four slots: a late deep one displaces the shallowest.
        {"more than the slots",
         {At(6, 6), At(3, 6), At(5, 6), At(1, 6), At(4, 6), At(2, 6)},
         4,
         {3, 5, 1, 4}},
        {"no slots", {At(1, 6)}, 0, {}},
        // A spot takes the objects its cone touches, edges included, and not those aside or behind it.
        {"a spot aimed at it", {Spot(10, {-1, 0, 0})}, 4, {0}},
        {"a spot aimed away", {Spot(10, {1, 0, 0})}, 4, {}},
        {"a spot aimed aside", {Spot(10, {0, 0, 1})}, 4, {}},
        // Aimed 25 degrees off: the cone's edge (20) misses the centre but grazes the unit sphere (5.7).
        {"a spot grazing it", {Spot(10, {-std::cos(glm::radians(25.0f)), 0, std::sin(glm::radians(25.0f))})}, 4, {0}},
        {"a spot missing it", {Spot(10, {-std::cos(glm::radians(27.0f)), 0, std::sin(glm::radians(27.0f))})}, 4, {}},
        {"a spot inside it", {Spot(0.5f, {1, 0, 0})}, 4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint16_t out[8] = {};
        const int n = engine::ChooseLights(object, c.lights, out, c.max);
        EXPECT_EQ(std::vector<std::uint16_t>(out, out + n), c.chosen);
    }
}

TEST(LightChoiceTest, AFrameWithMoreLightsThanTheSlotsHoldKeepsTheirIndicesWhole) {
    // Past 65535 lights a 16-bit index would wrap onto another light; those are left out instead.
    std::vector<engine::FrameLight> lights(engine::kMaxFrameLights + 3, At(100, 1));
    lights.back() = At(0, 5);
    std::uint16_t out[4] = {};
    EXPECT_EQ(engine::ChooseLights(glm::vec4(0, 0, 0, 1), lights, out, 4), 0);
    lights[7] = At(0, 5);
    ASSERT_EQ(engine::ChooseLights(glm::vec4(0, 0, 0, 1), lights, out, 4), 1);
    EXPECT_EQ(out[0], 7);
}

}  // namespace
