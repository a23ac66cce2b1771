// The player's vitals: drains that cost health, the change rules, hunger lines,
// pause, the death hook and the single instance.
#include "core/GamePause.h"
#include "engine/animation/Animator.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "records/JournalLine.h"
#include "survival/PlayerData.h"
#include "records/PlayerOutcome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using survival::PlayerData;

namespace {

// Stands in for the lose screen: counts deaths and switches itself off like the real one.
class FakeOutcome : public engine::Component, public records::PlayerOutcome {
public:
    bool active = true;
    int deaths = 0;
    bool IsActive() const override { return active; }
    void Death() override {
        ++deaths;
        active = false;
    }
};

constexpr double kStep = 0.02;  // the engine's fixed step

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() {
        outcome = rig.AddToBody<FakeOutcome>();
        effect = rig.Add<engine::Animator>();
        effect->parameters = {{"AnimateRed"}, {"AnimateGreen"}};
        vitals = rig.Add<PlayerData>();
        vitals->redEffectAnimator.Reset(effect);
        pause = rig.Add<core::GamePause>();
        rig.Start();
        rig.Services().Provide<records::PlayerOutcome>(outcome);  // the stand-in, unknown to the wiring
        records::JournalLine::SetWriter([this](const std::string& text, bool, const engine::Sprite&) { journal.push_back(text); });
    }
    ~PlayerDataTest() override { records::JournalLine::SetWriter(nullptr); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) vitals->UpdateStats();
    }
    bool Fired(const char* trigger) const { return effect->GetFloat(trigger) != 0.0f; }

    engine::Engine engine;
    testing_support::GameRig rig{engine};
    FakeOutcome* outcome = nullptr;
    engine::Animator* effect = nullptr;
    PlayerData* vitals = nullptr;
    core::GamePause* pause = nullptr;
    std::vector<std::string> journal;
};

TEST_F(PlayerDataTest, CreationFillsEveryVitalAndRegistersTheInstance) {
    EXPECT_EQ(PlayerData::Instance(), vitals);
    for (float v : {vitals->healthCurrent, vitals->energyCurrent, vitals->fulnessCurrent, vitals->oxygenCurrent,
                    vitals->waterCurrent}) {
        EXPECT_EQ(v, 100.0f);
    }
}

