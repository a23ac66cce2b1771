// The machines: the boat at the jetty carrying the player and putting them ashore,
// and not taking them back within five seconds; the guns of the helicopter and the
// tank firing once per entry of the player, at most every 40 frames, and not while
// the world is switched off; the turret's sweep; a player's grenade silencing the
// tank and bringing the helicopter down.
#include "combat/WGranade.h"
#include "core/GameController.h"
#include "creatures/Boat.h"
#include "creatures/fireturrel.h"
#include "creatures/helicfire.h"
#include "creatures/helicmove.h"
#include "creatures/rotateTurrel.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleGravity.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "records/Layers.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/FirstPersonController.h"
#include "survival/SwimmingController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testing_support::RunFrames;

// ---------------------------------------------------------------- the boat, in the game scene

class BoatTest : public ::testing::Test {
protected:
    // The objects are those of the real game scene, looked up by name and type. The button is
    // reached only through a boat that was found, so a missing boat leaves a null pointer for the
    // test's first assertions to report.
    BoatTest() {
        player = engine.Find("FPSController");
        walker = player->GetComponent<survival::FirstPersonController>();
        boat = engine.FindFirst<creatures::Boat>();
        if (boat != nullptr) button = boat->btn.Get();
    }
    // Input is one shared object for the whole process, so an axis left pushed would steer the
    // tests that run after this one.
    ~BoatTest() override { engine::Input::Get().Reset(); }

    // The body on the jetty, `back` metres short of the boat's bow along its heading.
    void StandBehindTheBoat(float back) {
        const glm::vec3 at = boat->GetTransform().Position() - boat->GetTransform().Forward() * back;
        player->GetTransform().SetPosition({at.x, 10.1f + 1.0f, at.z});
        // Speed left from an earlier fall or step is cleared, so the body does not drift from
        // where it was put.
        walker->m_MoveDir = glm::vec3(0.0f);
        RunFrames(engine, 3);
    }
    // The point where a passenger is held: the boat's position raised by kSeat, computed afresh
    // because the boat moves.
    glm::vec3 Seat() const { return boat->GetTransform().Position() + glm::vec3(0.0f, creatures::Boat::kSeat, 0.0f); }

    testing_support::GameSceneInPlay scene;
    // A reference into the scene above, which therefore has to be declared and built first.
    engine::Engine& engine = scene.engine;
    engine::SceneObject* player = nullptr;
    survival::FirstPersonController* walker = nullptr;
    creatures::Boat* boat = nullptr;
    engine::SceneObject* button = nullptr;
};

