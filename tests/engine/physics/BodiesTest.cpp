// Rigid bodies: force modes, gravity, values written by code, kinematic pushers,
// constant forces, frozen rotation; and two identical runs ending identically.
#include "PhysicsFixture.h"

#include "engine/physics/ConstantForce.h"

namespace physics_test {
namespace {

using engine::ForceMode;

class Bodies : public PhysicsFixture {};

// The modes differ in whether mass and step time count. Ten units on 2 kg for 0.02 s give 10 / 2 ·
// 0.02 = 0.1 for Force, 10 · 0.02 = 0.2 without the mass, 10 / 2 = 5 without the time, and 10 with
// neither.
TEST_F(Bodies, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expect;  // Δv of 10 units on 2 kg over one 0.02 s step
    };
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    std::vector<engine::Rigidbody*> bodies;
    for (const Case& c : cases) {
        // The crates stand 10 units apart so that none touches another and disturbs its speed.
        engine::Rigidbody* b = Crate("Crate", {static_cast<float>(bodies.size()) * 10.0f, 0, 0}, 2.0f);
        b->useGravity = false;
        // Drag would take a little off the spin, and the last check wants 10 to within 1e-4.
        b->angularDrag = 0.0f;
        b->AddForce({10, 0, 0}, c.mode);
        b->AddTorque({0, 10, 0}, c.mode);
        bodies.push_back(b);
    }
    Steps(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->velocity.x, cases[i].expect, 1e-4f) << "mode " << i;
        // Only the sign is checked here, since the amount of spin depends on the inertia for some
        // of the modes.
        EXPECT_GT(bodies[i]->angularVelocity.y, 0.0f) << "mode " << i;
    }
    EXPECT_NEAR(bodies[3]->angularVelocity.y, 10.0f, 1e-4f);  // a velocity change ignores the inertia
}

