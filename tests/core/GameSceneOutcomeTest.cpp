// The authored game scene's lose screen and autosave: a death, its buttons, and
// a save that the next start of the scene reads back.
#include "core/PlayerProgress.h"
#include "core/GameController.h"
#include "core/PlayerController.h"
#include "core/Saver.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "survival/PlayerData.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::RunFrames;

namespace {

class GameSceneOutcomeTest : public ::testing::Test {
protected:
    GameSceneOutcomeTest() {
        engine::Prefs::OpenInMemory();
        testing_support::MarkTutorialSeen();  // straight into play
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
        RunFrames(engine, 2);
    }
    void Press(const char* name) {
        engine::SceneObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Press());
    }
    bool Shown(const char* name) const { return engine.Find(name) != nullptr; }
    core::GameController& Gc() const { return *core::GameController::Instance(); }
    static core::PlayerProgress& Progress() { return *services::Get<core::PlayerProgress>(); }
    static engine::Transform& Body() { return services::Get<services::PlayerBody>()->GetTransform(); }
    void Die() { survival::PlayerData::Instance()->ChangeHealth(-1000.0f); }

    testing_support::QuietLog log;
    engine::Engine engine;
};

TEST_F(GameSceneOutcomeTest, TheLoseScreenOffersANewLifeAndAFreshStart) {
    Progress().scores = 450;
    Die();
    EXPECT_TRUE(Shown("ScreenLose"));
    EXPECT_EQ(engine.Find("Price")->GetComponent<engine::ui::Text>()->text, "900");
    EXPECT_EQ(engine::Time::Scale(), 0.0f);

    Press("BtnNewLife");
    EXPECT_FALSE(Shown("ScreenLose"));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FLOAT_EQ(survival::PlayerData::Instance()->healthCurrent, 100.0f);
    EXPECT_EQ(Progress().scores, 450);
    RunFrames(engine, 3);

    Die();
    // "Start over" asks first, and a no wipes nothing.
    Press("BtnReplay");
    ASSERT_TRUE(Shown("ReplayQuestion"));
    Press("BtnReplayNo");
    EXPECT_FALSE(Shown("ReplayQuestion"));
    RunFrames(engine, 6, 0.125);
    EXPECT_TRUE(engine::Prefs::HasKey("tutor_"));
    EXPECT_EQ(Progress().scores, 450);
    EXPECT_TRUE(Shown("ScreenLose"));
    Press("BtnReplay");
    Press("BtnReplayYes");
    EXPECT_FALSE(engine::Prefs::HasKey("tutor_"));
    RunFrames(engine, 6, 0.125);  // the reload waits 0.7 s of real time
    RunFrames(engine, 3);
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    EXPECT_EQ(Progress().scores, 0);
    EXPECT_TRUE(Shown("Intro"));  // a first game again
    EXPECT_FALSE(Shown("ScreenLose"));
    EXPECT_EQ(log.Errors(), 0);
}

// A game that was saved dead (the player quit on the lose screen, or went to the menu)
// starts on the lose screen again, and each of its buttons does its job from there.
TEST_F(GameSceneOutcomeTest, AGameSavedDeadStartsOnTheLoseScreen) {
    survival::PlayerData* vitals = nullptr;
    const auto startDead = [&] {
        // Starved: nothing to eat or drink, as the store of a hungry death holds it.
        for (const char* key : {"Health", "Fullnes", "Water"}) engine::Prefs::SetInt(key, 0);
        testing_support::MarkTutorialSeen();
        engine::Prefs::SetString("tutor", "true");
        ASSERT_TRUE(engine.LoadScene("game"));
        RunFrames(engine, 3);
        vitals = survival::PlayerData::Instance();
        ASSERT_TRUE(Shown("ScreenLose"));
        EXPECT_FALSE(Shown("HUD"));
        EXPECT_EQ(engine.Find("Price")->GetComponent<engine::ui::Text>()->text, "500");
        EXPECT_EQ(engine::Time::Scale(), 0.0f);
        EXPECT_FALSE(Gc().playerController->isActive);
    };
    struct Case {
        const char* button;
        std::function<void()> then;
    };
    const Case cases[] = {
        {"BtnNewLife",
         [&] {
             EXPECT_FALSE(Shown("ScreenLose"));
             EXPECT_TRUE(Shown("HUD"));
             EXPECT_TRUE(Gc().playerController->isActive);
             // No animals: only hunger or thirst could hurt the new life.
             engine.Find("AnimalSpawns")->SetActive(false);
             RunFrames(engine, 90, 1.0 / 3.0);  // half a minute of play: still alive and full
             EXPECT_FLOAT_EQ(vitals->healthCurrent, 100.0f);
             EXPECT_GT(vitals->fulnessCurrent, 25.0f);
             EXPECT_GT(vitals->waterCurrent, 25.0f);
             EXPECT_FALSE(Shown("ScreenLose"));
         }},
        {"BtnReplay",
         [&] {
             Press("BtnReplayYes");
             RunFrames(engine, 6, 0.125);  // the reload waits 0.7 s of real time
             RunFrames(engine, 3);
             EXPECT_EQ(engine.ActiveSceneName(), "game");
             EXPECT_TRUE(Shown("Intro"));  // a first game, full of everything
             EXPECT_FALSE(Shown("ScreenLose"));
             EXPECT_FLOAT_EQ(survival::PlayerData::Instance()->fulnessCurrent, 100.0f);
         }},
        {"BtnMenu",
         [&] {
             RunFrames(engine, 1);
             EXPECT_EQ(engine.ActiveSceneName(), "menu");
             EXPECT_EQ(engine::Prefs::GetInt("Health", -1), 0);  // saved as it is: dead
             // The menu stays; its Continue goes back into the game, which is still lost.
             RunFrames(engine, 3);
             EXPECT_EQ(engine.ActiveSceneName(), "menu");
             Press("BtnContinue");
             RunFrames(engine, 4);
             EXPECT_EQ(engine.ActiveSceneName(), "game");
             EXPECT_TRUE(Shown("ScreenLose"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startDead();
        Press(c.button);
        c.then();
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameSceneOutcomeTest, TheAutosaveIsReadBackByTheNextStart) {
    core::Saver* saver = core::Saver::Instance();
    ASSERT_EQ(&saver->GetSceneObject(), engine.Find("AutoSaver"));
    EXPECT_TRUE(saver->isSaving);
    EXPECT_FLOAT_EQ(saver->timeToSave, 180.0f);
    saver->timeToSave = 2.0f;  // the interval itself is timed in the autosave's own test
    engine::Transform& body = Body();
    const glm::vec3 start = body.Position();
    Progress().scores = 321;
    RunFrames(engine, 4 * 3, 0.25);
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 321);
    EXPECT_TRUE(engine.Find("SaveNotice")->GetComponent<engine::ui::Text>()->Enabled());
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), static_cast<int>(body.Position().x));

    ASSERT_TRUE(engine.LoadScene("game"));
    RunFrames(engine, 2);
    EXPECT_EQ(Progress().scores, 321);
    EXPECT_NEAR(Body().Position().x, static_cast<float>(static_cast<int>(start.x)),
                0.5f);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
