// The animals: bites and their pauses, the chaser's dead zone, the temper of a
// wounded animal, removal when left behind, deaths and their loot, freezing,
// the material draw, keeping to the land, the spawn points' rules and the health bar and its size on screen.
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "creatures/AnimalBotController.h"
#include "creatures/BotHPBar.h"
#include "creatures/SpawnAnimalBot.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/Layers.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using creatures::AnimalBotController;
using creatures::BotAggressiveness;
using creatures::BotState;
using creatures::BotType;
using creatures::SpawnAnimalBot;
using records::ItemType;

namespace {

// One fixed step for the whole suite, so frame counts convert straight to game time: 30 frames are
// half a second, 240 are four seconds and 600 are ten.
constexpr double kFrame = 1.0 / 60.0;

// The shared scene: a player at the origin with its data, an inventory that knows meat and skin,
// and a game controller. Tests place animals by their distance along z, step the engine by hand
// and read the effects from the player's health, the store and the object references. Each test
// gets a fresh fixture, but the list behind SpawnAnimalBot::Bots() is static, so tests that fill
// it also clear it.
class AnimalTest : public ::testing::Test {
protected:
    AnimalTest() {
        // Spawn points build their animals from these two templates, and the spawn test recognises
        // them by these names.
        assets.Write("templates/Bots/BotBoar.json",
                     R"({"name": "BotBoar", "tag": "Animal", "components": [{"class": "AnimalBotController", "type": "Boar"}]})");
        assets.Write("templates/Bots/BotFish.json",
                     R"({"name": "BotFish", "components": [{"class": "AnimalBotController", "type": "Fish"}]})");
        body = &rig.Body();
        rig.AddToBody<core::PlayerController>();
        vitals = rig.Add<survival::PlayerData>();
        auto* setup = rig.Add<records::ItemsSetup>();
        setup->others = {testing_support::ItemRecord(ItemType::AnimalSkin, "Animal skin", records::ItemUsingType::None)};
        records::FoodStats meat;
        // Assigning through a reference to the base fills only the ItemStats part of the food
        // record; the fields that FoodStats adds keep the values they were constructed with.
        static_cast<records::ItemStats&>(meat) =
            testing_support::ItemRecord(ItemType::Meat, "Meat", records::ItemUsingType::Eat);
        setup->foods = {meat};
        // The controller is added before Start, together with the other components; the freezing
        // test later fetches it through services::Get.
        rig.AddGameController();
        rig.Start();
        engine.Frame(kFrame);
    }

