// Physics components authored in scene files, and a scene change clearing the world.
#include "engine/core/SceneFile.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "records/Layers.h"
#include "support/TestComponents.h"

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// The terrain is 20 m wide and placed at -10, so the world's origin lies over its middle. Ball and
// lake are both on that vertical line, which is why the rays below have to choose by layer.
const char* kScene = R"({"objects": [
  {"name": "Island", "position": [-10, 0, -10], "layer": "Terrain",
   "components": [{"class": "TerrainCollider", "size": [20, 4, 20], "heightsPath": "terrain/island.json"}]},
  {"name": "Lake", "position": [0, 1, 0], "layer": "Water",
   "components": [{"class": "BoxCollider", "size": [6, 2, 6], "isTrigger": true}]},
  {"name": "Ball", "position": [0, 8, 0],
   "components": [{"class": "SphereCollider", "radius": 0.5},
                  {"class": "Rigidbody", "mass": 2, "angularDrag": 0.5, "freezeRotationY": true},
                  {"class": "ConstantForce", "force": [0, 0, 0]}]},
  {"name": "Log", "position": [5, 6, 5], "rotation": [0, 0, 90],
   "components": [{"class": "CapsuleCollider", "radius": 0.3, "height": 3, "direction": 1},
                  {"class": "Rigidbody", "isKinematic": true}]},
  {"name": "Deck", "position": [-5, 2.5, -5],
   "components": [{"class": "MeshCollider", "builtin": "Plane", "enabled": false}]},
  {"name": "FPSController", "tag": "Player", "layer": "Player", "position": [5, 3, -5],
   "components": [{"class": "CharacterCapsule", "height": 1.8, "radius": 0.4, "stepOffset": 0.4,
                   "slopeLimit": 50, "skinWidth": 0.05, "center": [0, 0.9, 0]}]}
]})";

TEST(PhysicsAuthoring, SceneFilesBuildAWorkingWorldThatASceneChangeClears) {
    testing_support::ScratchAssets assets;
    // A field rising 0.5 m per metre along +X: height 2 (half of 4) at its middle.
    const std::string heights = R"({"columns": 3, "rows": 2, "heights": [0.25, 0.5, 0.75, 0.25, 0.5, 0.75]})";
    // The files have to be in place before the scene loads, since the Island takes its heights
    // from this one.
    assets.Write("terrain/island.json", heights);
    assets.Write("scenes/island.json", kScene);
    assets.Write("scenes/empty.json", R"({"objects": []})");
    engine::Engine e;
    e.SetBuildList({"island", "empty"});
    e.LoadSceneNow("island");
    // The five are the terrain, the lake's box, the ball, the log and the character's capsule, so
    // triggers and character capsules are listed too.
    EXPECT_EQ(engine::PhysicsWorld::Colliders().size(), 5u);  // the deck is switched off
    for (int i = 0; i < 150; ++i) e.Frame(engine::Time::FixedStep());

    auto* ball = e.Find("Ball")->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(ball->mass, 2.0f);
    EXPECT_TRUE(ball->freezeRotationY);
    // Resting on a height of 2, a ball of radius 0.5 has its centre near 2.5. The limit leaves
    // room for it to have rolled a little.
    EXPECT_LT(ball->GetTransform().Position().y, 3.0f);  // came down onto the field
    engine::RaycastHit hit;
    // The terrain mask keeps the ray from stopping at the ball, which came down along this same
    // line.
    ASSERT_TRUE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit, engine::Physics::Infinity,
                                         engine::MaskOf(records::layers::Terrain)));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_EQ(hit.sceneObject->name, "Island");
    // The lake is a trigger on the water layer: only a ray that asks for triggers finds it.
    EXPECT_FALSE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100.0f, engine::MaskOf(records::layers::Water), hit));
    EXPECT_TRUE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100.0f, engine::MaskOf(records::layers::Water), hit,
                                         true));
    auto* capsule = e.Find("FPSController")->GetComponent<engine::CharacterCapsule>();
    EXPECT_FLOAT_EQ(capsule->slopeLimit, 50.0f);
    // The move is far longer than the gap to the ground, so the terrain has to cut it short. No
    // frame follows, so isGrounded must be right as soon as Move returns.
    capsule->Move({0, -5, 0});
    EXPECT_TRUE(capsule->isGrounded);
    EXPECT_NEAR(e.Find("Log")->GetTransform().Position().y, 6.0f, 1e-6f);  // kinematic: stays up

    // Unlike LoadSceneNow above, this request is given a frame to take effect before anything is
    // checked. The ball and capsule pointers belong to the old scene and must not be used from
    // here on.
    e.LoadScene("empty");
    e.Frame(engine::Time::FixedStep());
    EXPECT_EQ(e.ActiveSceneName(), "empty");
    EXPECT_TRUE(engine::PhysicsWorld::Colliders().empty());
    // The ray has no mask this time, so a collider left behind on its line would be found.
    EXPECT_FALSE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace physics_test
