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
    Press("BtnReplay");
    EXPECT_FALSE(engine::Prefs::HasKey("tutor_"));
    RunFrames(engine, 6, 0.125);  // the reload waits 0.7 s of real time
    RunFrames(engine, 3);
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    EXPECT_EQ(Progress().scores, 0);
    EXPECT_TRUE(Shown("Intro"));  // a first game again
    EXPECT_FALSE(Shown("ScreenLose"));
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