    // An animal standing `ahead` units north of the player, facing it, that never changes state by chance.
    AnimalBotController* Animal(float ahead, BotAggressiveness temper = BotAggressiveness::Aggressive,
                                const char* name = "Boar") {
        engine::SceneObject* a = engine.CreateObject(name);
        a->tag = "Animal";
        a->GetTransform().SetPosition({0.0f, 0.0f, ahead});
        // A yaw of 0 looks north along +z, so 180 makes the animal look back at the player at the
        // origin.
        a->GetTransform().SetEuler({0.0f, 180.0f, 0.0f});
        auto* animal = a->AddComponent<AnimalBotController>();
        animal->isAggressive = temper;
        // With no speed the animal keeps the exact distance a test gives it. A test about movement
        // has to set a speed or build its own animal, as the wolf tests do.
        animal->moveSpeed = 0.0f;
        animal->tmr = -1e9f;
        return animal;
    }
    SpawnAnimalBot* Point(glm::vec3 at) {
        engine::SceneObject* p = engine.CreateObject("SpawnPoint");
        p->GetTransform().SetPosition(at);
        auto* point = p->AddComponent<SpawnAnimalBot>();
        point->timer = 1e9f;  // tries only when the test makes them
        return point;
    }
    float Health() const { return vitals->healthCurrent; }
    // Called before a frame, this makes any health missing afterwards the work of that one frame.
    void Heal() { vitals->healthCurrent = vitals->healthMax; }
    int Held(ItemType type) { return rig.Store().GetItemsCount(type); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    // Members are built in this order and destroyed in reverse. The rig holds on to the engine, so
    // it must be declared after it; the scratch assets and the log outlive both.
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    engine::SceneObject* body = nullptr;
    survival::PlayerData* vitals = nullptr;
};

TEST_F(AnimalTest, ABiteCostsTheDamageRollOfTheAnimalsDamage) {
    struct Case {
        int damage, low, high;
    };
    // The expected range runs from half the damage, rounded down, to one less than the damage: 10
    // gives 5 to 9, 4 gives 2 to 3, and 1 gives only 0.
    for (const Case c : {Case{1, 0, 0}, Case{10, 5, 9}, Case{4, 2, 3}}) {
        AnimalBotController* boar = Animal(3.0f);
        boar->damage = c.damage;
        std::set<int> losses;
        for (int i = 0; i < 200; ++i) {
            Heal();
            // Lifting the pause by hand allows a bite in every one of the 200 frames, enough rolls
            // for both ends of the range to turn up.
            boar->canAttack = true;
            const float before = Health();
            engine.Frame(kFrame);
            // Health is a float, so adding a half before the cut rounds to the nearest whole: a
            // loss measured as 6.9999 counts as 7, not 6.
            losses.insert(static_cast<int>(before - Health() + 0.5f));
        }
        // The set is ordered, so its first and last elements are the smallest and largest loss
        // seen.
        EXPECT_EQ(*losses.begin(), c.low) << "damage " << c.damage;
        EXPECT_EQ(*losses.rbegin(), c.high) << "damage " << c.damage;
        engine.DestroyImmediate(&boar->GetSceneObject());
    }
}

TEST_F(AnimalTest, BitesComeOnlyWhileChasingTheFirstTwoTwoFramesApartThenAttackTimeApart) {
    struct Case {
        BotAggressiveness temper;
        float ahead;
        bool bites;
    };
    for (const Case c : {Case{BotAggressiveness::Calm, 3.0f, false}, Case{BotAggressiveness::Flee, 3.0f, false},
                         Case{BotAggressiveness::Aggressive, 3.0f, true}}) {
        AnimalBotController* boar = Animal(c.ahead, c.temper);
        // At damage 10 a bite costs at least 5 and so shows as missing health. At damage 1 the
        // roll is 0 and bites would go unnoticed.
        boar->damage = 10;
        boar->attackTime = 0.5f;
        std::vector<int> biteFrames;
        // 150 frames are 2.5 seconds. With two bites at the start and one about every half second
        // after that, at least four must fit.
        for (int f = 1; f <= 150; ++f) {
            Heal();
            engine.Frame(kFrame);
            if (Health() < vitals->healthMax) biteFrames.push_back(f);
        }
        if (!c.bites) {
            EXPECT_TRUE(biteFrames.empty()) << "temper " << static_cast<int>(c.temper);
        } else {
            ASSERT_GE(biteFrames.size(), 4u);
            EXPECT_EQ(biteFrames[1] - biteFrames[0], 2) << "the pause starts at 0";
            for (size_t i = 2; i < biteFrames.size(); ++i) {
                // Half a second is 30 frames. The small tolerance absorbs rounding in the product,
                // and the upper limit of 33 frames lets the timer run over by a few frames but not
                // skip a bite.
                EXPECT_GE((biteFrames[i] - biteFrames[i - 1]) * kFrame, 0.5 - 1e-6) << "bite " << i;
                EXPECT_LE(biteFrames[i] - biteFrames[i - 1], 33) << "bite " << i;
            }
        }
        engine.DestroyImmediate(&boar->GetSceneObject());
    }
}

TEST_F(AnimalTest, AChaserWithinOneAndAHalfNeitherTurnsNorBites) {
    struct Case {
        float ahead;
        bool reacts;
    };
    // The limit itself belongs to the dead zone: at 1.5 nothing happens, at 1.6 the boar turns and
    // bites. The row at 4.0 shows that it still reacts well beyond the limit.
    for (const Case c : {Case{1.4f, false}, Case{1.5f, false}, Case{1.6f, true}, Case{4.0f, true}}) {
        AnimalBotController* boar = Animal(c.ahead);
        boar->damage = 10;
        boar->GetTransform().SetEuler({0.0f, 90.0f, 0.0f});  // looking east, away from the player
        Heal();
        engine.Frame(kFrame);
        // A reacting boar must have turned all the way from 90 to 180 within the single frame, and
        // bitten in it as well.
        const float yaw = boar->GetTransform().Euler().y;
        EXPECT_EQ(Health() < vitals->healthMax, c.reacts) << "at " << c.ahead;
        EXPECT_NEAR(yaw, c.reacts ? 180.0f : 90.0f, 0.01f) << "at " << c.ahead;
        engine.DestroyImmediate(&boar->GetSceneObject());
    }
}

TEST_F(AnimalTest, AWoundedAnimalsTemperFollowsItsDistanceFromHome) {
    struct Case {
        BotAggressiveness from;
        float fromHome;
        bool wounded;
        BotAggressiveness to;
    };
    const BotAggressiveness Calm = BotAggressiveness::Calm, Aggressive = BotAggressiveness::Aggressive,
                            Weak = BotAggressiveness::Weak, Flee = BotAggressiveness::Flee;
    // The border lies at 70 from home, with 70 itself counted as far. Nearer than that, a wounded
    // calm animal attacks and a weak one flees; from 70 on, a wounded attacker calms down while
    // weak and fleeing ones stay as they are. The last two rows show that without a wound the
    // distance changes nothing.
    for (const Case c : {Case{Calm, 69.0f, true, Aggressive}, Case{Calm, 70.0f, true, Calm},
                         Case{Aggressive, 70.0f, true, Calm}, Case{Aggressive, 69.0f, true, Aggressive},
                         Case{Weak, 69.0f, true, Flee}, Case{Weak, 70.0f, true, Weak}, Case{Flee, 70.0f, true, Flee},
                         Case{Calm, 69.0f, false, Calm}, Case{Aggressive, 70.0f, false, Aggressive}}) {
        AnimalBotController* boar = Animal(90.0f, c.from);  // beyond reacting to the player
        // Home lies farther north on the same line, for example at 90 + 69 = 159, so the gap
        // between the two is exactly fromHome.
        SpawnAnimalBot* home = Point({0.0f, 0.0f, 90.0f + c.fromHome});
        boar->parentSpawnPoint.Reset(home);
        // One point out of ten wounds the animal without killing it, so the change of temper is
        // not mixed up with a death.
        if (c.wounded) boar->GetHit(1);
        engine.Frame(kFrame);
        EXPECT_EQ(boar->isAggressive, c.to) << static_cast<int>(c.from) << " at " << c.fromHome;
        engine.DestroyImmediate(&boar->GetSceneObject());
        engine.DestroyImmediate(&home->GetSceneObject());
    }
}

TEST_F(AnimalTest, AnAnimalLeftFartherThanFarDistanceLeavesBothListsInTheSameFrame) {
    for (const float away : {119.0f, 121.0f}) {
        // The point stands where the animal does, so the distance from home is zero and only the
        // distance from the player can cause the removal. It must also be made before the shared
        // list is filled, because making a point empties that list.
        SpawnAnimalBot* home = Point({0.0f, 0.0f, away});
        AnimalBotController* boar = Animal(away, BotAggressiveness::Calm);
        boar->parentSpawnPoint.Reset(home);
        // The reference turns empty once the object is destroyed, so it can be tested safely
        // afterwards where a plain pointer would dangle.
        engine::Ref<engine::SceneObject> object(&boar->GetSceneObject());
        home->bots.emplace_back(object.Get());
        SpawnAnimalBot::Bots().emplace_back(object.Get());
        engine.Frame(kFrame);
        const bool gone = away > 120.0f;
        EXPECT_EQ(home->bots.empty(), gone) << away;
        EXPECT_EQ(SpawnAnimalBot::Bots().empty(), gone) << away;
        EXPECT_EQ(!object, gone) << away << ": destroyed at the end of that frame";
        // Only the round at 119 still has an animal to destroy. The shared list is cleared as
        // well, or its entry would carry over into the next round.
        if (object) engine.DestroyImmediate(object.Get());
        SpawnAnimalBot::Bots().clear();
        engine.DestroyImmediate(&home->GetSceneObject());
    }
}

TEST_F(AnimalTest, ADeathGivesMeatAndSkinAndAFishDiesWithoutClipExperienceOrSound) {
    struct Case {
        BotType type;
        int experience;
        bool staysAsCorpse;
        int botCounter;
    };
    // Both kinds give the same loot and count as a kill. Only the boar also brings 50 experience,
    // raises the alarm's counter and leaves a body.
    for (const Case c : {Case{BotType::Boar, 50, true, 1}, Case{BotType::Fish, 0, false, 0}}) {
        const int xp = services::Get<core::PlayerProgress>()->playerXP;
        const int meat = Held(ItemType::Meat), skin = Held(ItemType::AnimalSkin);
        services::Get<core::Alarm>()->botCounter = 0;
        AnimalBotController* animal = Animal(20.0f, BotAggressiveness::Calm);
        animal->type = c.type;
        auto* clips = animal->GetSceneObject().AddComponent<engine::Animator>();
        for (const char* clip : {"walk", "death"}) clips->states.emplace_back().name = clip;
        engine::Ref<engine::SceneObject> object(&animal->GetSceneObject());
        // Health is set directly instead of through GetHit, so the animal's own frame has to
        // notice the zero and carry out the death.
        animal->healthCurrent = 0;  // as a trap leaves it
        engine.Frame(kFrame);
        EXPECT_EQ(Held(ItemType::Meat), meat + 1);
        EXPECT_EQ(Held(ItemType::AnimalSkin), skin + 1);
        // The kill counters are indexed by the type's numeric value. Each type dies once in this
        // test, so each counter stands at 1.
        EXPECT_EQ(vitals->counterKilled[static_cast<int>(c.type)], 1);
        EXPECT_EQ(services::Get<core::PlayerProgress>()->playerXP - xp, c.experience);
        EXPECT_EQ(services::Get<core::Alarm>()->botCounter, c.botCounter);
        EXPECT_EQ(static_cast<bool>(object), c.staysAsCorpse);
        if (object) {
            EXPECT_EQ(clips->CurrentState(), "death");
            EXPECT_EQ(animal->state, BotState::Death);
            // The death was noticed in the frame before. 599 more frames are just under ten
            // seconds and the body must still be there; two more pass the limit.
            Run(599);
            EXPECT_TRUE(object) << "the body lies ten seconds";
            Run(2);
            EXPECT_FALSE(object);
        }
    }
}

TEST_F(AnimalTest, HitsHoldHealthBetweenNoneAndFull) {
    struct Case {
        int hit, left;
    };
    // A new animal has 10 health. A hit of 100 stops at 0 instead of -90, and a hit of -50, which
    // would heal to 60, stops at the full 10.
    for (const Case c : {Case{100, 0}, Case{3, 7}, Case{10, 0}, Case{-50, 10}, Case{0, 10}}) {
        AnimalBotController* boar = Animal(20.0f);
        boar->GetHit(c.hit);
        EXPECT_EQ(boar->healthCurrent, c.left) << "hit " << c.hit;
        engine.DestroyImmediate(&boar->GetSceneObject());
    }
}

// Mend: freezing the world used to mark animals dead, so they were removed ten seconds later.
TEST_F(AnimalTest, FreezingHoldsAnimalsStillWithoutKillingThemAndWakingLetsThemGoOn) {
    AnimalBotController* boar = Animal(3.0f);
    boar->damage = 10;
    // Given a speed and the walking state, this boar would move if it were awake, so standing
    // still can only come from the freeze.
    boar->moveSpeed = 1.0f;
    boar->state = BotState::Walk;
    engine::Ref<engine::SceneObject> object(&boar->GetSceneObject());
    services::Get<core::GameController>()->TurnEverythingOn(false);
    const glm::vec3 at = boar->GetTransform().Position();
    // 900 frames are fifteen seconds, longer than the ten a dead body lies. An animal wrongly
    // marked as dead would be gone before the loop ends.
    for (int f = 0; f < 900; ++f) {
        Heal();
        engine.Frame(kFrame);
        ASSERT_EQ(Health(), vitals->healthMax) << "no bites while frozen";
    }
    ASSERT_TRUE(object) << "still there after fifteen seconds";
    EXPECT_TRUE(boar->isAlive);
    EXPECT_EQ(boar->GetTransform().Position(), at);
    services::Get<core::GameController>()->TurnEverythingOn(true);
    Heal();
    engine.Frame(kFrame);
    EXPECT_LT(Health(), vitals->healthMax) << "awake, it bites again";
}

// Mend: the written draw never picked the last material.
TEST_F(AnimalTest, TheMaterialDrawCanPickEveryMaterial) {
    // A fixed seed makes the 500 draws the same on every run, so the test cannot fail by chance
    // now and then.
    engine::Random::Seed(3);
    for (const int count : {1, 2, 3, 5}) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) seen.insert(AnimalBotController::DrawMaterial(count));
        // For a count of 5, five different values with 4 as the largest mean that each index from
        // 0 to 4 was drawn, given that none is negative.
        EXPECT_EQ(static_cast<int>(seen.size()), count) << count;
        EXPECT_EQ(*seen.rbegin(), count - 1) << count;
    }
}

