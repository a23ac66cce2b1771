// The island's people: the alarm's hunters counted once each through every way a
// hunt ends, soldiers hunting under the alarm and giving up when the player gets
// away until it clears, a gunman that shoots only what it sees, people's health
// and what their kills give, and the world's switch holding them still.
#include "combat/HitDispatch.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "creatures/Ai_Man.h"
#include "creatures/BotController.h"
#include "creatures/Death_man.h"
#include "creatures/Res_Man.h"
#include "creatures/ShootingBotController.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "records/Layers.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using creatures::BotController;
using creatures::ShootingBotController;

namespace {

// The tests count time in frames of this fixed step: 30 frames are half a second, 240 are four
// seconds.
constexpr double kFrame = 1.0 / 60.0;
const glm::vec3 kStand(0.0f, 1.0f, 0.0f);

// A person of the kind, with its health record, its controller and, for the armed, a
// rack of four bot weapons under its aim (guns of that damage, or a knife in slot 1).
nlohmann::json PersonJson(const std::string& controller, int damage = 10) {
    nlohmann::json weapons = nlohmann::json::array(), refs = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
        // Slot 1 is a knife for BotController alone; a ShootingBotController gets four guns.
        const bool knife = controller == "BotController" && i == 1;
        weapons.push_back({{"name", "W" + std::to_string(i)}, {"position", {0, 0, 0.6}},
                           {"components", {{{"class", "Weapon"}, {"isBot", true}, {"weaponType", knife ? "Melee" : "Gun"},
                                            {"damage", damage}, {"attackDistance", knife ? 1.5 : 100.0}, {"shootDelay", 0.1}}}}});
        // Each reference is a path from the person to its weapon, "@Aim/W0" to "@Aim/W3", so the
        // names here, the weapons' own names and the child called "Aim" below must stay in step.
        refs.push_back("@Aim/W" + std::to_string(i));
    }
    // The controller must stay first in this list, because the armed branch writes its extra
    // fields into parts[0].
    nlohmann::json parts = {{{"class", controller}},
                            {{"class", "Player"}, {"isBot", true}},
                            {{"class", "BoxCollider"}, {"size", {0.5, 1.8, 0.4}}, {"center", {0, 0.9, 0}}}};
    if (controller == "BotController" || controller == "ShootingBotController") {
        parts[0]["weapons"] = "@Person";
        // Tests move the player more than sixty units off and still expect the soldier to be in
        // the scene, so removal by distance is turned off.
        parts[0]["removeWhenFar"] = false;
        parts.push_back({{"class", "WeaponController"}, {"isBot", true}, {"arm", "@Aim"}, {"weapons", refs}});
    } else {
        // An unarmed person gets Death_man in place of the WeaponController. It still carries the
        // Aim child with its weapons, but nothing refers to them.
        parts.push_back({{"class", "Death_man"}});
    }
    return {{"name", "Person"}, {"tag", "bot"}, {"components", parts},
            {"children", {{{"name", "Aim"}, {"position", {0.3, 1.4, 0}}, {"children", weapons}}}}};
}

// Builds a running game with a player, a controller object and no people, then lets each test
// place its own. The alarm and the progress record are the live components on the controller
// object, so a test changes or reads them directly and runs frames for the rest of the game to
// respond.
class PeopleTest : public ::testing::Test {
protected:
    // The body gets its collider, controller and vitals before the rig starts, and one frame runs
    // before the alarm and the progress record are looked up. Both pointers are borrowed from the
    // scene's objects, so they hold only while the controller object lives.
    PeopleTest() {
        body = &rig.Body();
        body->tag = "Player";
        body->GetTransform().SetPosition(kStand);  // the body's centre, as the game's capsule has it
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->size = {0.8f, 1.8f, 0.8f};
        rig.AddToBody<core::PlayerController>();
        vitals = rig.Add<survival::PlayerData>();
        rig.AddGameController();
        rig.Start();
        engine.Frame(kFrame);
        alarm = rig.Controller().GetComponent<core::Alarm>();
        progress = rig.Controller().GetComponent<core::PlayerProgress>();
    }