// One long voyage in which each stage needs the one before: board, sail out, turn, run aground,
// leave, and try to board again. A failure early on will usually upset the later checks too.
TEST_F(BoatTest, ItCarriesThePlayerOutAndBackAndLeavesThemAshoreNotToBoardAgainForFiveSeconds) {
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, services::names::kBoatButton);
    EXPECT_FALSE(button->ActiveSelf());
    // The mooring position is kept as the reference for the distance sailed, the floating height
    // and the sea level.
    const glm::vec3 moored = boat->GetTransform().Position();

    // Stepping off the jetty's end into it boards it.
    StandBehindTheBoat(8.0f);
    // Eight metres back is still the jetty and 2.5 metres is within reach, so boarding has to
    // begin somewhere between the two.
    EXPECT_FALSE(boat->inBoat);
    StandBehindTheBoat(2.5f);
    ASSERT_TRUE(boat->inBoat);
    // Aboard, the boat sets the player's position, so the walker's gravity and head bob must be
    // off or they would work against it.
    EXPECT_FALSE(walker->m_UseGravity);
    EXPECT_FALSE(walker->m_UseHeadBob);
    EXPECT_TRUE(button->ActiveSelf());

    // The stick takes it out to sea and about; it floats level at its height, carrying the player.
    engine::Input& input = engine::Input::Get();
    // Three seconds straight ahead, then four seconds of turning with no thrust from the stick.
    input.SetAxis("Vertical", 1.0f);
    RunFrames(engine, 180);
    input.SetAxis("Vertical", 0.0f);
    input.SetAxis("Horizontal", 1.0f);
    RunFrames(engine, 240);
    input.SetAxis("Horizontal", 0.0f);
    const glm::vec3 out = boat->GetTransform().Position();
    EXPECT_GT(glm::distance(out, moored), 10.0f);
    EXPECT_FLOAT_EQ(out.y, moored.y);
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), Seat()), 0.0f, 1e-3f);
    EXPECT_NEAR(boat->GetTransform().Euler().x, 0.0f, 1e-3f);
    EXPECT_NEAR(boat->GetTransform().Euler().z, 0.0f, 1e-3f);
    // Adding 360 before the remainder brings a negative angle into the range from 0 to 360, so a
    // heading reported as -170 becomes 190 and passes the comparison.
    const float heading = std::fmod(boat->GetTransform().Euler().y + 360.0f, 360.0f);
    EXPECT_GT(heading, 150.0f) << "turned about, toward the shore";
    EXPECT_NEAR(player->GetTransform().Euler().y, boat->GetTransform().Euler().y, 5.0f);
    // Out there the open sea does not tire someone in a boat.
    const auto* swim = player->GetComponent<survival::SwimmingController>();
    EXPECT_FALSE(swim->isSwimming);

    // Ahead until the hull meets the beach: there it stops, still afloat at its height.
    input.SetAxis("Vertical", 1.0f);
    // Fifteen seconds ahead is ample to reach the beach. The position is then noted with the stick
    // released, and another second must not move the boat.
    RunFrames(engine, 900);
    input.SetAxis("Vertical", 0.0f);
    const glm::vec3 aground = boat->GetTransform().Position();
    RunFrames(engine, 60);
    EXPECT_LT(glm::distance(boat->GetTransform().Position(), aground), 0.05f);
    EXPECT_FLOAT_EQ(aground.y, moored.y);

    // The leave button puts the player on dry ground by the boat, walking again.
    input.QueueButtonTap("LeaveBoat");
    // These 60 frames also count as the first second since leaving, which is where the clock
    // further down begins.
    RunFrames(engine, 60);
    EXPECT_FALSE(boat->inBoat);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(walker->m_UseGravity);
    EXPECT_TRUE(walker->m_UseHeadBob);
    const glm::vec3 ashore = player->GetTransform().Position();
    // Subtracting 0.9 goes from the body's centre to its feet, and the mooring height less the
    // waterline is the level of the sea. The feet must be more than 0.1 above it.
    EXPECT_GT(ashore.y - 0.9f, moored.y - boat->waterline + 0.1f) << "feet over the sea";
    EXPECT_LT(glm::distance(ashore, aground), boat->landReach + 1.0f);
    EXPECT_FALSE(swim->inWater && swim->isSlowed);

    // Back into it within five seconds: nothing; after them: aboard again.
    struct Case {
        float after;  // seconds since leaving
        bool boards;
    };
    // Keeps the time since leaving in step with the frames run. For the first case (2.0 - 1.0) *
    // 60 = 60 frames pass; each attempt then costs four more, so the second case starts from about
    // 2.07 s and waits about 146.
    float since = 1.0f;
    for (const Case c : {Case{2.0f, false}, Case{4.5f, false}, Case{5.5f, true}}) {
        RunFrames(engine, static_cast<int>((c.after - since) * 60.0f));
        since = c.after;
        const glm::vec3 keep = player->GetTransform().Position();
        player->GetTransform().SetPosition(Seat() + glm::vec3(0.0f, 0.6f, 0.0f));
        RunFrames(engine, 2);
        EXPECT_EQ(boat->inBoat, c.boards) << c.after << " s after leaving";
        // After a refusal the player goes back ashore, so the next attempt is a new entry into the
        // boat and not a continued stay.
        if (!c.boards) player->GetTransform().SetPosition(keep);
        RunFrames(engine, 2);
        since += 4.0f / 60.0f;
    }
    // The first boarding and the one at 5.5 s; the two refused attempts must not be counted.
    EXPECT_EQ(boat->Boardings(), 2);
    EXPECT_EQ(scene.log.Errors(), 0);
}

// ---------------------------------------------------------------- the guns, the turret, the grenade

constexpr const char* kRound =
    R"({"name": "Round", "components": [{"class": "SphereCollider", "radius": 0.1}, {"class": "Rigidbody", "useGravity": false}]})";

// Fixture for the guns, the turret and the grenade: a player's body with a capsule and a running
// game controller, but no game scene. Each test builds the machines it needs around the origin.
class MachineGunTest : public ::testing::Test {
protected:
    MachineGunTest() {
        assets.Write("templates/Round.json", kRound);
        assets.Write("templates/combat/Fx_fire.json", R"({"name": "Fx_fire"})");
        rig.Body().tag = "Player";
        rig.AddToBody<engine::CharacterCapsule>();
        rig.AddGameController();
        rig.Start();
        // The body starts outside the reach of a gun at the origin, so the first Near is a true
        // entry.
        Away();
    }

