// The character capsule: walking on slopes and steps, sliding along walls and
// going round trunks, landing, staying on the ground going down, and pushing
// loose bodies through its hit callback.
#include "PhysicsFixture.h"
#include "records/Layers.h"

#include <glm/gtx/norm.hpp>

namespace physics_test {
namespace {

// Moves its capsule each physics step the way the player's controller does:
// a horizontal speed and a downward pull that keeps it on the ground.
class Walker : public engine::Component {
public:
    glm::vec3 speed{0.0f};
    float stick = 10.0f;
    std::vector<bool> grounded;
    void OnPhysicsStep() override {
        auto* capsule = GetComponent<engine::CharacterCapsule>();
        const float dt = engine::Time::FixedStep();
        fall = capsule->isGrounded ? -stick : fall + engine::Physics::Gravity().y * dt;
        capsule->Move(glm::vec3(speed.x, fall, speed.z) * dt);
        grounded.push_back(capsule->isGrounded);
    }
    float fall = 0.0f;
};

class Capsule : public PhysicsFixture {
protected:
    // A capsule 2 m tall, its feet at `feet`.
    Walker* Player(const glm::vec3& feet, const glm::vec3& speed) {
        engine::SceneObject* o = Object("Player", feet + glm::vec3(0, 1.0f + 0.08f, 0), records::layers::Player);
        o->tag = "Player";
        o->AddComponent<engine::CharacterCapsule>();
        auto* w = o->AddComponent<Walker>();
        w->speed = speed;
        return w;
    }
    glm::vec3 At(Walker* w) { return w->GetTransform().Position(); }
};

TEST_F(Capsule, WalksSlopesItMayClimbAtItsFlatSpeedAndStepsOverLowEdges) {
    struct Case {
        const char* ground;
        float slope;  // degrees of a ramp from x = 0 (0: none)
        float step;   // height of a ledge from x = 0 (0: none)
        bool passes;
    };
    const Case cases[] = {
        {"flat", 0, 0, true},          {"30 degree ramp", 30, 0, true}, {"44 degree ramp", 44, 0, true},
        {"50 degree ramp", 50, 0, false}, {"0.25 m step", 0, 0.25f, true}, {"0.5 m wall", 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        std::vector<engine::SceneObject*> made;
        made.push_back(&Box("Floor", {-10, -0.5f, 0}, {20, 1, 20})->GetSceneObject());
        if (c.slope > 0) made.push_back(&Ramp(c.slope)->GetSceneObject());
        else made.push_back(&Box("Ahead", {10, c.step - 0.5f, 0}, {20, 1, 20})->GetSceneObject());
        Walker* w = Player({-3, 0, 0}, {5, 0, 0});
        made.push_back(&w->GetSceneObject());
        Steps(20);  // settle on the floor
        const float x0 = At(w).x;
        Steps(100);  // two seconds at 5 m/s
        const float travelled = At(w).x - x0;
        if (c.passes) {
            EXPECT_NEAR(travelled, 10.0f, 0.1f);  // the same horizontal speed as on flat ground
            EXPECT_TRUE(w->grounded.back());
            const float ground = c.slope > 0 ? At(w).x * std::tan(glm::radians(c.slope)) : c.step;
            EXPECT_GT(At(w).y - 1.0f, ground - 0.01f);  // on top of it, not inside
        } else {
            EXPECT_LT(At(w).x, 0.0f);  // held at the foot
        }
        for (engine::SceneObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(Capsule, SlidesAlongWallsAtTheMovesShareAndGoesRoundTrunksMetHeadOn) {
    // The capsule (radius 0.5, skin 0.08) starts at the origin; a wall's face, or a
    // trunk's axis, is 3 m ahead along +Z, so it stops at z = 2.42 against a wall.
    struct Solid {
        glm::vec3 at;
        glm::vec3 size;  // a box; size.y 0: a trunk of radius size.x standing at `at`
    };
    struct Case {
        const char* what;
        std::vector<Solid> solids;
        glm::vec3 speed;
        glm::vec2 end;  // (x, z) after two seconds
        bool round;     // past the trunk instead: z beyond end.y, on the side of end.x (0: either)
    };
    const float diagonal = 6.0f * std::cos(glm::radians(45.0f));
    const Solid wall{{0, 2, 3.1f}, {40, 4, 0.2f}};
    const Case cases[] = {
        // Its share along the wall, 6·cos45 (4.24 m/s), and none of it into the wall.
        {"into a wall at 45 degrees", {wall}, {diagonal, 0, diagonal}, {2 * diagonal, 2.42f}, false},
        {"straight into a wall", {wall}, {0, 0, 6}, {0, 2.42f}, false},
        {"into a corner", {wall, {{3.1f, 2, 0}, {0.2f, 4, 40}}}, {diagonal, 0, diagonal}, {2.42f, 2.42f}, false},
        {"a wide crate head-on", {{{0, 0.5f, 3.5f}, {3, 1, 1}}}, {0, 0, 6}, {0, 2.42f}, false},
        {"a trunk head-on", {{{0, 0, 3}, {0.3f, 0, 0}}}, {0, 0, 6}, {0, 4}, true},
        // Round the first way the trunk beside it stands in the gap: the other way round.
        {"a trunk head-on, a second one beside it",
         {{{-0.02f, 0, 3}, {0.3f, 0, 0}}, {{1.0f, 0, 2.5f}, {0.3f, 0, 0}}},
         {0, 0, 6},
         {-1, 4},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::SceneObject*> made;
        made.push_back(&Box("Floor", {0, -0.5f, 0}, {80, 1, 80})->GetSceneObject());
        for (const Solid& s : c.solids) {
            if (s.size.y > 0) made.push_back(&Box("Solid", s.at, s.size)->GetSceneObject());
            else made.push_back(&Trunk("Trunk", s.at, s.size.x)->GetSceneObject());
        }
        Walker* w = Player({0, 0, 0}, {0, 0, 0});
        made.push_back(&w->GetSceneObject());
        Steps(20);  // settle on the floor
        w->speed = c.speed;
        float furthest = 0.0f;
        for (int i = 0; i < 100; ++i) {  // two seconds
            Steps(1);
            furthest = std::max(furthest, At(w).z);
        }
        if (c.round) {
            EXPECT_GT(At(w).z, c.end.y);
            if (c.end.x != 0.0f) {
                EXPECT_GT(At(w).x * c.end.x, 0.0f) << At(w).x;
            }
            EXPECT_LT(std::abs(At(w).x), 1.2f);  // round it, not away from it
        } else {
            EXPECT_NEAR(At(w).x, c.end.x, 0.03f);
            EXPECT_NEAR(At(w).z, c.end.y, 0.03f);
            EXPECT_LT(furthest, c.end.y + 0.01f);  // never into it
        }
        EXPECT_TRUE(w->grounded.back());
        for (engine::SceneObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(Capsule, LandsGroundedAndStaysOnGroundWalkingDownAGentleSlope) {
    Box("Floor", {-10, -0.5f, 0}, {20, 1, 20});
    Ramp(-20.0f);  // falls away along +X
    Walker* w = Player({-3, 3, 0}, {0, 0, 0});
    Steps(50);
    EXPECT_TRUE(w->grounded.back());
    EXPECT_NEAR(At(w).y, 1.08f, 0.02f);
    w->grounded.clear();
    w->speed = {4, 0, 0};
    Steps(150);
    EXPECT_GT(At(w).x, 8.0f);
    EXPECT_NEAR(At(w).y - 1.08f, At(w).x * std::tan(glm::radians(-20.0f)), 0.2f);
    EXPECT_EQ(std::count(w->grounded.begin(), w->grounded.end(), false), 0);
}

TEST_F(Capsule, PushesALooseBodyThroughItsHitCallbackButNotAKinematicOne) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::Rigidbody* loose = Crate("Loose", {3, 0.5f, 0});
    engine::Rigidbody* fixed = Crate("Fixed", {3, 0.5f, 4});
    fixed->isKinematic = true;
    std::vector<std::string> touched;
    std::vector<float> pushSpeeds;
    for (float z : {0.0f, 4.0f}) {
        Walker* w = Player({0, 0, z}, {3, 0, 0});
        auto* capsule = w->GetComponent<engine::CharacterCapsule>();
        capsule->hitCallbacks.Add([&touched, &pushSpeeds, capsule](const engine::CapsuleHit& hit) {
            touched.push_back(hit.collider->Name());
            if (hit.rigidbody == nullptr || hit.rigidbody->isKinematic) return;
            if (capsule->collisionFlags == engine::CollisionFlags::Below) return;  // standing on it
            // The speed it ran in with reaches the callback.
            pushSpeeds.push_back(glm::length(capsule->velocity));
            const glm::vec3 across(hit.moveDirection.x, 0.0f, hit.moveDirection.z);
            hit.rigidbody->AddImpulseAtPoint(glm::normalize(across) * 0.5f, hit.point);
        });
    }
    const glm::vec3 fixedAt = fixed->GetTransform().Position();
    Steps(120);
    EXPECT_GT(loose->GetTransform().Position().x, 4.0f);
    ASSERT_FALSE(pushSpeeds.empty());
    EXPECT_NEAR(pushSpeeds.front(), 3.0f, 0.01f);
    EXPECT_EQ(fixed->GetTransform().Position(), fixedAt);
    EXPECT_NE(std::find(touched.begin(), touched.end(), "Loose"), touched.end());
    EXPECT_NE(std::find(touched.begin(), touched.end(), "Fixed"), touched.end());
    // The one behind the kinematic crate walks round it.
    float past = 0.0f;
    for (const auto& o : engine.Objects()) {
        if (o && o->name == "Player" && o->GetTransform().Position().z > 2.0f) past = o->GetTransform().Position().x;
    }
    EXPECT_GT(past, 4.0f);
}

}  // namespace
}  // namespace physics_test