TEST_F(AnimalTest, AWalkerOnTheNavigationMeshTurnsAboutAtItsEdgeAndNeverLeavesItOnTheFlatOrUpAndDownASlope) {
    body->GetTransform().SetPosition({0.0f, 0.0f, 90.0f});  // too far to react to
    // A 20 by 20 island, flat or tilted about x so that the walker, facing north, goes up and down it:
    // the ground 2.5 ahead on a slope lies well above or below the walker's feet, and is land all the same.
    for (const float tilt : {0.0f, 30.0f}) {
        engine::SceneObject* navigation = engine.CreateObject("Navigation");
        auto* surface = navigation->AddComponent<engine::NavMeshSurface>();
        // The mesh is built from the geometry passed to BuildFrom and not from the scene's
        // objects, so the island is the only ground there is.
        surface->buildFromScene = false;
        engine::NavGeometry land;
        // The second vector holds half sizes: 10 each way makes the 20 by 20 top, which lies at y
        // = 0 when flat. At a tilt of 30 degrees the ground 2.5 ahead is about 1.4 higher or lower
        // than the feet.
        land.AddBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, engine::nav_area::Walkable,
                    glm::angleAxis(glm::radians(tilt), glm::vec3(1.0f, 0.0f, 0.0f)));
        ASSERT_TRUE(surface->BuildFrom(land));
        engine::SceneObject* o = engine.CreateObject("Wolf");
        o->tag = "Animal";
        o->AddComponent<engine::NavAgent>()->radius = 0.4f;
        auto* wolf = o->AddComponent<AnimalBotController>();
        wolf->isAggressive = BotAggressiveness::Calm;
        wolf->tmr = -1e9f;  // it walks on, never changing by chance
        float farthest = 0.0f;
        for (int f = 0; f < 1200; ++f) {
            engine.Frame(kFrame);
            const glm::vec3 p = wolf->GetTransform().Position();
            farthest = std::max({farthest, std::abs(p.x), std::abs(p.z)});
            // Checked in every frame, since a wolf that left the island and came back would pass a
            // check made only at the end.
            ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)), 10.0f) << "tilt " << tilt << ", frame " << f;
        }
        EXPECT_TRUE(wolf->GetComponent<engine::NavAgent>()->IsOnNavMesh()) << tilt;
        // Twenty seconds at 2.5 a second could cover at most 50. Asking for 35 leaves room for the
        // turns but fails a wolf that gets stuck at the edge.
        EXPECT_GT(wolf->travelled, 35.0f) << "twenty seconds at 2.5 a second, to and fro, at tilt " << tilt;
        EXPECT_GT(farthest, 6.0f) << "out to the edge at tilt " << tilt;
        engine.DestroyImmediate(o);
        engine.DestroyImmediate(navigation);
    }
}

