// The game controller: start-up, the alarm level, experience, map pieces and the reload.
#include "core/GameController.h"
#include "core/Inventory.h"
#include "core/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using core::GameController;
using core::Inventory;
using core::ItemType;
using testing_support::RunFrames;

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("tutor_", 1);  // the intro was seen: play starts unpaused
    }
    // The player's body with its store, then the controller, as the game scene has them.
    GameController* MakeGame() {
        engine::SceneObject* body = engine.CreateObject("FPSController");
        body->SetActive(false);
        body->AddComponent<Inventory>()->isPlayerInventory = true;
        body->SetActive(true);
        return GameController::Instance();
    }
    engine::Engine engine;
};

TEST_F(GameControllerTest, FirstFrameGivesFistsAndSetsLevelOne) {
    GameController* gc = MakeGame();
    EXPECT_EQ(engine.Find("GameController"), &gc->GetSceneObject());
    EXPECT_EQ(GameController::Instance(), gc);
    EXPECT_EQ(gc->pltr.Get(), &engine.Find("FPSController")->GetTransform());
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Inventory::PlayerInventory()->GetItemsWithCount(),
              (std::vector<core::InventoryItem>{{ItemType::Fists, 1}}));
    EXPECT_EQ(gc->playerLVL, 1);
    EXPECT_EQ(gc->playerXPtogetLVL, 75);
    EXPECT_EQ(gc->playerXPtogetLVLprev, 0);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