TEST_F(PlayerDataTest, EmptyStomachLungsOrFlaskCostHealthAtTheirRates) {
    struct Case {
        const char* what;
        std::function<void(PlayerData&)> setUp;
        int steps;
        float health;
        bool red;
    } cases[] = {
        {"hunger", [](PlayerData& p) { p.fulnessCurrent = 0; }, 50, 99.8f, true},
        {"thirst", [](PlayerData& p) { p.waterCurrent = 0; }, 50, 99.8f, true},
        // 5 oxygen lasts 5/3 s under water, then 3 health a second: 0.04 + 51 steps of 0.06.
        {"drowning", [](PlayerData& p) { p.oxygenCurrent = 5; p.headUnderWater = true; }, 135, 96.9f, true},
        {"breathing", [](PlayerData& p) { p.oxygenCurrent = 0; }, 50, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vitals->healthCurrent = 100;
        vitals->fulnessCurrent = vitals->oxygenCurrent = vitals->waterCurrent = 100;
        vitals->headUnderWater = false;
        effect->ResetTrigger("AnimateRed");
        c.setUp(*vitals);
        Steps(c.steps);
        EXPECT_NEAR(vitals->healthCurrent, c.health, 1e-3f);
        EXPECT_EQ(Fired("AnimateRed"), c.red);
        EXPECT_FALSE(Fired("AnimateGreen"));
    }
    EXPECT_NEAR(vitals->oxygenCurrent, 11.0f, 1e-3f);  // the breathing case: 11 a second back
    EXPECT_EQ(outcome->deaths, 0);
}

TEST_F(PlayerDataTest, ALossPastZeroCostsItsWholeAmountInHealth) {
    struct Case {
        const char* what;
        float PlayerData::*value;
        void (PlayerData::*change)(float);
        float start, amount, after, health;
    } cases[] = {
        {"fullness 5 - 10", &PlayerData::fulnessCurrent, &PlayerData::ChangeFulness, 5, -10, 0, 90},
        {"fullness 50 - 10", &PlayerData::fulnessCurrent, &PlayerData::ChangeFulness, 50, -10, 40, 100},
        {"water 3 - 5", &PlayerData::waterCurrent, &PlayerData::ChangeWater, 3, -5, 0, 95},
        {"oxygen 1 - 2", &PlayerData::oxygenCurrent, &PlayerData::ChangeOxygen, 1, -2, 0, 98},
        {"water 98 + 5", &PlayerData::waterCurrent, &PlayerData::ChangeWater, 98, 5, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vitals->healthCurrent = 100;
        vitals->*c.value = c.start;
        // Not (vitals->*c.change)(...): GCC 12's -fsanitize=vptr miscompiles a member-pointer call
        // on a member of a polymorphic base (here the fixture's) and calls it on a wrong object.
        std::invoke(c.change, *vitals, c.amount);
        EXPECT_FLOAT_EQ(vitals->*c.value, c.after);
        EXPECT_FLOAT_EQ(vitals->healthCurrent, c.health);
    }
    vitals->fulnessCurrent = 5;
    vitals->useFulness = false;
    vitals->ChangeFulness(-10);
    EXPECT_FLOAT_EQ(vitals->fulnessCurrent, 5.0f);  // switched off: no change, no cost
    EXPECT_FLOAT_EQ(vitals->healthCurrent, 100.0f);
}

TEST_F(PlayerDataTest, ZeroChangesFireNoEffectButRunTheDeathOnceAtZeroHealth) {
    vitals->ChangeStats(0, 0, 0, 0, 0);
    EXPECT_FALSE(Fired("AnimateRed"));
    EXPECT_FALSE(Fired("AnimateGreen"));
    EXPECT_EQ(outcome->deaths, 0);

    vitals->healthCurrent = 0;
    vitals->ChangeStats(0, 0, 0, 0, 0);
    vitals->ChangeStats(0, 0, 0, 0, 0);
    Steps(10);
    EXPECT_EQ(outcome->deaths, 1);
    EXPECT_FALSE(Fired("AnimateRed"));

    vitals->ChangeHealth(5);
    EXPECT_TRUE(Fired("AnimateGreen"));
    vitals->ChangeHealth(-20);
    EXPECT_TRUE(Fired("AnimateRed"));
    EXPECT_EQ(outcome->deaths, 1);  // the outcome is off until a new life

    // A new life switches the outcome back on; while time stands still nobody dies.
    outcome->active = true;
    engine::Time::SetScale(0.0f);
    vitals->ChangeHealth(-1);
    EXPECT_EQ(outcome->deaths, 1);
    engine::Time::SetScale(1.0f);
    vitals->ChangeHealth(-1);
    EXPECT_EQ(outcome->deaths, 2);
}

TEST_F(PlayerDataTest, HungerIsToldAtOnceThenEveryTwentySeconds) {
    vitals->fulnessCurrent = 31;
    Steps(1);
    EXPECT_TRUE(journal.empty());  // 30 of 100 is the line
    vitals->fulnessCurrent = 29;
    Steps(1);
    EXPECT_EQ(journal, std::vector<std::string>{"I am hungry"});
    Steps(990);  // 19.8 s
    EXPECT_EQ(journal.size(), 1u);
    Steps(20);  // past 20 s
    EXPECT_EQ(journal.size(), 2u);
    // Eating stops the count-down without restarting it: 9.8 s are left when hunger returns.
    Steps(500);
    vitals->ChangeFulness(50);
    Steps(1000);
    EXPECT_EQ(journal.size(), 2u);
    vitals->fulnessCurrent = 20;
    Steps(400);
    EXPECT_EQ(journal.size(), 2u);
    Steps(150);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(PlayerDataTest, NothingChangesWhilePausedExceptExplicitChanges) {
    vitals->energyCurrent = vitals->fulnessCurrent = vitals->oxygenCurrent = vitals->waterCurrent = 50;
    vitals->fulnessCurrent = 0;
    vitals->healthCurrent = 60;
    pause->Hold(core::PauseReason::Menu);
    Steps(500);
    EXPECT_EQ(vitals->energyCurrent, 50.0f);
    EXPECT_EQ(vitals->fulnessCurrent, 0.0f);
    EXPECT_EQ(vitals->oxygenCurrent, 50.0f);
    EXPECT_EQ(vitals->waterCurrent, 50.0f);
    EXPECT_EQ(vitals->healthCurrent, 60.0f);
    vitals->ChangeWater(10);
    EXPECT_EQ(vitals->waterCurrent, 60.0f);
}

// The vitals' own physics step advances them; the game's pause stops them.
TEST_F(PlayerDataTest, EachPhysicsStepAdvancesTheVitalsUnlessPaused) {
    testing_support::RunFrames(engine, 3000, kStep);  // 60 s
    EXPECT_NEAR(vitals->fulnessCurrent, 88.0f, 0.01f);
    EXPECT_NEAR(vitals->waterCurrent, 88.0f, 0.01f);
    EXPECT_EQ(vitals->healthCurrent, 100.0f);
    EXPECT_EQ(vitals->energyCurrent, 100.0f);

    pause->Hold(core::PauseReason::Menu);
    EXPECT_EQ(vitals->gameState(), records::GameState::Pause);
    testing_support::RunFrames(engine, 500, kStep);
    EXPECT_NEAR(vitals->fulnessCurrent, 88.0f, 0.01f);
    pause->Release(core::PauseReason::Menu);
    EXPECT_EQ(vitals->gameState(), records::GameState::Play);
    testing_support::RunFrames(engine, 50, kStep);
    EXPECT_NEAR(vitals->fulnessCurrent, 87.8f, 0.01f);
}

// A second one in the scene is an error; the first stays the vitals, and both run.
TEST(PlayerDataInstance, ASecondInstanceLogsAnErrorAndBothRun) {
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig(engine);
    PlayerData* first = rig.Add<PlayerData>();
    engine::SceneObject* other = engine.CreateObject("Other");
    other->SetActive(false);
    PlayerData* second = other->AddComponent<PlayerData>();
    second->healthMax = 50;
    rig.Start();
    other->SetActive(true);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(PlayerData::Instance(), first);
    EXPECT_EQ(first->healthCurrent, 100.0f);
    EXPECT_EQ(second->healthCurrent, 50.0f);

    // A destroyed one is not handed out.
    engine.Destroy(first);
    engine.Frame(kStep);
    EXPECT_EQ(PlayerData::Instance(), nullptr);
}

}  // namespace