    // A gun on its own kinematic body with a volume of 3 around it, under `parent`.
    template <typename Gun>
    Gun* MakeGun(engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine.CreateObject("Gun");
        // Passing false keeps the local pose, so the gun sits at its parent's own position: under
        // a helicopter at z = 100 it is at z = 100 too.
        if (parent != nullptr) o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* volume = o->AddComponent<engine::SphereCollider>();
        volume->radius = 3.0f;
        volume->isTrigger = true;
        engine::SceneObject* point = engine.CreateObject("FirePoint");
        point->GetTransform().SetParent(&o->GetTransform(), false);
        point->GetTransform().SetLocalEuler({0.0f, 180.0f, 0.0f});
        // The gun is added after its body and volume exist, and its fire point and round are set
        // before the caller runs a frame.
        auto* gun = o->AddComponent<Gun>();
        gun->firepoint.Reset(&point->GetTransform());
        gun->bulletTemplate = engine::Template::Load("templates/Round");
        return gun;
    }
    std::vector<engine::SceneObject*> Rounds() const {
        std::vector<engine::SceneObject*> out;
        // Searching backwards from position 0 matches only names that begin with Round, so an
        // ending added to an instance's name does no harm. The list can hold empty slots, hence
        // the null check.
        for (const auto& o : engine.Objects()) {
            if (o != nullptr && o->name.rfind("Round", 0) == 0) out.push_back(o.get());
        }
        return out;
    }
    // The gun's volume has a radius of 3, so a body at z = 50 is well outside it and one at z = 1
    // is inside.
    void Away() { rig.Body().GetTransform().SetPosition({0.0f, 0.0f, 50.0f}); }
    void Near() { rig.Body().GetTransform().SetPosition({0.0f, 0.0f, 1.0f}); }

    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
};

TEST_F(MachineGunTest, AGunFiresOncePerEntryOfThePlayerAtMostOnceEvery40FramesAndNotWhileSwitchedOff) {
    struct Case {
        const char* what;
        std::vector<int> entries;  // frames the player comes in; each stay lasts `stay` frames
        int stay;
        bool switchedOff;
        int shots;
    };
    // With 40 frames between shots, entries at 10, 70 and 130 are 60 apart and all fire. Of 10,
    // 30, 45 and 80, the second and third come 20 and 35 frames after the shot and are refused,
    // while the last comes 70 after it and fires, which makes two.
    const Case cases[] = {
        {"a long stay", {10}, 200, false, 1},
        {"back in after the cool-down", {10, 70, 130}, 5, false, 3},
        {"back in during the cool-down", {10, 30, 45, 80}, 5, false, 2},
        {"the world switched off", {10, 70}, 5, true, 0},
    };
    for (const bool tank : {false, true}) {
        for (const Case& c : cases) {
            // Both kinds of gun go through the same table by way of their common base. The cast
            // gives the two branches of the choice one type.
            creatures::MachineGun* gun = tank ? static_cast<creatures::MachineGun*>(MakeGun<creatures::fireturrel>())
                                              : MakeGun<creatures::helicfire>();
            RunFrames(engine, 2);
            if (c.switchedOff) engine::Engine::Get().FindFirst<core::GameController>()->TurnEverythingOn(false);
            for (int f = 0; f < 220; ++f) {
                if (std::find(c.entries.begin(), c.entries.end(), f) != c.entries.end()) Near();
                // An entry at 10 with a stay of 5 is inside for frames 10 to 14 and leaves before
                // frame 15 runs. The long stay ends at 210, within the 220 frames watched.
                for (const int e : c.entries) {
                    if (f == e + c.stay) Away();
                }
                RunFrames(engine, 1);
            }
            EXPECT_EQ(gun->Shots(), c.shots) << (tank ? "tank: " : "helicopter: ") << c.what;
            EXPECT_EQ(Rounds().size(), static_cast<size_t>(c.shots)) << "one round a shot: " << c.what;
            // Done after every row, not just the switched-off one, so the next row always starts
            // with the world on; the gun has to be active again as well.
            engine::Engine::Get().FindFirst<core::GameController>()->TurnEverythingOn(true);
            EXPECT_TRUE(gun->isActive);
            // Rounds stay in the scene until removed, and any left over would be counted in the
            // next row.
            for (engine::SceneObject* round : Rounds()) engine.DestroyImmediate(round);
            engine.DestroyImmediate(&gun->GetSceneObject());
            Away();
            RunFrames(engine, 2);
        }
    }
}