// The intro runs with time going (its animation plays); skipping it pauses until
// the tutorial, shown once per save, is closed.
TEST_F(GameControllerTest, AFreshSaveOpensOnTheIntroOnceThenTheTutorial) {
    engine::Prefs::DeleteKey("tutor_");
    engine::SceneObject* intro = engine.CreateObject("Intro");
    intro->SetActive(false);
    engine::SceneObject* gui = engine.CreateObject("GameGUI");
    engine::SceneObject* tutor = engine.CreateObject("Tutor");
    tutor->SetActive(false);
    GameController* gc = MakeGame();
    gc->intro.Reset(intro);
    gc->ScreenGameGUI.Reset(gui);
    gc->tutor.Reset(tutor);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(intro->ActiveSelf());
    EXPECT_FALSE(gui->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("tutor_"), 1);

    gc->SwitchIntro(false);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    gc->OpenTutor();
    EXPECT_FALSE(intro->ActiveSelf());
    EXPECT_TRUE(gui->ActiveSelf());
    EXPECT_TRUE(tutor->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_EQ(engine::Prefs::GetString("tutor"), "true");
    tutor->SetActive(false);
    gc->OpenTutor();
    EXPECT_FALSE(tutor->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(gc->TutorOpened());
}

TEST_F(GameControllerTest, AlarmClimbsOneStepAFrameUpToFive) {
    struct Case {
        float multiple;
        int agression;
        std::vector<int> statusPerFrame;
    };
    const Case cases[] = {
        {2.0f, 5, {1, 2, 3, 3, 3}},     // 2 x 2 = 4 < 5 still allows the step to 3
        {0.0f, 1, {1, 2, 3, 4, 5, 5}},  // with no multiple one provocation is enough for every step
        {1.0f, 0, {0, 0}},
    };
    GameController* gc = MakeGame();
    engine.Frame(1.0 / 60.0);
    for (const Case& c : cases) {
        gc->status = 0;
        gc->multiple = c.multiple;
        gc->agression = c.agression;
        gc->aggroCount = 1;  // someone hunts the player: no count-down
        std::vector<int> seen;
        for (size_t i = 0; i < c.statusPerFrame.size(); ++i) {
            engine.Frame(1.0 / 60.0);
            seen.push_back(gc->status);
        }
        EXPECT_EQ(seen, c.statusPerFrame) << "multiple " << c.multiple << ", agression " << c.agression;
    }
}

TEST_F(GameControllerTest, AlarmClearsAfterTenSecondsUnhuntedAndHoldsWhilePaused) {
    GameController* gc = MakeGame();
    engine.Frame(1.0 / 60.0);
    gc->status = 2;
    gc->agression = 0;
    gc->aggroCount = 0;
    gc->time2hide = 10.0f;
    RunFrames(engine, 8, 0.25);  // 2 s
    EXPECT_TRUE(gc->hide);
    EXPECT_FLOAT_EQ(gc->time2hide, 8.0f);

    gc->SetPause(true);
    RunFrames(engine, 20, 0.25);
    EXPECT_FLOAT_EQ(gc->time2hide, 8.0f);
    gc->SetPause(false);

    gc->aggroCount = 1;  // hunted again: the count-down waits without a refill
    RunFrames(engine, 8, 0.25);
    EXPECT_FLOAT_EQ(gc->time2hide, 8.0f);
    EXPECT_EQ(gc->status, 2);

    gc->aggroCount = 0;
    RunFrames(engine, 32, 0.25);  // 8 s more: down to 0
    EXPECT_FLOAT_EQ(gc->time2hide, 0.0f);
    EXPECT_EQ(gc->status, 2);
    engine.Frame(0.25);
    EXPECT_EQ(gc->status, 0);
    EXPECT_EQ(gc->agression, 0);
    EXPECT_FLOAT_EQ(gc->time2hide, 0.0f);
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(gc->time2hide, 10.0f);
    EXPECT_FALSE(gc->hide);
}

TEST_F(GameControllerTest, ExperienceRaisesOneLevelPerCall) {
    GameController* gc = MakeGame();
    engine.Frame(1.0 / 60.0);
    // Level reached -> (threshold of the next level, threshold of this one).
    const int thresholds[][2] = {{75, 0},     {150, 75},    {375, 150},   {600, 375},   {825, 600},
                                 {1050, 825}, {1350, 1050}, {1650, 1350}, {2025, 1650}, {2325, 2025}};
    ASSERT_EQ(gc->playerLVL, 1);
    gc->PlayerXPAdd(1000);
    EXPECT_EQ(gc->playerXP, 1000);
    for (int level = 2; level <= 10; ++level) {
        if (level > 2) gc->PlayerXPAdd(level < 7 ? 0 : 400);
        EXPECT_EQ(gc->playerLVL, level);
        EXPECT_EQ(gc->playerXPtogetLVL, thresholds[level - 1][0]) << "level " << level;
        EXPECT_EQ(gc->playerXPtogetLVLprev, thresholds[level - 1][1]) << "level " << level;
    }
    gc->PlayerXPAdd(0);  // 2600 xp is past 2325: level 11
    EXPECT_EQ(gc->playerLVL, 11);
    const int xp = gc->playerXP;
    gc->PlayerXPAdd(0);  // not yet at level 12's threshold
    EXPECT_EQ(gc->playerLVL, 11);
    EXPECT_EQ(gc->playerXP, xp);
}

TEST_F(GameControllerTest, CountersAndTheScoreKey) {
    GameController* gc = MakeGame();
    engine.Frame(1.0 / 60.0);
    std::vector<int> cycle;
    for (int i = 0; i < 5; ++i) {
        gc->AddBotCounter();
        cycle.push_back(gc->botCounter);
    }
    EXPECT_EQ(cycle, (std::vector<int>{1, 2, 3, 0, 1}));
    gc->botMax = 3;
    EXPECT_FALSE(gc->CanMakeBot());  // bots are never switched on
    gc->GetReward(25);
    EXPECT_EQ(gc->scores, 25);

    // P adds a million in every physics step of the frame it went down in (0.1 s: 5 steps).
    engine::Input::Get().QueueKeyTap("p");
    engine.Frame(0.1);
    EXPECT_EQ(gc->scores, 25 + 5 * 1000000);
    engine.Frame(0.1);
    EXPECT_EQ(gc->scores, 25 + 5 * 1000000);
}

TEST_F(GameControllerTest, DiscoveredMapPiecesAreHidden) {
    engine::Prefs::SetInt("Mapa2", 1);
    engine::Prefs::SetInt("Mapa4", 1);  // no fourth piece: ignored
    GameController* gc = MakeGame();
    for (const char* name : {"Piece1", "Piece2", "Piece3"}) gc->PMapa.emplace_back(engine.CreateObject(name));
    engine.Frame(1.0 / 60.0);  // the first frame hides them
    std::vector<bool> active;
    for (auto& p : gc->PMapa) active.push_back(p->ActiveSelf());
    EXPECT_EQ(active, (std::vector<bool>{true, false, true}));
}

// The reload waits 0.7 s of real time, also while paused, then goes through the loader scene.
class ReloadTest : public GameControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReloadTest, ReloadsTheGameAfterRealTimeWhilePaused) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    const bool loaderSceneOnFile = GetParam();
    assets.Write("scenes/game.json", R"({"objects": [
        {"name": "GameController", "components": [{"class": "GameController"}]},
        {"name": "FPSController", "components": [{"class": "Inventory", "isPlayerInventory": true}]}]})");
    if (loaderSceneOnFile) {
        assets.Write("scenes/gameReloadScene.json",
                     R"({"objects": [{"name": "Loader", "components": [{"class": "SceneLoader", "sceneNameToLoad": "game"}]}]})");
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
    } else {
        engine.SetBuildList({"menu", "game"});
    }
    engine.LoadSceneNow("game");
    engine.Frame(1.0 / 60.0);
    GameController* gc = GameController::Instance();
    gc->scores = 42;
    gc->SetPause(true);
    gc->RequestReload();
    // 0.125 s a frame: 0.75 s, past 0.7, is reached in the sixth frame.
    RunFrames(engine, 5, 0.125);
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    engine.Frame(0.125);
    EXPECT_EQ(engine.ActiveSceneName(), "gameReloadScene");
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(engine.FindFirst<GameController>(), nullptr);
    EXPECT_NE(engine.FindFirst<core::SceneLoader>(), nullptr);
    engine.Frame(0.125);  // the loader's first frame
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    engine.Frame(0.125);
    GameController* fresh = GameController::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->scores, 0);
    EXPECT_EQ(Inventory::PlayerInventory()->GetItemsCount(ItemType::Fists), 1);
    EXPECT_EQ(quiet.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(LoaderScene, ReloadTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnFile" : "MadeAtRunTime"; });

TEST(SceneLoader, StaysWhenItsSceneIsUnknown) {
    testing_support::QuietLog quiet;
    engine::Engine e;
    e.SetBuildList({"menu"});
    e.CreateObject("Loader")->AddComponent<core::SceneLoader>()->sceneNameToLoad = "nowhere";
    RunFrames(e, 2);
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_NE(e.Find("Loader"), nullptr);
}

}  // namespace
