// The player's body: walking speed whatever the stick and the slope, sliding
// along walls, stepping up low edges, jumping, landing and falling off ledges,
// footsteps, and pushing loose bodies.
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "records/Layers.h"
#include "support/TestComponents.h"
#include "survival/FirstPersonController.h"
#include "survival/MouseLook.h"
#include "survival/SwimmingController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::AudioClip Clip(const std::string& name, const char* kind = "footstep") {
    engine::ClipRecipe r;
    r.generate = kind;
    r.seconds = 0.1f;
    r.name = name;
    return engine::AudioClip::Generate(r);
}

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

class FirstPersonControllerTest : public physics_test::PhysicsFixture {
protected:
    testing_support::QuietLog log;
    survival::FirstPersonController* fpc = nullptr;
    engine::CharacterCapsule* capsule = nullptr;
    engine::AudioSource* source = nullptr;

    void TearDown() override {
        engine::Input::Get().Reset();
        EXPECT_EQ(log.Errors(), 0);
    }

    // The player's body as the game scene builds it, feet at `feet`, facing +Z.
    void Player(const glm::vec3& feet) {
        engine::SceneObject* body = Object("Body", feet + glm::vec3(0, 0.9f + 0.08f, 0), records::layers::Player);
        capsule = body->AddComponent<engine::CharacterCapsule>();
        capsule->height = 1.8f;
        capsule->radius = 0.4f;
        source = body->AddComponent<engine::AudioSource>();
        body->AddComponent<survival::SwimmingController>();
        engine::SceneObject* eye = engine.CreateObject("Camera");
        eye->GetTransform().SetParent(&body->GetTransform(), false);
        eye->GetTransform().localPosition = {0, 0.7f, 0};
        eye->AddComponent<engine::Camera>()->main = true;
        fpc = body->AddComponent<survival::FirstPersonController>();
        fpc->m_WalkSpeed = 3;
        fpc->m_RunSpeed = 6;
        fpc->m_JumpSpeed = 7;
        fpc->m_StepInterval = 2;
        fpc->m_FootstepSounds = {Clip("step0"), Clip("step1"), Clip("step2")};
        fpc->m_JumpSound = Clip("jump", "noise");
        fpc->m_LandSound = Clip("land", "click");
    }
    void Stick(float x, float y) {
        engine::Input::Get().SetAxis("Horizontal", x);
        engine::Input::Get().SetAxis("Vertical", y);
    }
    // Frames of one physics step each, until the body stands still on the ground.
    void Settle() {
        Steps(40);
        ASSERT_TRUE(capsule->isGrounded);
    }
    glm::vec3 At() const { return fpc->GetTransform().Position(); }
};

