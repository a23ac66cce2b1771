// The game controller and the parts on its object: start-up, the alarm level,
// experience, map pieces and the reload.
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "core/SavedGame.h"
#include "records/Inventory.h"
#include "core/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using core::Alarm;
using core::GameController;
using core::PlayerProgress;
using records::Inventory;
using records::ItemType;
using testing_support::RunFrames;

namespace {

// Steps a small game object frame by frame and checks what its controller, pause, progress and
// alarm parts have done. The fixture puts the parts on one object through the rig, and the tests
// set links and values on them, run frames and read the parts back through the service lookup. The
// first frame matters, because it grants the fists, shows the intro and hides map pieces, so
// whatever it reads must be set before it. The reload tests further down build the same game from
// scene files in their own fixture, since they replace the whole scene and need a save to carry
// values across.
class GameControllerTest : public ::testing::Test {
protected:
    // The controller and the parts beside it, as the game scene has them.
    GameController* MakeGame() {
        auto* gc = rig.Add<GameController>();
        rig.Add<core::GamePause>();
        rig.Add<PlayerProgress>();
        rig.Add<Alarm>();
        rig.Add<core::ItemActions>();
        rig.Add<core::SavedGame>();
        // Comes after every part is on the object. Tests that need links or map pieces set them
        // after this returns and before their first frame.
        rig.Start();
        return gc;
    }
    // These look the part up on each call and keep nothing, so they are of use only once MakeGame
    // has run.
    static PlayerProgress* Progress() { return services::Get<PlayerProgress>(); }
    static Alarm* TheAlarm() { return services::Get<Alarm>(); }
    static core::GamePause* Pause() { return services::Get<core::GamePause>(); }