    // Places a person turned half a circle about the vertical axis, so that one standing at
    // positive z has its weapons, set at local z 0.6, on the side of the player at the origin. One
    // frame has already run when it returns, which counts towards the time a test gives the
    // person.
    engine::SceneObject* Make(const std::string& controller, glm::vec3 at, int damage = 10) {
        const engine::Template t = engine::Template::FromJson(PersonJson(controller, damage), controller);
        engine::SceneObject* o = engine.Instantiate(t, at, glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
        engine.Frame(kFrame);
        return o;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Sets only what feeds the alarm and leaves its status alone. The status rises while frames
    // run, so a caller must run some before it expects anyone to hunt.
    void RaiseAlarm() {
        alarm->multiple = 2.0f;
        alarm->agression = 1;
    }

    // The order of these members matters: they are destroyed in reverse, so the rig goes before
    // the engine it refers to, and the log outlives both.
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    engine::SceneObject* body = nullptr;
    survival::PlayerData* vitals = nullptr;
    core::Alarm* alarm = nullptr;
    core::PlayerProgress* progress = nullptr;
};

// Drives an Alarm by itself, with no engine. The addresses of two local integers stand for two
// hunters, since only the identity of the pointer is used.
TEST(HuntCount, EachHunterCountsOnceAndGivesBackOnlyWhatItAdded) {
    int a = 0, b = 0;
    struct Step {
        bool start;
        const void* who;
        bool changes;
        float count;
    };
    // The rows share one alarm, so each expected count builds on the rows above: starting a, a
    // again and b gives 1, 1, 2. The last row passes null, which must be refused and leave the
    // count at 1.
    const Step steps[] = {
        {false, &a, false, 0.0f},  // a stop before any start gives nothing back
        {true, &a, true, 1.0f},   {true, &a, false, 1.0f},  {true, &b, true, 2.0f},
        {false, &a, true, 1.0f},  {false, &a, false, 1.0f},  // released, then removed: one drop only
        {false, &b, true, 0.0f},  {false, &b, false, 0.0f},  {true, &b, true, 1.0f},
        {true, nullptr, false, 1.0f},
    };
    core::Alarm alarm;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        // The result of either call says whether it changed the count, so a repeated start or stop
        // must return false.
        EXPECT_EQ(s.start ? alarm.StartHunting(s.who) : alarm.StopHunting(s.who), s.changes) << "step " << i;
        EXPECT_FLOAT_EQ(alarm.aggroCount, s.count) << "step " << i;
        EXPECT_EQ(alarm.Hunters(), static_cast<int>(s.count)) << "step " << i;
    }
}

// Plays the same scenario once for each way a hunt can end, acting on the first of two hunting
// soldiers or on the whole scene, and then checks that the count matches those still hunting.
TEST_F(PeopleTest, TheCountEqualsTheHuntingSoldiersThroughCalmDeathRemovalAndADeathUnhunted) {
    struct Case {
        const char* ends;
        std::function<void(BotController&)> end;
    };
    // Calm and left behind act on the whole scene and so end both hunts, while death and removal
    // touch only the soldier passed in. Death uses -1 because a soldier still lives at health 0.
    const Case cases[] = {
        {"calm", [&](BotController&) { alarm->status = 0; alarm->agression = 0; }},
        {"death", [](BotController& s) { s.GetComponent<core::Player>()->health = -1; }},
        {"removal", [&](BotController& s) { engine.Destroy(&s.GetSceneObject()); }},
        {"left behind", [&](BotController&) { body->GetTransform().SetPosition({0.0f, 1.0f, -60.0f}); }},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the player's place and the alarm left by the previous
        // case are put back first.
        body->GetTransform().SetPosition(kStand);
        alarm->status = 0;
        alarm->agression = 0;
        // One never hunts (it dies calm), two hunt.
        auto* calm = Make("BotController", {0.0f, 0.0f, 30.0f})->GetComponent<BotController>();
        calm->GetComponent<core::Player>()->health = -1;
        Run(1);
        EXPECT_FLOAT_EQ(alarm->aggroCount, 0.0f) << c.ends << ": a soldier dead before it hunted gives nothing back";
        auto* first = Make("BotController", {0.0f, 0.0f, 10.0f})->GetComponent<BotController>();
        auto* second = Make("BotController", {2.0f, 0.0f, 12.0f})->GetComponent<BotController>();
        RaiseAlarm();
        // More than one frame is needed here: a soldier that added itself each frame would push
        // the count past 2.
        Run(3);
        ASSERT_GE(alarm->status, 1);
        EXPECT_TRUE(first->Hunting() && second->Hunting()) << c.ends;
        EXPECT_FLOAT_EQ(alarm->aggroCount, 2.0f) << c.ends << ": counted once however many frames they hunt";
        c.end(*first);
        Run(2);
        // Calming the alarm or moving the player away leaves nobody hunting, so 0. After a death
        // or a removal the second soldier still hunts, so 1.
        const float expected = std::string(c.ends) == "calm" || std::string(c.ends) == "left behind" ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(alarm->aggroCount, expected) << c.ends;
        EXPECT_EQ(alarm->Hunters(), static_cast<int>(expected)) << c.ends;
        // Clearing the soldiers is a check as well as a clean-up: the one still hunting must give
        // its count back on removal, and the next case needs to start from 0.
        for (BotController* s : engine.FindAll<BotController>(true)) engine.Destroy(&s->GetSceneObject());
        Run(1);
        EXPECT_FLOAT_EQ(alarm->aggroCount, 0.0f) << c.ends << ": every soldier gone, nobody hunts";
    }
}

TEST_F(PeopleTest, TheAlarmSendsSoldiersHuntingAndClearsTenSecondsAfterThePlayerGetsAway) {
    auto* soldier = Make("BotController", {0.0f, 0.0f, 12.0f})->GetComponent<BotController>();
    EXPECT_EQ(soldier->state, BotController::Wander) << "calm: it wanders";
    EXPECT_FLOAT_EQ(alarm->time2hide, 10.0f) << "the scene's count-down starts from ten seconds at alarm 0";
    RaiseAlarm();
    Run(30);
    EXPECT_NE(soldier->state, BotController::Wander);
    EXPECT_TRUE(soldier->Hunting());
    body->GetTransform().SetPosition({0.0f, 1.0f, -50.0f});  // away, out of its reach
    int frames = 0;
    // The limit of 1200 frames, or twenty seconds, makes an alarm that never clears fail the
    // checks below instead of hanging the test.
    while (alarm->status > 0 && frames < 20 * 60) {
        engine.Frame(kFrame);
        ++frames;
    }
    EXPECT_FALSE(soldier->Hunting());
    EXPECT_EQ(soldier->state, BotController::Wander);
    // Ten seconds are 600 frames, and the margin of 0.1 allows six frames either way.
    EXPECT_NEAR(frames * kFrame, 10.0, 0.1) << "ten seconds of hiding";
    EXPECT_EQ(alarm->status, 0);
    EXPECT_TRUE(soldier->GetSceneObject().ActiveSelf()) << "a placed soldier stays in its settlement";
}

// The alarm is not raised here, so whether the gunman shoots depends on its view of the player.
TEST_F(PeopleTest, AGunmanShootsOnlyWhenNothingStandsBetweenItAndThePlayer) {
    for (const bool wall : {true, false}) {
        engine::SceneObject* cover = nullptr;
        if (wall) {
            cover = engine.CreateObject("Wall");
            // The wall stands halfway between the player at z 0 and the gunman at z 10. Being 6
            // wide and 4 high around y 1, it covers x from -3 to 3 and y from -1 to 3, well over
            // the height of the gunman's aim at 1.4.
            cover->GetTransform().SetPosition({0.0f, 1.0f, 5.0f});
            cover->AddComponent<engine::BoxCollider>()->size = {6.0f, 4.0f, 0.3f};
        }
        vitals->healthCurrent = vitals->healthMax;
        auto* gunman = Make("ShootingBotController", {0.0f, 0.0f, 10.0f})->GetComponent<ShootingBotController>();
        Run(240);
        if (wall) {
            EXPECT_EQ(gunman->state, ShootingBotController::Approach) << "the wall hides the player";
            EXPECT_EQ(gunman->Shots(), 0);
            EXPECT_FLOAT_EQ(vitals->healthCurrent, vitals->healthMax);
        } else {
            EXPECT_GT(gunman->Shots(), 0) << "in sight: it shoots";
            EXPECT_LT(vitals->healthCurrent, vitals->healthMax) << "and hits";
        }
        // Both are removed at once, since a wall or a gunman left over from the first pass would
        // spoil the second.
        engine.DestroyImmediate(&gunman->GetSceneObject());
        if (cover != nullptr) engine.DestroyImmediate(cover);
    }
}

TEST_F(PeopleTest, PeopleHaveFortyHealthAndAKillByThePlayersShotGivesTenScoreAndTenExperience) {
    struct Case {
        const char* controller;
        int alive;  // the lowest health it still lives with
    };
    // The kinds differ in where death begins: an Ai_Man must have at least 1 health, while the two
    // armed kinds still live at 0.
    for (const Case c : {Case{"Ai_Man", 1}, Case{"BotController", 0}, Case{"ShootingBotController", 0}}) {
        engine::SceneObject* person = Make(c.controller, {0.0f, 0.0f, 40.0f});
        auto* health = person->GetComponent<core::Player>();
        EXPECT_EQ(health->health, 40) << c.controller;
        EXPECT_EQ(health->maxhealth, 40) << c.controller;
        health->health = c.alive;
        Run(2);
        EXPECT_TRUE(person->ActiveSelf()) << c.controller << " lives at " << c.alive;
        // Score, experience and provocation add up over the three people, so each kill is measured
        // against the values just before it.
        const int score = progress->scores, xp = progress->playerXP, provoked = alarm->agression;
        // The player's shot, through the one dispatch of hits.
        const combat::Hit shot{combat::HitWay::Ray, combat::HitSide::Player, *person, *health, 100};
        // The hit's damage of 100 is far more than the 1 or 0 health left, so a single shot must
        // kill.
        EXPECT_TRUE(combat::Dispatch(shot).took) << c.controller;
        EXPECT_EQ(alarm->agression, provoked + 1) << c.controller << ": a shot person provokes the alarm";
        Run(2);
        // The player's body holds no core::Player of its own, so an empty result means the shot
        // person has left the scene.
        EXPECT_TRUE(engine.FindAll<core::Player>(true).empty()) << c.controller << " is gone";
        EXPECT_EQ(progress->scores, score + 10) << c.controller;
        EXPECT_EQ(progress->playerXP, xp + 10) << c.controller;
    }
}

// Puts one person of each kind before the player with the alarm raised, switches the world off for
// two seconds, and then on again.
TEST_F(PeopleTest, TheWorldsSwitchHoldsPeopleStillAndNeverKillsThem) {
    auto* soldier = Make("BotController", {0.0f, 0.0f, 10.0f})->GetComponent<BotController>();
    auto* gunman = Make("ShootingBotController", {3.0f, 0.0f, 10.0f})->GetComponent<ShootingBotController>();
    auto* walker = Make("Ai_Man", {-3.0f, 0.0f, 10.0f})->GetComponent<creatures::Ai_Man>();
    RaiseAlarm();
    Run(5);
    auto* controller = rig.Controller().GetComponent<core::GameController>();
    controller->TurnEverythingOn(false);
    Run(120);
    EXPECT_FALSE(soldier->isActive);
    EXPECT_FALSE(gunman->isActive);
    EXPECT_TRUE(walker->frozen);
    // This compares with zero, not with a reading taken at the switch, so a shot fired in the
    // gunman's seven frames before it would fail here too.
    EXPECT_EQ(gunman->Shots(), 0) << "a frozen gunman holds its fire";
    for (core::Player* p : engine.FindAll<core::Player>()) {
        if (p->isBot) EXPECT_EQ(p->health, 40) << p->GetSceneObject().name;
    }
    EXPECT_FALSE(soldier->Dead() || gunman->Dead());
    controller->TurnEverythingOn(true);
    Run(2);
    EXPECT_TRUE(soldier->isActive && gunman->isActive);
    EXPECT_FALSE(walker->frozen);
}

}  // namespace