TEST_F(AnimalTest, AWolfKeepsToTheLandWhereTheSeaFloorIsOnTheMeshWanderingChasingAWaderOrSetDownInTheSea) {
    // A beach sloping north into the sea with no border volume, baked as the island is:
    // the sea floor is on the mesh as water, joined to the land.
    constexpr float kSea = 0.0f;
    engine::NavHeightField beach;
    beach.columns = 21;
    beach.rows = 41;
    beach.size = {20.0f, 40.0f};
    beach.origin = {-10.0f, 0.0f, -10.0f};
    beach.waterLevel = kSea;
    for (int r = 0; r < beach.rows; ++r) {
        // Rows lie one metre apart from z = -10, each 0.1 lower than the one before. Row 10, at z
        // = 0, is exactly at sea level, and row 40, at z = 30, is 3 metres down. The columns run
        // inside the rows, so heights are stored row by row.
        for (int c = 0; c < beach.columns; ++c) beach.heights.push_back(1.0f - 0.1f * static_cast<float>(r));  // 1 m up to -3 m
    }
    engine::NavGeometry ground;
    ground.AddHeightField(beach);
    struct Case {
        const char* what;
        BotAggressiveness temper;
        glm::vec3 player;
        float startZ;  // the land ends at z 0
    };
    // In the last two cases the player wades at z = 25, where the sea floor is at -2.5, so a
    // direct chase would lead the wolf into the water. In the first the player is 85 away, behind
    // the wolf.
    for (const Case c : {Case{"wandering", BotAggressiveness::Calm, {0.0f, 0.0f, -90.0f}, -5.0f},
                         Case{"chasing a wader", BotAggressiveness::Aggressive, {0.0f, -1.5f, 25.0f}, -5.0f},
                         Case{"set down in the sea", BotAggressiveness::Aggressive, {0.0f, -1.5f, 25.0f}, 15.0f}}) {
        body->GetTransform().SetPosition(c.player);
        engine::SceneObject* navigation = engine.CreateObject("Navigation");
        auto* surface = navigation->AddComponent<engine::NavMeshSurface>();
        surface->buildFromScene = false;
        ASSERT_TRUE(surface->BuildFrom(ground));
        engine::SceneObject* o = engine.CreateObject("Wolf");
        o->tag = "Animal";
        // The bracket is the distance from the beach's upper end. At z = -5 the ground is at 0.5
        // and the wolf starts at 1.0; at z = 15 the floor is at -1.5 and it starts at -1.0.
        o->GetTransform().SetPosition({0.0f, 1.5f - 0.1f * (c.startZ + 10.0f), c.startZ});  // half a metre up, facing north
        o->AddComponent<engine::NavAgent>()->radius = 0.4f;
        auto* wolf = o->AddComponent<AnimalBotController>();
        wolf->isAggressive = c.temper;
        wolf->tmr = -1e9f;  // it never changes state by chance
        // The list of meetings is static and keeps earlier entries, so only its growth is
        // compared. A chase of thirty seconds must add just one.
        const size_t metBefore = AnimalBotController::Meetings().size();
        const bool onLand = c.startZ < 0.0f;
        // After one frame the wolf on land must be on the mesh, while the one in the sea must not
        // be, although the sea floor is part of that mesh.
        engine.Frame(kFrame);
        ASSERT_EQ(o->GetComponent<engine::NavAgent>()->IsOnNavMesh(), onLand) << c.what;
        for (int f = 0; f < 1800; ++f) {
            engine.Frame(kFrame);
            const glm::vec3 p = wolf->GetTransform().Position();
            if (onLand) {
                // The shore's last triangles are land by their centre, so their lower corners dip a little.
                ASSERT_GT(p.y, kSea - 0.1f) << c.what << " under the sea at frame " << f << ", z " << p.z;
            } else {
                // Set down in the sea, the wolf may stay or come back towards the land, but it
                // must not get more than a centimetre farther out, even with the player ahead of
                // it.
                ASSERT_LE(p.z, c.startZ + 0.01f) << c.what << ": out to sea at frame " << f;
            }
        }
        EXPECT_EQ(AnimalBotController::Meetings().size() - metBefore, c.temper == BotAggressiveness::Aggressive ? 1u : 0u)
            << c.what;
        if (onLand) {
            EXPECT_GT(wolf->travelled, 20.0f) << c.what << ": it moved, to the shore and back";
        }
        EXPECT_EQ(Health(), vitals->healthMax) << c.what << ": the wader stays out of reach";
        engine.DestroyImmediate(o);
        engine.DestroyImmediate(navigation);
    }
}