    // Declared before the rig, which holds on to it from construction: members are built in this
    // order and destroyed in reverse.
    engine::Engine engine;
    testing_support::GameRig rig{engine};
};

TEST_F(GameControllerTest, FirstFrameGivesFistsAndSetsLevelOne) {
    EXPECT_EQ(GameController::Instance(), nullptr) << "nothing is handed out before the wiring";
    GameController* gc = MakeGame();
    EXPECT_EQ(GameController::Instance(), gc);
    EXPECT_EQ(engine.FindAll<GameController>(true).size(), 1u) << "asking makes none";
    // The player's transform is linked by the start-up itself, before any frame has run.
    EXPECT_EQ(gc->pltr.Get(), &rig.Body().GetTransform());
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Inventory::PlayerInventory()->GetItemsWithCount(),
              (std::vector<records::InventoryItem>{{ItemType::Fists, 1}}));
    const PlayerProgress* progress = Progress();
    EXPECT_EQ(&progress->GetSceneObject(), &gc->GetSceneObject());
    EXPECT_EQ(progress->playerLVL, 1);
    EXPECT_EQ(progress->playerXPtogetLVL, 75);
    EXPECT_EQ(progress->playerXPtogetLVLprev, 0);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

// The intro holds play while it is up; skipping it opens the tutorial, shown
// once per save, which holds play until it is closed.
TEST_F(GameControllerTest, AFreshSaveOpensOnTheIntroOnceThenTheTutorial) {
    // Two keys differ only by the underscore: "tutor_" becomes 1 when the intro has shown, "tutor"
    // becomes "true" when the tutorial has opened. With the first removed, the first frame takes
    // this for a fresh save.
    engine::Prefs::DeleteKey("tutor_");
    engine::SceneObject* intro = engine.CreateObject("Intro");
    intro->SetActive(false);
    engine::SceneObject* gui = engine.CreateObject("GameGUI");
    engine::SceneObject* tutor = engine.CreateObject("Tutor");
    tutor->SetActive(false);
    GameController* gc = MakeGame();
    // The links must be in place before the first frame, which switches the intro on and the game
    // GUI off through them.
    gc->intro.Reset(intro);
    gc->ScreenGameGUI.Reset(gui);
    gc->tutor.Reset(tutor);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(intro->ActiveSelf());
    EXPECT_FALSE(gui->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("tutor_"), 1);

    // Ending the intro only lets time run again. The tutorial is a separate call, and it stops
    // time once more.
    gc->SwitchIntro(false);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    gc->OpenTutor();
    EXPECT_FALSE(intro->ActiveSelf());
    EXPECT_TRUE(gui->ActiveSelf());
    EXPECT_TRUE(tutor->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_EQ(engine::Prefs::GetString("tutor"), "true");
    gc->CloseTutor();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // The stored "tutor" value turns this second call into nothing: the panel stays closed and
    // time keeps running. TutorOpened still answers true, so it tells that the tutorial was seen,
    // not that it is up.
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
    // A step up from status s needs s x multiple to be below agression. In the first row 3 x 2 = 6
    // is not below 5, so the climb ends at 3; in the last 0 is not below 0, so it never starts.
    const Case cases[] = {
        {2.0f, 5, {1, 2, 3, 3, 3}},     // 2 x 2 = 4 < 5 still allows the step to 3
        {0.0f, 1, {1, 2, 3, 4, 5, 5}},  // with no multiple one provocation is enough for every step
        {1.0f, 0, {0, 0}},
    };
    MakeGame();
    engine.Frame(1.0 / 60.0);
    Alarm* alarm = TheAlarm();
    for (const Case& c : cases) {
        // The rows share one alarm, so each starts again from status 0.
        alarm->status = 0;
        alarm->multiple = c.multiple;
        alarm->agression = c.agression;
        alarm->aggroCount = 1;  // someone hunts the player: no count-down
        std::vector<int> seen;
        for (size_t i = 0; i < c.statusPerFrame.size(); ++i) {
            engine.Frame(1.0 / 60.0);
            // Sampled after every frame, so a jump of two steps in one frame would show even if
            // the final level were right.
            seen.push_back(alarm->status);
        }
        EXPECT_EQ(seen, c.statusPerFrame) << "multiple " << c.multiple << ", agression " << c.agression;
    }
}

TEST_F(GameControllerTest, AlarmClearsAfterTenSecondsUnhuntedAndHoldsWhilePaused) {
    MakeGame();
    engine.Frame(1.0 / 60.0);
    Alarm* alarm = TheAlarm();
    alarm->status = 2;
    // With no agression the status cannot climb, so any change to it below comes from the
    // count-down.
    alarm->agression = 0;
    alarm->aggroCount = 0;
    alarm->time2hide = 10.0f;
    RunFrames(engine, 8, 0.25);  // 2 s
    EXPECT_TRUE(alarm->hide);
    EXPECT_FLOAT_EQ(alarm->time2hide, 8.0f);

    // These 20 frames are 5 s of real time, yet the count-down stays at 8 because it runs on game
    // time, which the hold stops.
    Pause()->Hold(core::PauseReason::Menu);
    RunFrames(engine, 20, 0.25);
    EXPECT_FLOAT_EQ(alarm->time2hide, 8.0f);
    Pause()->Release(core::PauseReason::Menu);

    alarm->aggroCount = 1;  // hunted again: the count-down waits without a refill
    RunFrames(engine, 8, 0.25);
    EXPECT_FLOAT_EQ(alarm->time2hide, 8.0f);
    EXPECT_EQ(alarm->status, 2);

    alarm->aggroCount = 0;
    RunFrames(engine, 32, 0.25);  // 8 s more: down to 0
    EXPECT_FLOAT_EQ(alarm->time2hide, 0.0f);
    EXPECT_EQ(alarm->status, 2);
    // Reaching zero and acting on it fall in separate frames: this one clears the status with the
    // timer still at 0, and the next refills it to 10 and drops the hide flag.
    engine.Frame(0.25);
    EXPECT_EQ(alarm->status, 0);
    EXPECT_EQ(alarm->agression, 0);
    EXPECT_FLOAT_EQ(alarm->time2hide, 0.0f);
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(alarm->time2hide, 10.0f);
    EXPECT_FALSE(alarm->hide);
}

TEST_F(GameControllerTest, ExperienceRaisesOneLevelPerCall) {
    MakeGame();
    engine.Frame(1.0 / 60.0);
    PlayerProgress* progress = Progress();
    // Level reached -> (threshold of the next level, threshold of this one).
    const int thresholds[][2] = {{75, 0},     {150, 75},    {375, 150},   {600, 375},   {825, 600},
                                 {1050, 825}, {1350, 1050}, {1650, 1350}, {2025, 1650}, {2325, 2025}};
    ASSERT_EQ(progress->playerLVL, 1);
    // 1000 is already past the thresholds 75, 150, 375, 600 and 825, but one call still gives one
    // level, so the player is now at 2 and not at 6.
    progress->PlayerXPAdd(1000);
    EXPECT_EQ(progress->playerXP, 1000);
    for (int level = 2; level <= 10; ++level) {
        // Adding 0 is enough to collect the levels already earned, up to 6. Level 7 needs 1050, so
        // from there each call adds 400: 1400, 1800, 2200 and 2600 pass 1050, 1350, 1650 and 2025
        // in turn.
        if (level > 2) progress->PlayerXPAdd(level < 7 ? 0 : 400);
        EXPECT_EQ(progress->playerLVL, level);
        EXPECT_EQ(progress->playerXPtogetLVL, thresholds[level - 1][0]) << "level " << level;
        EXPECT_EQ(progress->playerXPtogetLVLprev, thresholds[level - 1][1]) << "level " << level;
    }
    progress->PlayerXPAdd(0);  // 2600 xp is past 2325: level 11
    EXPECT_EQ(progress->playerLVL, 11);
    const int xp = progress->playerXP;
    progress->PlayerXPAdd(0);  // not yet at level 12's threshold
    EXPECT_EQ(progress->playerLVL, 11);
    EXPECT_EQ(progress->playerXP, xp);
}

TEST_F(GameControllerTest, CountersAndTheDeveloperScoreKey) {
    GameController* controller = MakeGame();
    engine.Frame(1.0 / 60.0);
    Alarm* alarm = TheAlarm();
    PlayerProgress* progress = Progress();
    std::vector<int> cycle;
    for (int i = 0; i < 5; ++i) {
        // The counter wraps to 0 after 3, so five calls end at 1.
        alarm->AddBotCounter();
        cycle.push_back(alarm->botCounter);
    }
    EXPECT_EQ(cycle, (std::vector<int>{1, 2, 3, 0, 1}));
    alarm->botMax = 3;
    EXPECT_FALSE(alarm->CanMakeBot());  // bots are never switched on
    progress->GetReward(25);
    EXPECT_EQ(progress->scores, 25);

    // Off for players; for developers a million once per press, though the frame of
    // the press holds five physics steps (0.1 s) that all see the key down.
    engine::Input::Get().QueueKeyTap("p");
    engine.Frame(0.1);
    // The tap made while the shortcut is off must also not be kept for later: after the next one
    // the score rises by exactly one million.
    EXPECT_EQ(progress->scores, 25);
    controller->developerShortcuts = true;
    engine::Input::Get().QueueKeyTap("p");
    engine.Frame(0.1);
    EXPECT_EQ(progress->scores, 25 + 1000000);
    engine.Frame(0.1);
    EXPECT_EQ(progress->scores, 25 + 1000000);
}

TEST_F(GameControllerTest, DiscoveredMapPiecesAreHidden) {
    // The keys count from 1 and the list from 0, so "Mapa2" hides the piece at index 1.
    engine::Prefs::SetInt("Mapa2", 1);
    engine::Prefs::SetInt("Mapa4", 1);  // no fourth piece: ignored
    GameController* gc = MakeGame();
    for (const char* name : {"Piece1", "Piece2", "Piece3"}) gc->PMapa.emplace_back(engine.CreateObject(name));
    engine.Frame(1.0 / 60.0);  // the first frame hides them
    std::vector<bool> active;
    for (auto& p : gc->PMapa) active.push_back(p->ActiveSelf());
    EXPECT_EQ(active, (std::vector<bool>{true, false, true}));
}

// The reload waits 0.7 s of real time, also while paused, saves the game, then goes
// through the loader scene.
class ReloadTest : public ::testing::TestWithParam<bool> {
protected:
    ReloadTest() {
        // The store is opened and the tutorial marked as seen before the test loads the scene,
        // because the game's first frame reads both and an intro would hold play.
        engine::Prefs::OpenInMemory();
        testing_support::MarkTutorialSeen();
    }
    engine::Engine engine;
};

TEST_P(ReloadTest, ReloadsTheGameAfterRealTimeWhilePaused) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    // With false the loader scene is neither on file nor in the build list, and the reload must
    // still pass through a scene of that name with a SceneLoader in it.
    const bool loaderSceneOnFile = GetParam();
    assets.Write("scenes/game.json",
                 testing_support::GameSceneJson(
                     {"GameController", "GamePause", "PlayerProgress", "ItemActions", "SavedGame", "LootMemory",
                      "PlayerData"},
                     {{"components", {{{"class", "Inventory"}, {"isPlayerInventory", true}}}}}));
    if (loaderSceneOnFile) {
        assets.Write("scenes/gameReloadScene.json",
                     R"({"objects": [{"name": "Loader", "components": [{"class": "SceneLoader", "sceneNameToLoad": "game"}]}]})");
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
    } else {
        engine.SetBuildList({"menu", "game"});
    }
    engine.LoadSceneNow("game");
    // Needed before the reload: a game that has not yet read its save in its first frame does not
    // write one, and the score below would be lost.
    engine.Frame(1.0 / 60.0);
    GameController* gc = GameController::Instance();
    services::Get<PlayerProgress>()->scores = 42;
    // Game time stands still from here on, so only a wait measured in real time can end.
    services::Get<core::GamePause>()->Hold(core::PauseReason::Menu);
    gc->RequestReload();
    // 0.125 s a frame: 0.75 s, past 0.7, is reached in the sixth frame.
    RunFrames(engine, 5, 0.125);
    // Five frames make 0.625 s, still short of the wait.
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    engine.Frame(0.125);
    EXPECT_EQ(engine.ActiveSceneName(), "gameReloadScene");
    // The menu's hold was never released, so the scene change itself must set time running again,
    // or the loader's scene would start stopped.
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(services::GameServices::Current(), nullptr) << "the loader's scene has no services";
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_NE(engine.FindFirst<core::SceneLoader>(), nullptr);
    engine.Frame(0.125);  // the loader's first frame
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    // The new game's first frame, in which it reads the save back.
    engine.Frame(0.125);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(services::Get<PlayerProgress>()->scores, 42);  // saved before the reload, read back after it
    // The first frame's grant and the saved fists must not add up to 2.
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
    // Two frames but a single error: the loader tries once and does not log again each frame. Its
    // object is still there, so the current scene was not torn down for a target that cannot load.
    RunFrames(e, 2);
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_NE(e.Find("Loader"), nullptr);
}

}  // namespace
