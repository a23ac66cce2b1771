// A bed: the button shows while the player stands at it, and a sleep fades the
// screen out and in over six seconds, then fills health and energy; the camp's
// bed in the game scene does it through the sleep button while play is held.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PlayerController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/ui/Image.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"
#include "survival/Sleeping.h"

#include <gtest/gtest.h>

namespace {

class SleepingTest : public physics_test::PhysicsFixture {
protected:
    SleepingTest() {
        vitals = rig.Add<survival::PlayerData>();
        rig.Add<core::GamePause>();
        rig.Start();
        text = engine.CreateObject("Sleeping text");
        text->SetActive(false);
        button = engine.CreateObject("Sleep button");
        button->SetActive(false);
        engine::BoxCollider* zone = Box("Bed", {0, 0.5f, 0}, {2, 1, 2});
        zone->isTrigger = true;
        bed = zone->GetSceneObject().AddComponent<survival::Sleeping>();
        bed->textSleeping.Reset(text);
        bed->btnSleep.Reset(button);
        for (auto*& fader : faders) {
            fader = engine.CreateObject("Fader")->AddComponent<engine::ui::Image>();
            fader->color.a = 0.0f;
        }
        bed->faderBlack1.Reset(faders[0]);
        bed->faderBlack2.Reset(faders[1]);
    }
    // Runs frames of 0.1 s until `seconds` of the sleep have passed.
    void Until(float seconds) {
        while (bed->timer > 0.0f && survival::Sleeping::kSleepSeconds - bed->timer < seconds - 1e-4f) Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1);
    }

    testing_support::QuietLog log;
    testing_support::GameRig rig{engine};
    survival::PlayerData* vitals = nullptr;
    survival::Sleeping* bed = nullptr;
    engine::SceneObject* text = nullptr;
    engine::SceneObject* button = nullptr;
    engine::ui::Image* faders[2] = {};
};

TEST_F(SleepingTest, ButtonShowsOnlyWhileThePlayerIsAtTheBed) {
    engine::SceneObject* player = &rig.Body();
    player->GetTransform().SetPosition({10, 1, 0});
    player->tag = "Player";
    player->AddComponent<engine::CharacterCapsule>()->height = 1.8f;
    engine::SceneObject* crate = Object("Crate", {-10, 1, 0});
    crate->AddComponent<engine::CharacterCapsule>();
    Steps(2);
    EXPECT_FALSE(button->ActiveSelf());
    crate->GetTransform().SetPosition({0, 1, 0});  // not the player
    Steps(2);
    EXPECT_FALSE(button->ActiveSelf());
    player->GetTransform().SetPosition({0.5f, 1, 0});
    Steps(2);
    EXPECT_TRUE(button->ActiveSelf());
    player->GetTransform().SetPosition({10, 1, 0});
    Steps(2);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SleepingTest, FadesOutAndInOverSixSecondsThenFillsHealthAndEnergy) {
    Frames(1);
    vitals->healthCurrent = 20;
    vitals->energyCurrent = 5;
    button->SetActive(true);
    bed->Sleeeep();
    EXPECT_TRUE(text->ActiveSelf());
    EXPECT_FALSE(button->ActiveSelf());

    struct Point {
        float at;     // seconds into the sleep
        float alpha;  // of both black images
    } const points[] = {{0.5f, 0.0f}, {1.5f, 0.5f}, {2.5f, 1.0f}, {3.5f, 1.0f}, {4.5f, 0.5f}, {5.5f, 0.0f}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.at);
        Until(p.at);
        for (auto* fader : faders) EXPECT_NEAR(fader->color.a, p.alpha, 1e-3f);
        EXPECT_FLOAT_EQ(vitals->energyCurrent, 5.0f);  // nothing until the end
    }
    // Sleeping again in the dark starts over from a clear screen.
    Until(3.0f);
    bed->Sleeeep();
    Frames(5);
    EXPECT_NEAR(faders[0]->color.a, 0.0f, 1e-3f);
    EXPECT_GT(bed->timer, 5.0f);

    Frames(60);
    EXPECT_EQ(bed->timer, 0.0f);
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_FLOAT_EQ(vitals->healthCurrent, vitals->healthMax);
    EXPECT_FLOAT_EQ(vitals->energyCurrent, vitals->energyMax);
    EXPECT_NEAR(faders[1]->color.a, 0.0f, 1e-3f);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace

