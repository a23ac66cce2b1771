// One owner of pausing, in the authored game scene: every pausing thing is
// opened over every other one and closed again, in both orders, and the time
// scale and the game state are checked after each step.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PauseMenu.h"
#include "core/PlayerController.h"
#include "core/SavedGame.h"
#include "crafting/RecipesScreen.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "inventory_ui/InventoryScreen.h"
#include "survival/PlayerData.h"
#include "survival/Sleeping.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testing_support::RunFrames;

namespace {

struct Pausing {
    const char* name;
    bool panel;  // opened by the player: only over a running game
    std::function<void()> open, close;
    std::function<bool()> shown;
};

class GamePauseTest : public ::testing::Test {
protected:
    GamePauseTest() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("tutor_", 1);  // intro and tutorial seen: play runs from the start
        engine::Prefs::SetString("tutor", "true");
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
        RunFrames(engine, 3);
        gc = core::GameController::Instance();
        bed = engine.CreateObject("Bed")->AddComponent<survival::Sleeping>();
    }

    std::vector<Pausing> Things() {
        auto* menu = engine.FindFirst<core::PauseMenu>(true);
        auto* backpack = engine.FindFirst<inventory_ui::InventoryScreen>(true);
        auto* recipes = engine.FindFirst<crafting::RecipesScreen>(true);
        auto* outcome = gc->playerController.Get();
        return {
            {"pause menu", true, [=] { menu->Toggle(); }, [=] { menu->Toggle(); }, [=] { return menu->IsShown(); }},
            {"backpack", true, [=] { backpack->Open(); }, [=] { backpack->Close(); },
             [=] { return backpack->IsShown(); }},
            {"recipes window", true, [=] { recipes->Open(); }, [=] { recipes->Close(); },
             [=] { return recipes->IsShown(); }},
            {"intro", false, [this] { gc->SwitchIntro(true); }, [this] { gc->SwitchIntro(false); },
             [this] { return gc->intro->ActiveSelf(); }},
            {"tutorial", false,
             [this] {
                 engine::Prefs::DeleteKey("tutor");  // shown once per save: this is a new one
                 gc->OpenTutor();
             },
             [this] { gc->CloseTutor(); }, [this] { return gc->tutor->ActiveSelf(); }},
            {"lose screen", false, [=] { outcome->Lose(); }, [] { core::SavedGame::Instance()->NewLife(); },
             [this] { return gc->ScreenLose->ActiveSelf(); }},
            {"sleep", false, [this] { bed->Sleeeep(); },
             [this] { RunFrames(engine, 10, survival::Sleeping::kSleepSeconds / 9.0); },  // the fade, in real time
             [this] { return bed->timer > 0.0f; }},
        };
    }

    // Time and the vitals' state say the same thing.
    void ExpectPaused(bool paused, const std::string& step) {
        EXPECT_EQ(engine::Time::Scale(), paused ? 0.0f : 1.0f) << step;
        EXPECT_EQ(survival::PlayerData::Instance()->gameState(),
                  paused ? records::GameState::Pause : records::GameState::Play)
            << step;
        EXPECT_EQ(core::GameIsRunning(), !paused) << step;
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    core::GameController* gc = nullptr;
    survival::Sleeping* bed = nullptr;
};

TEST_F(GamePauseTest, EachPausingThingOverEachOtherKeepsTheirOrder) {
    const std::vector<Pausing> things = Things();
    ExpectPaused(false, "at the start");
    for (const Pausing& first : things) {
        for (const Pausing& second : things) {
            if (&first == &second) continue;
            for (const bool secondClosesFirst : {true, false}) {
                const std::string pair = std::string(second.name) + " over " + first.name +
                                         (secondClosesFirst ? ", closed last-first" : ", closed first-first");
                first.open();
                ASSERT_TRUE(first.shown()) << pair;
                ExpectPaused(true, pair + ": first open");

                second.open();
                // A panel never opens over something else that holds play; the screens
                // that come by themselves (intro, tutorial, death, sleep) always show.
                const bool secondShown = second.shown();
                EXPECT_EQ(secondShown, !second.panel) << pair;
                ExpectPaused(true, pair + ": second asked to open");

                if (secondShown && !secondClosesFirst) {
                    first.close();
                    ExpectPaused(true, pair + ": first closed, second still up");
                    second.close();
                } else {
                    if (secondShown) second.close();
                    ExpectPaused(true, pair + ": second closed, first still up");
                    first.close();
                }
                EXPECT_FALSE(first.shown()) << pair;
                EXPECT_FALSE(second.shown()) << pair;
                ExpectPaused(false, pair + ": both closed");
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GamePauseTest, NoPanelOpensWhileTimeIsStoppedElsewhere) {
    for (const Pausing& thing : Things()) {
        if (!thing.panel) continue;
        engine::Time::SetScale(0.0f);  // stopped by something that is not a pause reason
        thing.open();
        EXPECT_FALSE(thing.shown()) << thing.name;
        EXPECT_FALSE(core::GameIsRunning()) << thing.name;
        engine::Time::SetScale(1.0f);
        thing.open();
        EXPECT_TRUE(thing.shown()) << thing.name;
        thing.close();
        ExpectPaused(false, thing.name);
    }
}

}  // namespace