TEST_F(Bodies, FollowGravityCodeAndKinematicPushers) {
    engine::Rigidbody* falling = Crate("Falling", {0, 100, 0});
    engine::Rigidbody* hovering = Crate("Hovering", {10, 100, 0}, 3.0f);
    auto* lift = hovering->GetSceneObject().AddComponent<engine::ConstantForce>();
    // Upward force equal to the weight of the 3 kg crate, 29.43 N, so gravity cancels out and the
    // crate hovers.
    lift->force = {0, 9.81f * 3.0f, 0};
    // Fifty steps of 0.02 s make one second, hence a speed of 9.81 and a fall of about 4.9.
    Steps(50);
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    // The tolerance leaves room for stepwise integration: updating the speed before the position
    // falls 9.81 · 0.02² · 1275 = 5.003 instead of 4.905.
    EXPECT_NEAR(falling->GetTransform().Position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(hovering->velocity.y, 0.0f, 1e-4f);

    // Values written by code win: a new velocity, and a teleport.
    falling->velocity = {0, 5, 0};
    falling->GetTransform().SetPosition({0, 50, 0});
    Steps(1);
    EXPECT_NEAR(falling->velocity.y, 5.0f - 9.81f * 0.02f, 1e-3f);
    // One step at about 4.8 m/s upward adds 0.096 to the new height of 50.
    EXPECT_NEAR(falling->GetTransform().Position().y, 50.1f, 0.01f);

    // A kinematic body stays where code puts it and shoves a loose crate out of its way.
    Box("Floor", {30, -0.5f, 0}, {20, 1, 20});
    engine::Rigidbody* loose = Crate("Loose", {30, 0.5f, 0});
    engine::Rigidbody* pusher = Crate("Pusher", {27, 0.5f, 0});
    pusher->isKinematic = true;
    for (int i = 0; i < 60; ++i) {
        // The target is taken from the position the last step reached, so the 60 moves of 0.05 add
        // up to 3 and end at x = 30.
        pusher->MovePosition(pusher->GetTransform().Position() + glm::vec3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(pusher->GetTransform().Position().y, 0.5f, 1e-6f);
    // The pusher's front face ends at 30.5, which puts the centre of a unit crate ahead of it at
    // 31 or more; 0.1 is left for contact overlap.
    EXPECT_GT(loose->GetTransform().Position().x, 30.9f);

    // An off-centre impulse spins a free crate and not a crate with frozen rotation.
    engine::Rigidbody* spun = Crate("Spun", {60, 0, 0});
    engine::Rigidbody* frozen = Crate("Frozen", {70, 0, 0});
    frozen->freezeRotation = true;
    for (engine::Rigidbody* b : {spun, frozen}) {
        b->useGravity = false;
        // The lever arm of 0.5 times the impulse of 2 gives an angular impulse of 1 about the
        // vertical axis. A uniform 1 kg unit cube has an inertia of 1/6, so it would start at
        // about 6 rad/s.
        b->AddImpulseAtPoint({0, 0, 2}, b->GetTransform().Position() + glm::vec3(0.5f, 0, 0));
    }
    Steps(10);
    EXPECT_GT(glm::length(spun->angularVelocity), 1.0f);
    EXPECT_EQ(frozen->angularVelocity, glm::vec3(0.0f));
    // Freezing stops the spin only: the full impulse of 2 on 1 kg still moves the crate at 2 m/s.
    EXPECT_NEAR(frozen->velocity.z, 2.0f, 1e-3f);
}

TEST_F(Bodies, ASleepingBodyFallsWhenWhatItRestsOnGoesOrMoves) {
    engine::BoxCollider* shelf = Box("Shelf", {0, -0.5f, 0}, {4, 1, 4});
    engine::BoxCollider* table = Box("Table", {10, -0.5f, 0}, {4, 1, 4});
    engine::Rigidbody* onShelf = Crate("OnShelf", {0, 0.5f, 0});
    engine::Rigidbody* onTable = Crate("OnTable", {10, 0.5f, 0});
    Steps(200);
    // The crates must be asleep first, or the falls below would not show that a sleeping body is
    // woken.
    ASSERT_TRUE(onShelf->IsSleeping());
    ASSERT_TRUE(onTable->IsSleeping());
    engine.Destroy(&shelf->GetSceneObject());
    table->GetTransform().SetPosition({10, -3, 0});
    // In 0.6 s a free fall covers about 1.8, from 0.5 to roughly -1.3. The lowered table top lies
    // at -2.5, so it does not catch its crate before the check.
    Steps(30);
    EXPECT_LT(onShelf->GetTransform().Position().y, -0.5f);
    EXPECT_LT(onTable->GetTransform().Position().y, -0.5f);
}

// A pile of crates and balls tumbling onto a bumpy field, one pushed each step.
std::vector<float> Tumble() {
    // A local engine, destroyed on return, lets each run start from nothing the other one left
    // behind.
    engine::Engine e;
    auto* terrain = e.CreateObject("Terrain")->AddComponent<engine::TerrainCollider>();
    terrain->GetTransform().SetPosition({-20, -3, -20});
    terrain->size = {40, 3, 40};
    std::vector<float> heights(33 * 33);
    // The samples stay within 0 to 1, so with a height of 3 and a base at -3 the ground lies
    // between -3 and 0, below the lowest body at 2.
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = 0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.37f);
    terrain->SetHeights(33, 33, heights);
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject* o = e.CreateObject("Body");
        o->GetTransform().SetPosition({(i % 5) * 1.1f, 2.0f + i * 0.7f, (i % 3) * 0.9f});
        o->GetTransform().SetEuler({i * 17.0f, i * 31.0f, 0});
        if (i % 2 == 0) o->AddComponent<engine::BoxCollider>();
        else o->AddComponent<engine::SphereCollider>();
        bodies.push_back(o->AddComponent<engine::Rigidbody>());
        bodies.back()->mass = 1.0f + (i % 4);
    }
    std::vector<float> out;
    for (int step = 0; step < 300; ++step) {
        // The push goes round the 40 bodies in turn, so over 300 steps each gets seven or eight.
        bodies[step % bodies.size()]->AddForce({0.5f, 0, -0.3f}, ForceMode::Impulse);
        e.Frame(engine::Time::FixedStep());
    }
    for (engine::Rigidbody* b : bodies) {
        const glm::vec3 p = b->GetTransform().Position();
        const glm::quat q = b->GetTransform().Rotation();
        // Seven floats per body, position then rotation, in order of creation.
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsEndIdentically) {
    const std::vector<float> first = Tumble();
    // The comparison is exact, with no tolerance, so the smallest difference in any of the 280
    // numbers fails the test.
    EXPECT_EQ(first, Tumble());
    EXPECT_LT(first[1], 5.0f);  // they did fall
}

}  // namespace
}  // namespace physics_test