namespace {

// The camp's bed in the game scene: the sleep button shows at the bed, and a
// sleep holds play (the fade runs on real time), holds the world still, and
// wakes the player rested.
TEST(GameSceneBed, TheSleepButtonAtTheCampBedFadesInRealTimeWhilePlayIsHeld) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Engine engine;
    engine.LoadSceneNow("game");
    testing_support::RunFrames(engine, 3);
    auto* gc = core::GameController::Instance();
    ASSERT_TRUE(gc->bbed);
    ASSERT_TRUE(gc->btnSleep);
    auto* bed = gc->bbed->GetComponent<survival::Sleeping>();
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->faderBlack1.Get(), gc->faderBlack1.Get());  // the controller's, handed over
    EXPECT_EQ(bed->textSleeping.Get(), gc->textSleeping.Get());
    EXPECT_FALSE(gc->btnSleep->ActiveSelf());

    engine::SceneObject* body = engine.Find("FPSController");
    body->GetTransform().SetPosition(gc->bbed->GetTransform().Position() + glm::vec3(0, 1.2f, 0));
    testing_support::RunFrames(engine, 3);
    ASSERT_TRUE(gc->btnSleep->ActiveSelf());

    auto* vitals = survival::PlayerData::Instance();
    vitals->healthCurrent = 30;
    vitals->energyCurrent = 10;
    auto* outcome = body->GetComponent<core::PlayerController>();
    ASSERT_TRUE(outcome->isActive);
    gc->BtnSleep();
    EXPECT_TRUE(bed->IsSleeping());
    EXPECT_TRUE(services::Get<core::GamePause>()->Holds(core::PauseReason::Sleep));
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_FALSE(outcome->isActive);  // the world, the player's body with it, holds still
    EXPECT_FALSE(gc->btnSleep->ActiveSelf());

    struct Point {
        float at;     // seconds of real time into the sleep
        float alpha;  // of both black images
        bool held;
    } const points[] = {{0.5f, 0.0f, true}, {2.5f, 1.0f, true}, {4.5f, 0.5f, true}, {6.2f, 0.0f, false}};
    float slept = 0.0f;
    for (const Point& p : points) {
        SCOPED_TRACE(p.at);
        for (; slept < p.at - 1e-4f; slept += 0.1f) engine.Frame(0.1);
        EXPECT_NEAR(gc->faderBlack1->color.a, p.alpha, 0.05f);
        EXPECT_NEAR(gc->faderBlack2->color.a, p.alpha, 0.05f);
        EXPECT_EQ(services::Get<core::GamePause>()->Holds(core::PauseReason::Sleep), p.held);
    }
    EXPECT_FLOAT_EQ(vitals->healthCurrent, vitals->healthMax);
    EXPECT_FLOAT_EQ(vitals->energyCurrent, vitals->energyMax);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(outcome->isActive);
    EXPECT_FALSE(gc->textSleeping->ActiveSelf());

    // Back at the bed another time, the Sleep key does what the button does.
    body->GetTransform().SetPosition(gc->bbed->GetTransform().Position() + glm::vec3(8, 3, 0));
    testing_support::RunFrames(engine, 3);
    EXPECT_FALSE(gc->btnSleep->ActiveSelf());
    engine::Input::Get().QueueButtonTap("Sleep");
    testing_support::RunFrames(engine, 2);
    EXPECT_FALSE(bed->IsSleeping());  // away from the bed the key does nothing
    body->GetTransform().SetPosition(gc->bbed->GetTransform().Position() + glm::vec3(0, 1.2f, 0));
    testing_support::RunFrames(engine, 3);
    ASSERT_TRUE(gc->btnSleep->ActiveSelf());
    engine::Input::Get().QueueButtonTap("Sleep");
    testing_support::RunFrames(engine, 2);
    EXPECT_TRUE(bed->IsSleeping());
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