TEST_F(AnimalTest, AnAnimalInAWaterBorderTurnsAboutAndDrownsAfterFourSeconds) {
    struct Case {
        int layer;
        int leaveAfter;  // frames in the border (< 0: stays)
        bool drowns;
    };
    // An ordinary animal that stays drowns; one that leaves after 200 frames, about 3.3 seconds,
    // does not; and an animal on the Botfish layer is spared however long it stays.
    for (const Case c : {Case{0, -1, true}, Case{0, 200, false}, Case{records::layers::Botfish, -1, false}}) {
        AnimalBotController* boar = Animal(90.0f, BotAggressiveness::Calm);
        boar->GetSceneObject().layer = c.layer;
        boar->GetTransform().SetEuler({0.0f, 0.0f, 0.0f});
        auto* box = boar->GetSceneObject().AddComponent<engine::BoxCollider>();
        engine::SceneObject* border = engine.CreateObject("Shallows");
        border->tag = "botBorder";
        // The border lies far below the boar, so physics finds no contact of its own and the
        // entering and leaving come only from the direct calls.
        border->GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
        auto* edge = border->AddComponent<engine::BoxCollider>();
        edge->isTrigger = true;
        engine::Ref<engine::SceneObject> object(&boar->GetSceneObject());
        boar->OnTriggerEnter(*edge);
        if (c.layer == 0) {
            EXPECT_NEAR(boar->GetTransform().Euler().y, 180.0f, 0.01f) << "turned about";
            EXPECT_FLOAT_EQ(boar->wtmr, 3.0f);
        }
        // 235 frames are about 3.9 seconds, just short of the four, and the ten frames after them
        // reach about 4.1. The collider turning into a trigger is the sign that drowning has
        // begun.
        for (int f = 0; f < 235; ++f) {
            if (f == c.leaveAfter) boar->OnTriggerLeave(*edge);
            engine.Frame(kFrame);
        }
        EXPECT_FALSE(box->isTrigger) << "four seconds in, not drowning yet";
        Run(10);
        EXPECT_EQ(box->isTrigger, c.drowns);
        // Drowning begins around frame 240 and the removal follows 600 frames later, around 840.
        // This run ends at frame 845, so the margin is only a few frames.
        Run(600);
        EXPECT_EQ(!object, c.drowns) << "gone ten seconds after it starts to drown";
        if (object) engine.DestroyImmediate(object.Get());
        engine.DestroyImmediate(border);
    }
}

