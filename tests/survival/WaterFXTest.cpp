// The open sea and the health pack: where the sea wears the player out, how fast,
// and a pack healing the vitals of the player's own body instead of its record.
#include "core/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/HealthPack.h"
#include "survival/PlayerData.h"
#include "survival/WaterFX.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RunFrames;

class OpenSeaTest : public ::testing::Test {
protected:
    OpenSeaTest() {
        vitals = rig.Add<survival::PlayerData>();
        vitals->energyRegenPerSecond = 0.0f;  // only the sea changes energy here
        body = &rig.Body();
        mark = engine.CreateObject("Mark");
        fx = rig.AddToBody<survival::WaterFX>();
        fx->tr.Reset(&mark->GetTransform());
        fx->sndWaterFX.Reset(engine.CreateObject("Sea sound")->AddComponent<engine::AudioSource>());
        fx->sndWaterFX->volume = 0.0f;
        fx->sndSteps.Reset(rig.AddToBody<engine::AudioSource>());
        rig.Start();
        RunFrames(engine, 1);
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    survival::PlayerData* vitals = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* mark = nullptr;
    survival::WaterFX* fx = nullptr;
};

TEST_F(OpenSeaTest, DrainsEnergyThenHealthOnlyBelowTheLevelZeroAndOutOfABoat) {
    struct Case {
        const char* what;
        float markY;
        bool boat;  // the body has a rigid body without gravity
        float energy;
        float seconds;
        float energyAfter, healthAfter;
        bool seaSound;
    } const cases[] = {
        {"shallows", 0.5f, false, 50, 1, 50, 100, false},
        {"open sea", -0.5f, false, 50, 1, 40, 100, true},
        {"open sea, tired", -0.5f, false, 5, 1, 0, 96.5f, true},  // energy gone after half a second
        {"in a boat", -0.5f, true, 50, 1, 50, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.boat) body->AddComponent<engine::Rigidbody>()->useGravity = false;
        fx->OnFirstFrame();  // takes the body's rigid body again
        mark->GetTransform().SetPosition({0, c.markY, 0});
        vitals->energyCurrent = c.energy;
        vitals->healthCurrent = 100;
        RunFrames(engine, static_cast<int>(c.seconds * 60));
        EXPECT_NEAR(vitals->energyCurrent, c.energyAfter, 0.4f);  // the last frame's drain is not clamped yet
        EXPECT_NEAR(vitals->healthCurrent, c.healthAfter, 0.2f);
        // The sea's sound takes over from the footsteps out there.
        EXPECT_EQ(fx->sndWaterFX->volume, c.seaSound ? 1.0f : 0.0f);
        EXPECT_EQ(fx->sndSteps->volume, c.seaSound ? 0.0f : 1.0f);
    }
    EXPECT_EQ(log.Errors(), 0);
}

// The game scene's mark lies under the player: above 0 on land and near the
// shore, below it only out over the flat bottom of the open sea.
TEST(GameSceneOpenSea, TheMarkSinksBelowZeroOnlyOverTheOpenSea) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Engine engine;
    engine.LoadSceneNow("game");
    RunFrames(engine, 3);
    engine::SceneObject* player = engine.Find("FPSController");
    auto* fx = player->GetComponent<survival::WaterFX>();
    ASSERT_NE(fx, nullptr);
    struct Case {
        const char* what;
        glm::vec3 at;
        bool openSea;
    } const cases[] = {
        {"the start", {816, 15, 376}, false},
        {"afloat off the east beach", {873, 7.5f, 376}, false},
        {"far out east", {960, 7.5f, 376}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->GetTransform().SetPosition(c.at);
        RunFrames(engine, 2);
        EXPECT_EQ(fx->InOpenSea(), c.openSea);
    }
    EXPECT_EQ(log.Errors(), 0);
}

class HealthPackTest : public ::testing::Test {
protected:
    HealthPackTest() {
        vitals = rig.Add<survival::PlayerData>();
        rig.Start();
        RunFrames(engine, 1);
    }
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    survival::PlayerData* vitals = nullptr;
};

TEST_F(HealthPackTest, HealsTheVitalsOfThePlayersBodyAndTheRecordOfAnyOther) {
    struct Case {
        const char* what;
        bool bot;
        int record;
        float distance;
        int recordAfter;
        float vitalsAfter;
        bool taken;
    } const cases[] = {
        {"player's body", false, 10000, 0.5f, 10000, 65, true},
        {"hostile person", true, 30, 0.5f, 55, 40, true},
        {"hostile near the cap", true, 990, 0.5f, 1000, 40, true},
        {"too far", true, 30, 1.5f, 30, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vitals->healthCurrent = 40;
        engine::SceneObject* taker = engine.CreateObject("Taker");
        auto* record = taker->AddComponent<core::Player>();
        RunFrames(engine, 1);  // the record takes its starting health on its first frame
        record->isBot = c.bot;
        record->health = c.record;
        engine::SceneObject* pack = engine.CreateObject("HealthPack");
        pack->GetTransform().SetPosition({c.distance, 0, 0});
        auto* hp = pack->AddComponent<survival::HealthPack>();
        hp->addH = 25;
        hp->player.Reset(record);
        hp->pos.Reset(&taker->GetTransform());
        const engine::Ref<engine::SceneObject> packRef(pack);
        RunFrames(engine, 12);  // the pack looks every tenth frame
        EXPECT_EQ(record->health, c.recordAfter);
        EXPECT_FLOAT_EQ(vitals->healthCurrent, c.vitalsAfter);
        EXPECT_EQ(!packRef, c.taken);
        engine.Destroy(taker);
        if (packRef) engine.Destroy(packRef.Get());
        RunFrames(engine, 1);
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
