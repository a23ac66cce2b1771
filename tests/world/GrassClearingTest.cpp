// The island's grass keeps out of the water sources of the shipped game scene: no
// blade reaches over a pond's bank or a spring's stones, while grass still grows
// on the ground around them.
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestComponents.h"
#include "world/IslandGrass.h"

#include <gtest/gtest.h>

namespace {

TEST(GrassClearingTest, NoBladeReachesIntoAPondOrASpringButGrassGrowsAroundThem) {
    testing_support::GameSceneInPlay game;
    auto* grass = game.engine.FindFirst<world::IslandGrass>();
    ASSERT_NE(grass, nullptr);
    struct Source {
        const char* name;
        float radius;  // of the widest part drawn: the pond's bank, the spring's ring of stones
    };
    for (const Source s : {Source{"CampPond", 2.4f}, Source{"CampSpring", 0.75f}, Source{"GroveSpring", 0.75f}}) {
        SCOPED_TRACE(s.name);
        engine::SceneObject* source = game.engine.Find(s.name);
        ASSERT_NE(source, nullptr);
        const glm::vec3 at = source->GetTransform().Position();
        grass->Refresh(at + glm::vec3(0.0f, 1.6f, 0.0f));
        int inside = 0, around = 0;
        for (engine::MeshRenderer* r : game.engine.FindAll<engine::MeshRenderer>()) {
            if (r->GetSceneObject().name != "GrassCell" || !r->GetMesh()) continue;
            const glm::mat4 toWorld = r->GetTransform().LocalToWorld();
            for (const glm::vec3& p : r->GetMesh()->positions) {
                const glm::vec3 w(toWorld * glm::vec4(p, 1.0f));
                const float d = glm::distance(glm::vec2(w.x, w.z), glm::vec2(at.x, at.z));
                inside += d < s.radius ? 1 : 0;
                around += d >= s.radius && d < s.radius + 4.0f ? 1 : 0;
            }
        }
        EXPECT_EQ(inside, 0) << "blade corners over the water source";
        EXPECT_GT(around, 0) << "no grass on the ground around it";
    }
}

}  // namespace
