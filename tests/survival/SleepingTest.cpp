// A bed: the button shows while the player stands at it, and a sleep fades the
// screen out and in over six seconds, then fills health and energy; the world runs
// on meanwhile, and a pause over the sleep holds its fade, clear. The camp's bed in
// the game scene does it through the sleep button.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PlayerController.h"
#include "engine/ui/Canvas.h"
#include "records/GameLinks.h"
#include "services/GameServices.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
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
        EXPECT_LT(vitals->energyCurrent, vitals->energyMax);  // the vitals run on; the fill comes at the end
    }
    // Sleeping again before the end starts over from a clear screen.
    bed->Sleeeep();
    Frames(5);
    EXPECT_NEAR(faders[0]->color.a, 0.0f, 1e-3f);
    EXPECT_GT(bed->timer, 5.0f);

    // Anything that holds play over the sleep (the pause menu, the lose screen) is
    // not hidden under the black, and the sleep waits for it.
    Until(3.0f);
    ASSERT_NEAR(faders[0]->color.a, 1.0f, 1e-3f);
    auto* pause = services::Get<core::GamePause>();
    for (const core::PauseReason reason : {core::PauseReason::Menu, core::PauseReason::Outcome}) {
        SCOPED_TRACE(core::PauseReasonName(reason));
        const float left = bed->timer;
        pause->Hold(reason);
        Frames(5);
        EXPECT_NEAR(faders[0]->color.a, 0.0f, 1e-3f);
        EXPECT_FALSE(text->ActiveSelf());
        EXPECT_FLOAT_EQ(bed->timer, left);
        pause->Release(reason);
        Frames(1);
        EXPECT_NEAR(faders[1]->color.a, 1.0f, 1e-3f);
        EXPECT_TRUE(text->ActiveSelf());
    }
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

// The camp's bed in the game scene: the sleep button shows at the bed, and a sleep
// leaves the world running (time, the day clock, the vitals' drain, the player's
// outcome) while the sleeper lies still, then wakes the player rested.
TEST(GameSceneBed, TheSleepButtonAtTheCampBedSleepsWhileTheWorldRuns) {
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
    engine::LastInputDevice::Note(engine::InputDevice::Touch);  // the joystick shows to a touch player
    testing_support::RunFrames(engine, 30);
    ASSERT_TRUE(gc->btnSleep->ActiveSelf());
    ASSERT_TRUE(gc->joy->GetComponent<engine::ui::Canvas>()->Enabled());

    auto* vitals = survival::PlayerData::Instance();
    vitals->healthCurrent = 30;
    vitals->energyCurrent = 10;
    const float fullness = vitals->fulnessCurrent;
    const float dayAngle = services::Get<records::DayClock>()->DayAngle();
    const glm::vec3 lying = body->GetTransform().Position();
    auto* outcome = body->GetComponent<core::PlayerController>();
    ASSERT_TRUE(outcome->isActive);
    gc->BtnSleep();
    EXPECT_TRUE(bed->IsSleeping());
    EXPECT_FALSE(gc->btnSleep->ActiveSelf());
    EXPECT_FALSE(gc->joy->GetComponent<engine::ui::Canvas>()->Enabled());

    struct Point {
        float at;     // seconds into the sleep
        float alpha;  // of both black images
    } const points[] = {{0.5f, 0.0f}, {2.5f, 1.0f}, {4.5f, 0.5f}, {5.9f, 0.0f}};
    float slept = 0.0f;
    for (const Point& p : points) {
        SCOPED_TRACE(p.at);
        for (; slept < p.at - 1e-4f; slept += 0.1f) {
            engine::Input::Get().SetAxis("Vertical", 1.0f);  // the stick held forward: the sleeper stays
            engine.Frame(0.1);
        }
        EXPECT_NEAR(gc->faderBlack1->color.a, p.alpha, 0.05f);
        EXPECT_NEAR(gc->faderBlack2->color.a, p.alpha, 0.05f);
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
        EXPECT_TRUE(core::GameIsRunning());
        EXPECT_TRUE(outcome->isActive);
        EXPECT_TRUE(gc->plaingpanel->ActiveSelf());  // the HUD stays under the fade
    }
    engine::Input::Get().SetAxis("Vertical", 0.0f);
    EXPECT_LT(glm::distance(glm::vec2(lying.x, lying.z),
                            glm::vec2(body->GetTransform().Position().x, body->GetTransform().Position().z)),
              0.2f);
    EXPECT_LT(vitals->fulnessCurrent, fullness);  // the vitals ran down meanwhile
    EXPECT_NE(services::Get<records::DayClock>()->DayAngle(), dayAngle);
    testing_support::RunFrames(engine, 2, 0.1);
    EXPECT_FALSE(bed->IsSleeping());
    EXPECT_FLOAT_EQ(vitals->healthCurrent, vitals->healthMax);
    EXPECT_FLOAT_EQ(vitals->energyCurrent, vitals->energyMax);
    EXPECT_FALSE(gc->textSleeping->ActiveSelf());
    EXPECT_TRUE(gc->joy->GetComponent<engine::ui::Canvas>()->Enabled());
    engine::Input::Get().SetAxis("Vertical", 1.0f);
    testing_support::RunFrames(engine, 10, 0.1);
    engine::Input::Get().SetAxis("Vertical", 0.0f);
    EXPECT_GT(glm::distance(lying, body->GetTransform().Position()), 1.0f);  // awake, it walks again
    engine::LastInputDevice::Reset();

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
