// The traffic: the spawner's refill and its police cap, a police car's pursuit,
// stop and officer, the alarm's hunter count through a police car's life, the
// slow-down volumes, a car's contact with the player and its explosion, and the
// game's car templates.
#include "combat/HitDispatch.h"
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "creatures/Car.h"
#include "creatures/WP.h"
#include "creatures/breakzone.h"
#include "creatures/spawnbotonwp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

using creatures::Car;
using creatures::spawnbotonwp;

namespace {

// One step is a sixtieth of a second, so Run(60) advances the world by one second and Run(300) by
// five.
constexpr double kFrame = 1.0 / 60.0;
// Road is an area index and an agent's mask holds one bit per area, hence the shift. An agent with
// this mask may walk on road and on nothing else.
constexpr int kRoadMask = 1 << engine::nav_area::Road;

// A car as the templates make one: health record, agent kept to the road, a solid body and a bumper volume.
std::string CarJson(const char* name, bool cop) {
    // The bumper is larger than the solid body: 2.2 against 1.8 wide and 4.6 against 4.0 long, so
    // it sticks out 0.2 m at each side and 0.3 m at each end. Being a trigger, it overlaps what
    // the car touches before the solid box gets there.
    nlohmann::json car = {
        {"name", name},
        {"tag", "bot"},
        {"components",
         {{{"class", "Car"}, {"cop", cop}},
          {{"class", "Player"}, {"isBot", true}, {"isCar", true}},
          {{"class", "NavAgent"}, {"areaMask", kRoadMask}, {"radius", 1.0}, {"speed", 8.0}, {"acceleration", 40.0}},
          {{"class", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
          {{"class", "BoxCollider"}, {"size", {1.8, 1.4, 4.0}}, {"center", {0.0, 0.7, 0.0}}}}},
        {"children",
         {{{"name", "Bumper"},
           {"components", {{{"class", "BoxCollider"}, {"isTrigger", true}, {"size", {2.2, 1.6, 4.6}}, {"center", {0.0, 0.8, 0.0}}}}}}}}};
    return car.dump();
}

// A flat square of road 300 m across.
void Road(engine::Engine& engine) {
    engine::SceneObject* navigation = engine.CreateObject("Navigation");
    auto* surface = navigation->AddComponent<engine::NavMeshSurface>();
    // The mesh comes from the box handed to BuildFrom below, so objects in the scene take no part
    // in it.
    surface->buildFromScene = false;
    surface->settings.cellSize = 1.0f;
    surface->settings.tileSize = 32;
    engine::NavGeometry ground;
    // The box is given as centre and half extents: 150 each way makes the 300 m, and a centre at
    // -0.5 with a half height of 0.5 puts the surface at height 0, where the tests place their
    // cars.
    ground.AddBox({0.0f, -0.5f, 0.0f}, {150.0f, 0.5f, 150.0f}, engine::nav_area::Road);
    EXPECT_TRUE(surface->BuildFrom(ground));
}

// Fixture for the car tests: a player body, a running game controller and a sheet of road in one
// engine. Cars come either from a spawner, which reads the scratch assets, or from MakeCar, which
// bypasses it. Time moves only when a test calls Run.
class CarTest : public ::testing::Test {
protected:
    // The order matters. Template files are written before anything loads them, the body gets its
    // components before the rig starts, and the controller's parts are fetched after that. The
    // road is built last, ahead of the first frame, so a car made by a test finds a mesh under it.
    CarTest() {
        assets.Write("templates/Car/Sedan.json", CarJson("Sedan", false));
        assets.Write("templates/people/Officer.json", R"({"name": "Officer", "components": [{"class": "Player", "isBot": true}]})");
        assets.Write("templates/combat/Boom.json", R"({"name": "Boom", "components": [{"class": "AudioSource"}]})");
        body = &rig.Body();
        body->tag = "Player";
        outcome = rig.AddToBody<core::PlayerController>();
        vitals = rig.Add<survival::PlayerData>();
        vitals->healthMax = 100;
        rig.AddGameController();
        rig.Start();
        controller = rig.Controller().GetComponent<core::GameController>();
        controller->playerController.Reset(outcome);
        controller->explosion = engine::Template::Load("templates/combat/Boom");
        alarm = rig.Controller().GetComponent<core::Alarm>();
        progress = rig.Controller().GetComponent<core::PlayerProgress>();
        Road(engine);
        engine.Frame(kFrame);
    }

    // Builds the car straight from JSON instead of the assets folder. The identity rotation makes
    // it face along +z. Its link to the player's body and its officer template are set by hand
    // before the caller runs the next frame.
    Car* MakeCar(glm::vec3 at, bool cop) {
        engine::SceneObject* made = engine.Instantiate(engine::Template::FromJson(nlohmann::json::parse(CarJson("Car", cop))), at,
                                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Car* car = made->GetComponent<Car>();
        car->res_Car.Reset(&body->GetTransform());
        car->officer = engine::Template::Load("templates/people/Officer");
        return car;
    }
    // This is a jump, not a walk: the body is at the new place at once, and the cars react to it
    // in the frames that follow.
    void PlayerAt(glm::vec3 at) { body->GetTransform().SetPosition(at); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // The search goes over components, so an object with three of them turns up three times; the
    // set reduces that to one. An object is counted only if the search yields at least one
    // component of it.
    int Named(const char* name) const {
        std::set<const engine::SceneObject*> found;
        for (engine::Component* c : engine.FindAll<engine::Component>()) {
            if (c->GetSceneObject().name == name) found.insert(&c->GetSceneObject());
        }
        return static_cast<int>(found.size());
    }

    // Members are built in this order and destroyed in reverse. The engine must come before the
    // rig, which holds a reference to it, and the log and assets outlive both.
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    // Plain pointers into the scene, filled by the constructor. They own nothing and are valid
    // while the engine lives.
    engine::SceneObject* body = nullptr;
    core::PlayerController* outcome = nullptr;
    survival::PlayerData* vitals = nullptr;
    core::GameController* controller = nullptr;
    core::Alarm* alarm = nullptr;
    core::PlayerProgress* progress = nullptr;
};

// Each row builds its own spawner with seven waypoints, calls Refill once and compares the cars
// with the row's caps. It then destroys the cars and expects the spawner's count to return to
// zero.
TEST_F(CarTest, ARefillPutsOneCarOnEachEligibleWaypointInOrderUpToTheCaps) {
    struct Case {
        const char* what;
        bool police;  // the only template is a police car
        int maxbot, maxPolice;
        int cars;     // made at waypoints 1.. in order
    };
    // The expected number is the smaller of the caps that apply. Five waypoints are eligible, so
    // civilians stop at maxbot, 3, whatever the police cap says; police cars stop at min(3, 1) = 1
    // and min(3, 0) = 0.
    for (const Case c : {Case{"civilian cars, three of five", false, 3, 1, 3}, Case{"police cars, capped at one", true, 3, 1, 1},
                         Case{"police cars, capped at none", true, 3, 0, 0}}) {
        // The cars under "Car/" are those of the assets folder.
        testing_support::ScratchAssets only;
        // With a single template in the folder, every draw gives a car of the row's kind, so the
        // counts do not depend on chance.
        only.Write(c.police ? "templates/Car/Police.json" : "templates/Car/Sedan.json", CarJson("Car", c.police));
        PlayerAt({0.0f, 0.0f, 0.0f});
        engine::SceneObject* root = engine.CreateObject("Traffic");
        // The root stays switched off while it is being furnished, so the spawner does not start
        // before its settings and waypoints are in place. It is switched on once the last waypoint
        // is attached.
        root->SetActive(false);
        auto* spawner = root->AddComponent<spawnbotonwp>();
        spawner->maxbot = c.maxbot;
        spawner->maxPoliceCars = c.maxPolice;
        spawner->RandomCount = 1000000;  // the first fill draws no car
        spawner->lowDist = 60.0f;
        spawner->HightDist = 200.0f;
        std::vector<glm::vec3> points;
        for (int i = 0; i < 7; ++i) {
            // Waypoint 0 never spawns; waypoint 6 lies inside the low distance.
            const float d = i == 6 ? 30.0f : 70.0f + 10.0f * static_cast<float>(i);
            // Points 0 to 5 have x from 70 to 120 and point 6 has 30. With the 20 m sideways,
            // point 1 is about 82 m from the player and point 5 about 122 m, both between 60 and
            // 200, while point 6 is about 36 m away and too near.
            points.emplace_back(d, 0.0f, 20.0f);
            engine::SceneObject* w = engine.CreateObject("WP");
            w->GetTransform().SetPosition(points.back());
            w->GetTransform().SetParent(&root->GetTransform());
            w->AddComponent<creatures::WP>();
        }
        root->SetActive(true);
        Run(1);
        // A zero here proves that the cars found further down come from the explicit Refill and
        // not from the random first fill.
        ASSERT_EQ(spawner->countbot, 0) << c.what;
        spawner->Refill();
        Run(2);
        EXPECT_EQ(spawner->countbot, c.cars) << c.what;
        EXPECT_EQ(static_cast<int>(spawner->policeCars.size()), c.police ? c.cars : 0) << c.what;
        std::vector<Car*> cars = engine.FindAll<Car>();
        ASSERT_EQ(static_cast<int>(cars.size()), c.cars) << c.what;
        for (int i = 0; i < c.cars; ++i) {
            bool there = false;
            for (Car* car : cars) {
                // Height is multiplied away, since only the place on the ground matters. The 1.5 m
                // tolerance is far below the 10 m between neighbouring points, so a car can match
                // one waypoint only. Any car may match, so the order of the list is irrelevant.
                there |= glm::distance(car->GetTransform().Position() * glm::vec3(1, 0, 1), points[i + 1]) < 1.5f;
                EXPECT_EQ(car->GetSceneObject().name, spawnbotonwp::kCarName);
            }
            EXPECT_TRUE(there) << c.what << ": waypoint " << i + 1;
        }
        // Gone cars free their places.
        for (Car* car : cars) engine.Destroy(&car->GetSceneObject());
        Run(1);
        EXPECT_EQ(spawner->countbot, 0) << c.what;
        // The old spawner and its waypoints must go at once, or the next row would run with two
        // spawners in the scene.
        engine.DestroyImmediate(root);
    }
}

TEST_F(CarTest, AFirstFillWithCarsCountedAndNoWaypointToTakeMoreEnds) {
    auto* spawner = engine.CreateObject("Traffic")->AddComponent<spawnbotonwp>();
    // Two counted of five allowed leaves three places open, but the spawner has no waypoint to put
    // a car on. The fill has to end by itself and leave the count as it was.
    spawner->countbot = 2;
    spawner->maxbot = 5;
    Run(1);  // hung for good before the passes were bounded
    EXPECT_EQ(spawner->countbot, 2);
}

TEST_F(CarTest, APoliceCarChasesAtFullSpeedCrawlsNearAndStopsByThePlayerWithOneOfficer) {
    struct Case {
        float distance;
        float speed;
        bool stopped;
        int officers;
    };
    // One distance for each band of the pursuit: 20 m is full speed, 12 m is the crawl and 9 m is
    // a stop. The limits themselves lie somewhere between these values and are not tested here.
    for (const Case c : {Case{20.0f, Car::kPursuitSpeed, false, 0}, Case{12.0f, Car::kCrawlSpeed, false, 0},
                         Case{9.0f, 0.0f, true, 1}}) {
        alarm->status = 1;
        PlayerAt({0.0f, 0.0f, 0.0f});
        Car* car = MakeCar({c.distance, 0.0f, 0.0f}, true);
        Run(2);
        ASSERT_TRUE(car->pursuing) << c.distance;
        auto* agent = car->GetComponent<engine::NavAgent>();
        // In the stopped row the agent is held by isStopped, so its speed setting is left
        // unchecked.
        if (!c.stopped) EXPECT_FLOAT_EQ(agent->speed, c.speed) << c.distance;
        EXPECT_EQ(agent->isStopped, c.stopped) << c.distance;
        EXPECT_EQ(agent->areaMask, engine::AllNavAreas) << "a pursuit leaves the road";
        if (c.stopped) {
            const glm::vec3 stood = car->GetTransform().Position();
            // Five seconds beside the player give the car about 300 chances to send out another
            // officer. The count below is taken after them and must still be one.
            Run(300);
            EXPECT_LT(glm::distance(car->GetTransform().Position(), stood), 0.1f) << "it stays stopped";
        }
        EXPECT_EQ(Named("Officer"), c.officers) << c.distance << ": however long it stands there";
        // The car and its officers are removed at once, so the next row counts its own officers
        // from zero.
        engine.DestroyImmediate(&car->GetSceneObject());
        while (engine::SceneObject* o = engine.Find("Officer")) engine.DestroyImmediate(o);
        Run(1);
    }
}

TEST_F(CarTest, APoliceCarCountsOnceAmongTheHuntersWhilePursuingOnly) {
    // Only the address serves, as the identity passed to StartHunting and StopHunting. This hunter
    // stays on throughout the steps, so 1 means the car is not counted and 2 means it is.
    int soldier = 0;  // another hunter beside the car
    alarm->status = 1;
    alarm->StartHunting(&soldier);
    PlayerAt({0.0f, 0.0f, 0.0f});
    Car* car = MakeCar({20.0f, 0.0f, 0.0f}, true);
    struct Step {
        const char* what;
        float distance;  // where the player is put from the car; < 0: stays
        int status;
        float hunters;
    };
    // The steps form one sequence for the same car, each starting from the state the last one
    // left, so they cannot be reordered freely. Repeated situations are there to show that neither
    // entering nor leaving a pursuit is counted twice.
    const Step steps[] = {
        {"pursuit", 20.0f, 1, 2.0f},
        {"pursuit again and again", -1.0f, 1, 2.0f},
        {"the player far off: it gives up", 40.0f, 1, 1.0f},
        {"gives up again", 45.0f, 1, 1.0f},
        {"near again: pursuit", 20.0f, 1, 2.0f},
        {"by the player: it stops, the officer hunts", 8.0f, 1, 1.0f},
        {"stands there", -1.0f, 1, 1.0f},
        {"off again: pursuit", 20.0f, 1, 2.0f},
        {"the alarm clears: released", 20.0f, 0, 1.0f},
        {"released, and far", 40.0f, 0, 1.0f},
        {"alarm and pursuit", 20.0f, 1, 2.0f},
    };
    for (const Step& s : steps) {
        alarm->status = s.status;
        if (s.distance >= 0.0f) {
            const glm::vec3 at = car->GetTransform().Position();
            // The car moves between steps, so the player is placed relative to where it is now.
            // Otherwise the distance named in the step would not hold.
            PlayerAt(at - glm::vec3(s.distance, 0.0f, 0.0f));
        }
        Run(3);
        EXPECT_FLOAT_EQ(alarm->aggroCount, s.hunters) << s.what;
    }
    // The last step left the car in pursuit with a count of 2, so its destruction has to give back
    // exactly one.
    engine.Destroy(&car->GetSceneObject());
    Run(1);
    EXPECT_FLOAT_EQ(alarm->aggroCount, 1.0f) << "destroyed: the soldier alone";
    // The second call names a hunter that is already gone and must change nothing.
    alarm->StopHunting(&soldier);
    alarm->StopHunting(&soldier);
    EXPECT_FLOAT_EQ(alarm->aggroCount, 0.0f) << "never below none";
}

TEST_F(CarTest, ACarInASlowDownVolumeBrakesOrStopsUntilItLeaves) {
    struct Case {
        const char* tag;
        float inside;
    };
    for (const Case c : {Case{"tank", 0.0f}, Case{"Untagged", Car::kBrakeSpeed}}) {
        PlayerAt({0.0f, 0.0f, -100.0f});
        engine::SceneObject* zone = engine.CreateObject("Zone");
        zone->tag = c.tag;
        // The volume is 6 m deep around z = 20, so it spans z 17 to 23 across the straight line
        // from the car at 0 to the waypoint at 60.
        zone->GetTransform().SetPosition({0.0f, 1.0f, 20.0f});
        auto* volume = zone->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {12.0f, 4.0f, 6.0f};
        zone->AddComponent<creatures::breakzone>();
        engine::SceneObject* w = engine.CreateObject("WP");
        w->GetTransform().SetPosition({0.0f, 0.0f, 60.0f});
        w->AddComponent<creatures::WP>();
        Car* car = MakeCar({0.0f, 0.0f, 0.0f}, false);
        // No spawner made this car, so its destination is set by hand.
        car->current_wp.Reset(&w->GetTransform());
        // The wait is capped at 600 frames, ten seconds. If the cap is hit, the counter ends at
        // 601, and the assertion after the loop stops the test instead of letting it hang.
        int frames = 0;
        while (!(car->inBrakeZone || car->inPlayerZone) && frames++ < 600) Run(1);
        ASSERT_LT(frames, 600) << c.tag << ": the car reaches the zone";
        Run(2);
        auto* agent = car->GetComponent<engine::NavAgent>();
        EXPECT_FLOAT_EQ(agent->speed, c.inside) << c.tag;
        if (c.inside == 0.0f) {
            // Half a second lets the car lose its remaining way before its place is noted; the
            // next two seconds must then show practically no movement.
            Run(30);
            const glm::vec3 stood = car->GetTransform().Position();
            Run(120);
            EXPECT_LT(glm::distance(car->GetTransform().Position(), stood), 0.05f) << "it waits in the zone";
        }
        zone->GetTransform().SetPosition({0.0f, 1.0f, -500.0f});  // the zone goes: the car is out of it
        Run(3);
        EXPECT_FALSE(car->inBrakeZone || car->inPlayerZone) << c.tag;
        EXPECT_FLOAT_EQ(agent->speed, Car::kCruiseSpeed) << c.tag;
        engine.DestroyImmediate(&car->GetSceneObject());
        engine.DestroyImmediate(zone);
        engine.DestroyImmediate(w);
    }
}

TEST_F(CarTest, ASwitchedOffWorldHoldsACarStillAndNeverHarmsIt) {
    PlayerAt({0.0f, 0.0f, -100.0f});
    engine::SceneObject* w = engine.CreateObject("WP");
    w->GetTransform().SetPosition({0.0f, 0.0f, 120.0f});
    w->AddComponent<creatures::WP>();
    Car* car = MakeCar({0.0f, 0.0f, 0.0f}, false);
    car->current_wp.Reset(&w->GetTransform());
    // The car gets a second to pick up speed, so the switch-off has a moving car to stop. Its
    // waypoint is 120 m away, too far to reach and so be mistaken for a stop.
    Run(60);
    controller->TurnEverythingOn(false);
    Run(30);  // it brakes
    const glm::vec3 stood = car->GetTransform().Position();
    Run(120);
    EXPECT_LT(glm::distance(car->GetTransform().Position(), stood), 0.05f);
    // The car's JSON sets no health, so 80 is the value it has in play, and being held still must
    // not lower it.
    EXPECT_EQ(car->GetComponent<core::Player>()->health, 80);
    controller->TurnEverythingOn(true);
    Run(60);
    EXPECT_GT(glm::distance(car->GetTransform().Position(), stood), 2.0f) << "it drives on";
}

TEST_F(CarTest, ACarHurtsThePlayerItTouchesAndExplodesAtNoHealth) {
    // The car's trigger needs a collider on the player's side to report a contact, so the body
    // gets a capsule and a kinematic rigidbody here.
    body->AddComponent<engine::CapsuleCollider>();
    body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    PlayerAt({0.0f, 1.0f, 0.0f});
    vitals->healthCurrent = 100.0f;
    // The bumper is 4.6 m long, so from a centre at z = 1.5 it reaches back to z = -0.8. It
    // overlaps the player at the origin from the start.
    Car* car = MakeCar({0.0f, 0.0f, 1.5f}, false);
    Run(10);
    EXPECT_FLOAT_EQ(vitals->healthCurrent, 100.0f - Car::kContactDamage) << "one hit on contact, not one a frame";

    engine::SceneObject* traffic = engine.CreateObject("Traffic");
    auto* spawner = traffic->AddComponent<spawnbotonwp>();
    // The spawner did not make this car, so the car is entered in its count by hand and linked to
    // it. The loss can then be seen as 1 falling to 0.
    spawner->countbot = 1;
    car->spawnbot.Reset(spawner);
    auto* record = car->GetComponent<core::Player>();
    EXPECT_EQ(record->health, 80);
    // The reward is checked as a difference, so the starting values do not matter.
    const int score = progress->scores, xp = progress->playerXP;
    // Health is set to zero directly, without a hit, so what follows is the car's own reaction to
    // having none left.
    record->health = 0;
    Run(2);
    EXPECT_TRUE(engine.FindAll<Car>().empty()) << "it is gone";
    EXPECT_EQ(Named("Boom"), 1) << "the controller's explosion where it stood";
    EXPECT_EQ(progress->scores, score + Car::kKillReward);
    EXPECT_EQ(progress->playerXP, xp + Car::kKillReward);
    EXPECT_EQ(spawner->countbot, 0) << "its spawner counts one car less";
}

// This test does without the fixture and its scratch assets, so the list holds the templates the
// game itself ships. Each is placed on the road, given one frame and checked, then destroyed
// before the next takes the same spot.
TEST(CarTemplates, EveryCarOfTheGameIsABotAt80HealthKeptToTheRoadAndAPoliceCarHasItsLightsSirenAndOfficer) {
    testing_support::QuietLog log;
    engine::Engine engine;
    Road(engine);
    const std::vector<engine::Template>& cars = spawnbotonwp::carAIs();
    int police = 0, civilian = 0;
    for (const engine::Template& look : cars) {
        engine::SceneObject* made = engine.Instantiate(look, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine.Frame(kFrame);
        const std::string what = look.Path();
        ASSERT_TRUE(made->GetComponent<engine::NavAgent>()->IsOnNavMesh()) << what;
        auto* record = made->GetComponent<core::Player>();
        ASSERT_NE(record, nullptr) << what;
        EXPECT_EQ(record->health, 80) << what;
        EXPECT_EQ(record->maxhealth, 80) << what;
        EXPECT_EQ(combat::TargetOf(*made, combat::HitSide::Player).tag, "bot") << what;
        auto* agent = made->GetComponent<engine::NavAgent>();
        ASSERT_NE(agent, nullptr) << what;
        EXPECT_EQ(agent->areaMask, static_cast<engine::NavAreaMask>(kRoadMask)) << what;
        bool touches = false;
        // One trigger among all the box colliders is enough; it may sit on the car or on a child,
        // like the bumper above.
        for (auto* c : made->GetComponentsInChildren<engine::BoxCollider>(true)) touches |= c->isTrigger;
        EXPECT_TRUE(touches) << what << ": a volume to touch the player with";
        const Car* car = made->GetComponent<Car>();
        ASSERT_NE(car, nullptr) << what;
        EXPECT_TRUE(car->engineSound && car->engineSound->loop) << what;
        if (car->cop) {
            ++police;
            EXPECT_TRUE(car->migalka_red && car->migalka_blue && car->migalka_sound) << what;
            EXPECT_TRUE(car->officer) << what;
        } else {
            ++civilian;
        }
        engine.DestroyImmediate(made);
    }
    // These minimums also keep an empty template list from passing, since the loop would then
    // check nothing.
    EXPECT_GE(civilian, 2);
    EXPECT_GE(police, 1);
}

}  // namespace