TEST_F(MachineGunTest, TheTurretSweepsBetweenPlusAndMinusPointThreeOfItsRotationsYAndComesBackFromPastTheEdge) {
    struct Case {
        float startDegrees;
    };
    // The value limited is the y of the quaternion, the sine of half the angle, so 0.3 is about 35
    // degrees. A start at 50 degrees gives about 0.42, past the edge, and -50 the same on the
    // other side.
    for (const Case c : {Case{0.0f}, Case{50.0f}, Case{-50.0f}}) {
        engine::SceneObject* turret = engine.CreateObject("Turret");
        turret->AddComponent<engine::Rigidbody>()->isKinematic = true;
        turret->GetTransform().SetLocalEuler({0.0f, c.startDegrees, 0.0f});
        auto* sweep = turret->AddComponent<creatures::rotateTurrel>();
        // The two start at opposite ends of the range a quaternion component can have, so the
        // first sample replaces both.
        float low = 1.0f, high = -1.0f;
        int turns = 0;
        float last = sweep->speed;
        float before = turret->GetTransform().localRotation.y;
        for (int f = 0; f < 1500; ++f) {
            RunFrames(engine, 1);
            const float y = turret->GetTransform().localRotation.y;
            // The first five seconds are left out, because a turret that starts past the edge
            // would otherwise spoil the lowest and highest values.
            if (f > 300) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
            if (sweep->speed != last) {
                ++turns;
                // The sweep decides to turn from the rotation it had before this frame's step, so
                // the check uses the previous frame's value and not the new one.
                EXPECT_GT(std::abs(before), creatures::rotateTurrel::kTurnBack) << "turns back only past the edge";
                last = sweep->speed;
            }
            before = y;
        }
        EXPECT_NEAR(high, 0.3f, 0.003f) << c.startDegrees;
        EXPECT_NEAR(low, -0.3f, 0.003f) << c.startDegrees;
        EXPECT_GE(turns, 3) << c.startDegrees;
        // A turn changes only the sign of the speed; its size has to stay exactly the same.
        EXPECT_EQ(std::abs(sweep->speed), 0.2f);
        engine.DestroyImmediate(turret);
    }
}

// The hits are delivered by hand, one on each machine. The test then looks at both a second later,
// and again after the world is switched on and the player has stood at each gun.
TEST_F(MachineGunTest, APlayersGrenadeKnocksTheTankLooseForGoodAndBringsTheHelicopterDown) {
    engine::SceneObject* tank = engine.CreateObject("Tank");
    tank->tag = "tank";
    tank->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* tankGun = MakeGun<creatures::fireturrel>(tank);
    auto* sweep = tankGun->GetSceneObject().AddComponent<creatures::rotateTurrel>();

    engine::SceneObject* helicopter = engine.CreateObject("Helicopter");
    helicopter->tag = "Helic";
    // At z = 100 the helicopter's gun is 50 m from the waiting player, as is the tank's at the
    // origin, so neither has a target yet.
    helicopter->GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    auto* lift = helicopter->AddComponent<engine::Rigidbody>();
    // Gravity is off to begin with, so finding it on later shows that the hit changed it.
    lift->useGravity = false;
    auto* flight = helicopter->AddComponent<creatures::helicmove>();
    auto* heliGun = MakeGun<creatures::helicfire>(helicopter);
    RunFrames(engine, 2);

    engine::SceneObject* grenade = engine.CreateObject("Grenade");
    grenade->tag = "PlayerBullet";
    grenade->GetTransform().SetPosition({0.0f, 0.0f, -200.0f});
    auto* burst = grenade->AddComponent<combat::WGranade>();
    // A delay this long keeps the grenade's own timer out of the test, and at z = -200 it touches
    // nothing by itself.
    burst->delay = 1000.0f;
    for (engine::SceneObject* hit : {tank, helicopter}) {
        engine::Collision touch;
        touch.sceneObject = hit;
        // Calling the handler directly makes the contact certain and leaves the machines where
        // they are; only the object that was hit is filled in.
        burst->OnCollisionEnter(touch);
    }
    RunFrames(engine, 1);
    // Taken one frame after the hit and compared exactly 60 frames later, so even the smallest
    // step of the sweep would show.
    const glm::quat swept = tankGun->GetTransform().localRotation;
    RunFrames(engine, 60);

    EXPECT_FALSE(tank->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(tankGun->Silenced());
    EXPECT_FALSE(tankGun->canFire);
    EXPECT_EQ(tankGun->GetComponent<engine::Rigidbody>(), nullptr) << "the turret's own body is gone";
    EXPECT_EQ(tankGun->GetTransform().localRotation, swept) << "nor does it sweep";
    EXPECT_FALSE(sweep->rigidbodyL);
    EXPECT_TRUE(lift->useGravity);
    EXPECT_FALSE(flight->Enabled());
    EXPECT_FALSE(heliGun->Enabled());
    // The gun is one child already, so a second one has to have been added by the hit.
    EXPECT_GE(helicopter->GetTransform().ChildCount(), 2) << "the gun and at least one fire";

    // Switching the world on again wakes neither, and the player walking in draws no shot.
    engine::Engine::Get().FindFirst<core::GameController>()->TurnEverythingOn(true);
    rig.Body().GetTransform().SetPosition(tankGun->GetTransform().Position());
    RunFrames(engine, 5);
    // The helicopter has been falling since the hit, so the gun's position is read now and not
    // taken from where it was built.
    rig.Body().GetTransform().SetPosition(heliGun->GetTransform().Position());
    RunFrames(engine, 5);
    EXPECT_EQ(tankGun->Shots(), 0);
    EXPECT_EQ(heliGun->Shots(), 0);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