TEST_F(AnimalTest, SpawnPointsMakeAnimalsOnlyAtAMiddleDistanceUnderTheCapAndAwayFromTheirOwn) {
    struct Case {
        const char* what;
        float away;
        int listed;         // land animals listed already (elsewhere)
        float ownAt;        // an own animal this far from the point (< 0: none)
        bool fish;
        bool spawns;
    };
    // Both ends of the distance are excluded: 70 and 180 make nothing, 70.5 and 179.5 do. Seven
    // listed animals stop land animals and fish alike. An own animal blocks the point up to and
    // including 8 away, but one lying practically on the point does not.
    for (const Case c : {Case{"at 70", 70.0f, 0, -1, false, false}, Case{"at 70.5", 70.5f, 0, -1, false, true},
                         Case{"at 179.5", 179.5f, 0, -1, false, true}, Case{"at 180", 180.0f, 0, -1, false, false},
                         Case{"six listed", 100.0f, 6, -1, false, true}, Case{"seven listed", 100.0f, 7, -1, false, false},
                         Case{"seven listed, fish", 100.0f, 7, -1, true, false},
                         Case{"fish", 100.0f, 0, -1, true, true}, Case{"own at 7.9", 100.0f, 0, 7.9f, false, false},
                         Case{"own at 8", 100.0f, 0, 8.0f, false, false}, Case{"own at 8.1", 100.0f, 0, 8.1f, false, true},
                         Case{"own on the point", 100.0f, 0, 0.0005f, false, true}}) {
        // The point has to come before the listed animals: a new point empties the shared list,
        // and the cap would then be tested against nothing.
        SpawnAnimalBot* point = Point({0.0f, 0.0f, c.away});
        point->randomRange = c.fish ? 2 : 1;  // every try draws the first kind
        std::vector<engine::SceneObject*> made;
        for (int i = 0; i < c.listed; ++i) {
            made.push_back(engine.CreateObject("Listed"));
            SpawnAnimalBot::Bots().emplace_back(made.back());
        }
        if (c.ownAt >= 0.0f) {
            made.push_back(engine.CreateObject("Own"));
            // The own animal is moved sideways along x, so it is exactly ownAt from the point. It
            // goes only into the point's own list and does not count towards the cap.
            made.back()->GetTransform().SetPosition({c.ownAt, 0.0f, c.away});
            point->bots.emplace_back(made.back());
        }
        const size_t ownBefore = point->bots.size(), sharedBefore = SpawnAnimalBot::Bots().size();
        if (c.fish) point->ProcessFish();
        else point->ProcessAnimal();
        EXPECT_EQ(point->bots.size(), ownBefore + (c.spawns ? 1 : 0)) << c.what;
        // A fish joins its point's own list but not the shared one, so it is held back by the cap
        // without adding to it.
        EXPECT_EQ(SpawnAnimalBot::Bots().size(), sharedBefore + (c.spawns && !c.fish ? 1 : 0)) << c.what;
        if (c.spawns) {
            engine::SceneObject* animal = point->bots.back().Get();
            EXPECT_EQ(animal->name, c.fish ? "BotFish" : "BotBoar") << c.what;
            EXPECT_EQ(animal->GetTransform().Parent(), &point->GetTransform()) << c.what;
            EXPECT_EQ(animal->GetComponent<AnimalBotController>()->parentSpawnPoint.Get(), point) << c.what;
            EXPECT_LE(std::abs(animal->GetTransform().Position().y), 1.1f) << c.what;
        }
        SpawnAnimalBot::Bots().clear();
        engine.DestroyImmediate(&point->GetSceneObject());
        for (engine::SceneObject* o : made) engine.DestroyImmediate(o);
    }
    // The first point only sets the scene. One animal is then listed, and making the second point
    // must empty the list at once, without a frame in between.
    Point({0.0f, 0.0f, 100.0f});
    SpawnAnimalBot::Bots().emplace_back(engine.CreateObject("Listed"));
    Point({0.0f, 0.0f, 100.0f});
    EXPECT_TRUE(SpawnAnimalBot::Bots().empty()) << "a new spawn point counts from none";
}