TEST_F(FirstPersonControllerTest, MovesAtItsSpeedWhateverTheStickAndTheSlope) {
    struct Case {
        const char* what;
        glm::vec2 stick;
        float yaw;    // the body's heading, degrees (0: +Z, 90: +X)
        float slope;  // degrees of a ramp rising along +X from x = 0 (0: flat ground only)
        bool walking;
        float speed;  // along the ground
    };
    const Case cases[] = {
        {"straight ahead", {0, 1}, 0, 0, false, 6},
        {"diagonal at full deflection", {1, 1}, 0, 0, false, 6},
        {"half deflection", {0.5f, 0}, 0, 0, false, 6},
        {"walking mode", {0, 1}, 0, 0, true, 3},
        {"up a 30 degree slope", {0, 1}, 90, 30, false, 6},
        {"down a 30 degree slope", {0, -1}, 90, 30, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::SceneObject*> made;
        made.push_back(&Box("Floor", {0, -0.5f, 0}, {200, 1, 200})->GetSceneObject());
        if (c.slope > 0) made.push_back(&Ramp(c.slope, 40)->GetSceneObject());
        // Up the ramp from 2 m along, or down it from 20 m along.
        const float startX = c.slope > 0 ? (c.stick.y < 0 ? 20.0f : 2.0f) : -1.0f;
        const float ground = c.slope > 0 ? startX * std::tan(glm::radians(c.slope)) : 0.0f;
        Player({startX, ground, 0});
        made.push_back(&fpc->GetSceneObject());
        fpc->GetTransform().SetEuler({0, c.yaw, 0});
        fpc->m_IsWalking = c.walking;
        Settle();
        Stick(c.stick.x, c.stick.y);
        Steps(5);  // under way
        const glm::vec3 from = At();
        Steps(50);  // one second
        const glm::vec3 moved = At() - from;
        EXPECT_NEAR(glm::length(moved), c.speed, 0.1f);
        if (c.slope > 0) {
            EXPECT_NEAR(std::abs(moved.y) / glm::length(Flat(moved)), std::tan(glm::radians(c.slope)), 0.02f);
        }
        EXPECT_TRUE(capsule->isGrounded);
        Stick(0, 0);
        for (engine::SceneObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(FirstPersonControllerTest, SlidesAlongWallsStepsUpLowEdgesAndWalksUpSlopesWithoutSticking) {
    // Running (6 m/s) from the origin, heading `yaw`, into what stands from z = 2:
    // a wall, a ramp rising along +Z, or `steps` steps of `rise` each (the last
    // one a landing) on treads as deep as the building stairs' (0.2176 m).
    struct Case {
        const char* what;
        float yaw;    // degrees (0: +Z, 45: along +X and +Z)
        float rise;   // 0: a wall, or the ramp
        int steps;
        float slope;  // degrees of the ramp (0: none)
        glm::vec3 per;  // expected move over the second second, after meeting it
    };
    const float share = 6.0f * std::cos(glm::radians(45.0f));
    const float up = 6 * std::sin(glm::radians(40.0f)), along = 6 * std::cos(glm::radians(40.0f));
    const Case cases[] = {
        // 6·cos45 along the wall and nothing into it.
        {"into a wall at 45 degrees", 45, 0, 0, 0, {share, 0, 0}},
        {"straight into a wall", 0, 0, 0, 0, {0, 0, 0}},
        {"a 0.25 m edge", 0, 0.25f, 1, 0, {0, 0, 6}},
        {"a 0.45 m edge", 0, 0.45f, 1, 0, {0, 0, 0}},
        {"a flight of stairs", 0, 0.272f, 10, 0, {0, 0, 6}},
        {"a 40 degree ramp", 0, 0, 0, 40, {0, up, along}},
    };
    const float tread = 0.2176f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::SceneObject*> made;
        made.push_back(&Box("Floor", {0, -0.5f, 0}, {200, 1, 200})->GetSceneObject());
        if (c.slope > 0) {
            engine::MeshCollider* ramp = Ramp(c.slope, 40);
            ramp->GetTransform().SetPosition({0, 0, 2});
            ramp->GetTransform().SetEuler({0, -90, 0});  // rising along +Z
            made.push_back(&ramp->GetSceneObject());
        } else if (c.rise == 0) {
            made.push_back(&Box("Wall", {0, 2, 22}, {200, 4, 40})->GetSceneObject());
        }
        for (int i = 0; i < c.steps; ++i) {
            const float height = c.rise * static_cast<float>(i + 1);
            const float from = 2 + tread * static_cast<float>(i), to = i + 1 < c.steps ? from + tread : 42.0f;
            made.push_back(&Box("Step", {0, height / 2, (from + to) / 2}, {200, height, to - from})->GetSceneObject());
        }
        Player({0, 0, 0});
        made.push_back(&fpc->GetSceneObject());
        fpc->GetTransform().SetEuler({0, c.yaw, 0});
        Settle();
        Stick(0, 1);
        std::vector<bool> grounded;
        for (int i = 0; i < 50; ++i) {  // the first second: there and under way
            Steps(1);
            grounded.push_back(capsule->isGrounded);
        }
        const glm::vec3 from = At();
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            grounded.push_back(capsule->isGrounded);
        }
        const glm::vec3 moved = At() - from;
        EXPECT_NEAR(moved.x, c.per.x, 0.1f);
        EXPECT_NEAR(moved.y, c.per.y, 0.1f);
        EXPECT_NEAR(moved.z, c.per.z, 0.1f);
        EXPECT_EQ(std::count(grounded.begin(), grounded.end(), false), 0);
        if (c.steps > 0 && c.per.z > 0) {
            EXPECT_NEAR(At().y - 0.98f, c.rise * static_cast<float>(c.steps), 0.02f);  // on top
        }
        Stick(0, 0);
        for (engine::SceneObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(FirstPersonControllerTest, FootstepsFollowTheStepCycleAndNeverRepeatAClip) {
    Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    Player({0, 0, 0});
    Settle();
    Stick(0, 1);
    std::vector<std::string> played;
    float next = fpc->m_NextStep;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        if (fpc->m_NextStep == next) continue;
        // A footstep falls each step interval, counted from the step that passed it.
        EXPECT_FLOAT_EQ(fpc->m_NextStep, fpc->m_StepCycle + fpc->m_StepInterval);
        next = fpc->m_NextStep;
        played.push_back(source->clip.name);
    }
    // 5 s at 6 m/s plus 6 × 0.7 of the run speed: 51 units, the first step due 0.5 after the
    // landing at the start, then one every 2.
    EXPECT_NEAR(static_cast<float>(played.size()), 26.0f, 1.5f);
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
    EXPECT_NE(std::find(played.begin(), played.end(), "step0"), played.end());
}

TEST_F(FirstPersonControllerTest, JumpsLandsAndFallsOffALedgeFromRest) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("Below", {0, -10.5f, 60}, {40, 1, 80});
    Player({0, 0, 0});
    Settle();

    engine::Input::Get().QueueButtonTap("Jump");
    Steps(1);  // armed by the frame
    EXPECT_TRUE(fpc->m_Jump);
    Steps(1);  // carried out by the next physics step
    EXPECT_FALSE(fpc->m_Jump);
    EXPECT_TRUE(fpc->m_Jumping);
    EXPECT_NEAR(capsule->velocity.y, fpc->m_JumpSpeed, 1e-3f);
    EXPECT_EQ(source->clip.name, "jump");
    EXPECT_TRUE(source->IsPlaying());

    bool landed = false;
    for (int i = 0; i < 200 && !landed; ++i) {
        Steps(1);
        landed = capsule->isGrounded;
    }
    ASSERT_TRUE(landed);
    EXPECT_FALSE(fpc->m_Jumping);
    EXPECT_EQ(source->clip.name, "land");
    EXPECT_FLOAT_EQ(fpc->m_NextStep, fpc->m_StepCycle + 0.5f);
    EXPECT_EQ(fpc->m_MoveDir.y, 0.0f);

    // Off the far edge of the floor, without jumping.
    Stick(0, 1);
    std::vector<float> fall;
    for (int i = 0; i < 300 && fall.size() < 3; ++i) {
        Steps(1);
        if (!capsule->isGrounded) fall.push_back(fpc->m_MoveDir.y);
    }
    ASSERT_EQ(fall.size(), 3u);
    const float perStep = engine::Physics::Gravity().y * fpc->m_GravityMultiplier * engine::Time::FixedStep();
    EXPECT_EQ(fall[0], 0.0f);  // the stick-to-ground pull is dropped
    EXPECT_NEAR(fall[1], perStep, 1e-4f);
    EXPECT_NEAR(fall[2], 2 * perStep, 1e-4f);
}

TEST_F(FirstPersonControllerTest, PushesALooseCrateButNotAKinematicOneNorOneItStandsOn) {
    struct Case {
        const char* what;
        glm::vec3 crate, size;  // centre and size
        float mass;
        bool kinematic;
        glm::vec3 feet;  // the player's start
        bool pushed;
    };
    const Case cases[] = {
        {"loose crate ahead", {0, 0.5f, 3}, {1, 1, 1}, 1, false, {0, 0, 0}, true},
        {"kinematic crate ahead", {0, 0.5f, 3}, {1, 1, 1}, 1, true, {0, 0, 0}, false},
        {"crate underfoot", {0, 0.5f, 0}, {6, 1, 30}, 1, false, {0, 1, -12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::SceneObject*> made;
        made.push_back(&Box("Floor", {0, -0.5f, 0}, {100, 1, 100})->GetSceneObject());
        engine::BoxCollider* box = Box("Crate", c.crate, c.size);
        auto* rb = box->GetSceneObject().AddComponent<engine::Rigidbody>();
        rb->mass = c.mass;
        rb->isKinematic = c.kinematic;
        made.push_back(&box->GetSceneObject());
        Player(c.feet);
        made.push_back(&fpc->GetSceneObject());
        Settle();
        const glm::vec3 crateAt = rb->GetTransform().Position();
        Stick(0, 1);
        Steps(75);
        Stick(0, 0);
        const float shifted = glm::length(Flat(rb->GetTransform().Position() - crateAt));
        if (c.pushed) EXPECT_GT(shifted, 0.5f);
        else EXPECT_LT(shifted, 0.01f);
        for (engine::SceneObject* o : made) engine.DestroyImmediate(o);
    }
}

TEST_F(FirstPersonControllerTest, StoppedControllerReadsNoInputAndMovesNothing) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Player({0, 0, 0});
    Settle();
    fpc->StopController();
    Stick(0, 1);
    engine::Input::Get().QueueButtonTap("Jump");
    const glm::vec3 from = At();
    Steps(20);
    EXPECT_EQ(At(), from);
    EXPECT_FALSE(fpc->m_Jump);
}

// The player as the game scene has it: the intro and the tutorial keep the look
// off, and once they are closed the player runs on the island.
TEST(GameScenePlayer, PanelsSwitchTheLookOffAndThePlayerRunsOnTheIsland) {
    testing_support::QuietLog log;
    engine::Prefs::OpenInMemory();  // a new save: the intro shows
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Screen::SetSize(1280, 720);
    engine::Engine engine;
    engine.LoadSceneNow("game");
    testing_support::RunFrames(engine, 3, 0.02);

    auto* look = engine.FindFirst<survival::MouseLook>();
    auto* fpc = engine.FindFirst<survival::FirstPersonController>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(fpc, nullptr);
    EXPECT_FALSE(look->isOn);
    for (const char* button : {"BtnSkipIntro", "BtnCloseTutor"}) {
        EXPECT_FALSE(look->isOn) << button;  // a panel is up
        engine::SceneObject* o = engine.Find(button);
        ASSERT_NE(o, nullptr) << button;
        EXPECT_TRUE(o->GetComponent<engine::ui::Button>()->Press());
        testing_support::RunFrames(engine, 1, 0.02);
    }
    EXPECT_TRUE(look->isOn);

    testing_support::RunFrames(engine, 20, 0.02);
    ASSERT_TRUE(fpc->m_CharacterController->isGrounded);
    const glm::vec3 from = fpc->GetTransform().Position();
    engine::Input::Get().SetAxis("Vertical", 1.0f);
    testing_support::RunFrames(engine, 150, 0.02);  // 3 s
    engine::Input::Get().Reset();
    const glm::vec3 moved = fpc->GetTransform().Position() - from;
    EXPECT_NEAR(glm::length(moved), 3 * fpc->m_RunSpeed, 0.5f);
    EXPECT_GT(glm::dot(Flat(moved), Flat(fpc->GetTransform().Forward())), 0.99f * glm::length(Flat(moved)));
    EXPECT_EQ(log.Errors(), 0);
    engine::Screen::SetSize(0, 0);
}

}  // namespace
