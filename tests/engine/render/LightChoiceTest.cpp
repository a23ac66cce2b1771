// Which few of a frame's lights light one draw: only those whose range reaches
// it, those reaching deepest first, however many more there are.
#include "engine/render/LightChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

engine::FrameLight At(float x, float range) { return engine::FrameLight{glm::vec3(x, 0, 0), range, glm::vec3(1)}; }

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