// A health bar over `animal`, `up` units above it, with its red and white halves; a main camera looks north from the player.
struct HealthBar {
    engine::SceneObject* eye = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* red = nullptr;
    engine::SceneObject* white = nullptr;
};

// The bar hangs under the animal and both halves under the bar, so moving the animal carries
// everything along and scaling the bar scales both halves. The engine owns the objects; the
// returned pointers hold only while these live.
HealthBar MakeHealthBar(engine::Engine& engine, AnimalBotController* animal, float up, glm::vec3 scale) {
    HealthBar b;
    b.eye = engine.CreateObject("Eye");
    b.eye->AddComponent<engine::Camera>()->main = true;
    b.bar = engine.CreateObject("HPBar");
    b.bar->GetTransform().SetParent(&animal->GetTransform(), false);
    b.bar->GetTransform().localPosition = {0.0f, up, 0.0f};
    b.bar->GetTransform().localScale = scale;
    b.red = engine.CreateObject("Red");
    b.white = engine.CreateObject("White");
    for (engine::SceneObject* half : {b.red, b.white}) {
        half->GetTransform().SetParent(&b.bar->GetTransform(), false);
        half->AddComponent<engine::MeshRenderer>();
        half->GetTransform().localScale = {1.0f, 0.2f, 0.1f};
    }
    // The component gets the transforms of the halves, whose x scale it then sets as the health
    // changes.
    auto* hp = b.bar->AddComponent<creatures::BotHPBar>();
    hp->redBar.Reset(&b.red->GetTransform());
    hp->whiteBar.Reset(&b.white->GetTransform());
    return b;
}

TEST_F(AnimalTest, TheHealthBarShowsTheFractionLeftOnlyWhileOnScreen) {
    AnimalBotController* boar = Animal(10.0f);
    boar->healthMax = 10;
    boar->healthCurrent = 3;
    boar->isAggressive = BotAggressiveness::Calm;
    const HealthBar b = MakeHealthBar(engine, boar, 1.0f, glm::vec3(1.0f));
    struct Case {
        float eyeYaw;  // 0 looks at the animal, 180 away from it
        int health;
        float red, white;
    };
    // The second row depends on the first: the camera looks away, so the bar keeps 0.3 and 0.7
    // although health is now 10. Looking back in the third row brings it up to date at 1 and 0.
    for (const Case c : {Case{0.0f, 3, 0.3f, 0.7f}, Case{180.0f, 10, 0.3f, 0.7f}, Case{0.0f, 10, 1.0f, 0.0f},
                         Case{0.0f, 1, 0.1f, 0.9f}}) {
        b.eye->GetTransform().SetEuler({0.0f, c.eyeYaw, 0.0f});
        boar->healthCurrent = c.health;
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(b.red->GetTransform().localScale.x, c.red) << c.eyeYaw << " " << c.health;
        EXPECT_FLOAT_EQ(b.white->GetTransform().localScale.x, c.white) << c.eyeYaw << " " << c.health;
        // Only the length of a half may follow the health; its height stays as it was made.
        EXPECT_FLOAT_EQ(b.white->GetTransform().localScale.y, 0.2f);
    }
    boar->healthCurrent = 0;
    engine.Frame(kFrame);
    EXPECT_FALSE(b.bar->ActiveSelf()) << "a body carries no bar";
}

TEST_F(AnimalTest, TheHealthBarIsNeverDrawnWiderThanItsBoundAndKeepsItsSizeFarAway) {
    // The wolf's bar: 0.8 wide, at the eye's height, straight ahead.
    AnimalBotController* wolf = Animal(30.0f, BotAggressiveness::Calm);
    const glm::vec3 scale(0.8f, 0.08f, 0.02f);
    const HealthBar b = MakeHealthBar(engine, wolf, 0.0f, scale);
    // The bound is read from the component, so the test still holds if that default changes.
    const float bound = b.bar->GetComponent<creatures::BotHPBar>()->maxScreenWidth;
    const auto* view = b.eye->GetComponent<engine::Camera>();
    const glm::vec2 screen(1280.0f, 720.0f);
    struct Case {
        float ahead;
        bool full;  // far enough to keep the size it was made with
    };
    // The bar has to shrink from 4.0 inwards. The last row goes back to 12 after the closest one
    // and so shows that the shrinking is undone and does not build up.
    for (const Case c : {Case{30.0f, true}, Case{12.0f, true}, Case{4.0f, false}, Case{1.5f, false}, Case{0.6f, false},
                         Case{12.0f, true}}) {
        wolf->GetTransform().SetPosition({0.0f, 0.0f, c.ahead});
        engine.Frame(kFrame);
        const engine::Transform& t = b.bar->GetTransform();
        // This is half the bar's world width along its own turned x axis. Added to and taken from
        // the centre, it gives the two ends, which are then projected onto the screen.
        const glm::vec3 half = t.Rotation() * glm::vec3(t.LossyScale().x * 0.5f, 0.0f, 0.0f);
        const float left = view->WorldToScreenPoint(t.Position() - half, screen).x;
        const float right = view->WorldToScreenPoint(t.Position() + half, screen).x;
        // The width is measured as a share of the screen's height, the measure the bound is
        // compared in: 72 pixels on this screen would be 0.1.
        const float shown = std::abs(right - left) / screen.y;
        EXPECT_LE(shown, bound + 1e-3f) << c.ahead;
        if (c.full) EXPECT_FLOAT_EQ(t.localScale.x, scale.x) << c.ahead;
        else EXPECT_NEAR(shown, bound, 1e-3f) << "bounded, not hidden, at " << c.ahead;
        // Height to width is 0.08 / 0.8 = 0.1 and must stay so; a bar narrowed only in x would fit
        // the bound but fail here.
        EXPECT_NEAR(t.localScale.y / t.localScale.x, scale.y / scale.x, 1e-4f) << "shrunk whole at " << c.ahead;
    }
}

}  // namespace
