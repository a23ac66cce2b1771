// One owner of pausing, in the authored game scene: every pausing thing is
// opened over every other one and closed again, in both orders, and the time
// scale, the game state, the HUD and the held pointer are checked after each
// step; the back key is pressed over each of them.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PauseMenu.h"
#include "core/PlayerController.h"
#include "core/SavedGame.h"
#include "crafting/CraftArea.h"
#include "crafting/RecipesScreen.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "inventory_ui/InventoryScreen.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"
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
    int screen = 0;  // things that open the same screen share a number
};

class GamePauseTest : public ::testing::Test {
protected:
    GamePauseTest() {
        testing_support::FreshSavePastTheTutorial();  // play runs from the start
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
        RunFrames(engine, 3);
        gc = core::GameController::Instance();
        area = engine.CreateObject("Workbench")->AddComponent<crafting::CraftArea>();
        area->recList = records::RecipeList::Weapons;
        body = services::Get<services::PlayerBody>()->GetComponent<engine::Collider>();
    }

    std::vector<Pausing> Things() {
        auto* menu = engine.FindFirst<core::PauseMenu>(true);
        auto* backpack = services::Get<inventory_ui::InventoryScreen>();
        auto* recipes = services::Get<crafting::RecipesScreen>();
        auto* outcome = gc->playerController.Get();
        return {
            {"pause menu", true, [=] { menu->Toggle(); }, [=] { menu->Toggle(); }, [=] { return menu->IsShown(); }},
            {"backpack", true, [=] { backpack->Open(); }, [=] { backpack->Close(); },
             [=] { return backpack->IsShown(); }},
            {"recipes window", true, [=] { recipes->Open(); }, [=] { recipes->Close(); },
             [=] { return recipes->IsShown(); }, 1},
            {"crafting area", true, [this] { area->OnTriggerEnter(*body); },
             [=, this] {
                 area->OnTriggerLeave(*body);
                 recipes->Close();
             },
             [=] { return recipes->IsShown(); }, 1},
            {"intro", false, [this] { gc->SwitchIntro(true); }, [this] { gc->SwitchIntro(false); },
             [this] { return gc->intro->ActiveSelf(); }},
            {"tutorial", false,
             [this] {
                 engine::Prefs::DeleteKey("tutor");  // shown once per save: this is a new one
                 gc->OpenTutor();
             },
             [this] { gc->CloseTutor(); }, [this] { return gc->tutor->ActiveSelf(); }},
            {"lose screen", false, [=] { outcome->Lose(); }, [] { services::Get<core::SavedGame>()->NewLife(); },
             [this] { return gc->ScreenLose->ActiveSelf(); }},
        };
    }

    // Time, the vitals' state and the held pointer say the same thing; the HUD is
    // covered by every panel and screen.
    void ExpectPaused(bool paused, const std::string& step) {
        EXPECT_EQ(engine::Time::Scale(), paused ? 0.0f : 1.0f) << step;
        EXPECT_EQ(survival::PlayerData::Instance()->gameState(),
                  paused ? records::GameState::Pause : records::GameState::Play)
            << step;
        EXPECT_EQ(core::GameIsRunning(), !paused) << step;
        EXPECT_EQ(engine::PointerLock::Wanted(), !paused) << step << ": the pointer is held only in play";
        bool covered = false;
        for (const Pausing& thing : Things()) covered = covered || thing.shown();
        EXPECT_EQ(gc->plaingpanel->ActiveSelf(), !covered) << step << ": the HUD";
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    core::GameController* gc = nullptr;
    crafting::CraftArea* area = nullptr;
    engine::Collider* body = nullptr;
};

TEST_F(GamePauseTest, EachPausingThingOverEachOtherKeepsTheirOrder) {
    const std::vector<Pausing> things = Things();
    ExpectPaused(false, "at the start");
    for (const Pausing& first : things) {
        for (const Pausing& second : things) {
            if (&first == &second || (first.screen != 0 && first.screen == second.screen)) continue;
            for (const bool secondClosesFirst : {true, false}) {
                const std::string pair = std::string(second.name) + " over " + first.name +
                                         (secondClosesFirst ? ", closed last-first" : ", closed first-first");
                first.open();
                ASSERT_TRUE(first.shown()) << pair;
                ExpectPaused(true, pair + ": first open");

                second.open();
                // A panel never opens over something else that holds play; the screens
                // that come by themselves (intro, tutorial, death) always show.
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

TEST_F(GamePauseTest, TheBackKeyClosesTheTopPanelFirstAndPausesOnlyWhenNoneIsOpen) {
    struct Case {
        const char* up;     // what is shown when the key is pressed (none: play runs)
        const char* after;  // what is shown after it (none: play runs again)
        bool journalShown;  // the journal is not drawn over the intro, the tutorial or an outcome
    };
    const Case cases[] = {
        {nullptr, "pause menu", true},
        {"pause menu", nullptr, true},
        {"backpack", nullptr, true},
        {"recipes window", nullptr, true},
        {"crafting area", nullptr, true},
        {"intro", "tutorial", false},  // as its skip button: the tutorial of a new save comes
        {"tutorial", nullptr, true},
        {"lose screen", "lose screen", false},  // a choice must be made there
    };
    const std::vector<Pausing> things = Things();
    auto named = [&](const char* name) -> const Pausing* {
        for (const Pausing& t : things) {
            if (name != nullptr && std::string(t.name) == name) return &t;
        }
        return nullptr;
    };
    auto* journal = engine.Find("Journal")->GetComponent<engine::ui::CanvasGroup>();
    for (const bool phoneKey : {false, true}) {
        for (const Case& c : cases) {
            const std::string step = std::string(phoneKey ? "back key" : "Escape") + " over " + (c.up ? c.up : "play");
            engine::Prefs::DeleteKey("tutor");  // the intro leads to a tutorial
            if (const Pausing* up = named(c.up)) up->open();
            if (phoneKey) {
                engine::Input::Get().QueueKeyTap(core::PauseMenu::kBackKey);
            } else {
                engine::Input::Get().QueueButtonTap("Pause");  // Escape on the desktop
            }
            RunFrames(engine, 1);
            for (const Pausing& t : things) {
                const bool expected = c.after != nullptr && (std::string(t.name) == c.after ||
                                                             (t.screen != 0 && named(c.after)->screen == t.screen));
                EXPECT_EQ(t.shown(), expected) << step << ": " << t.name;
            }
            ExpectPaused(c.after != nullptr, step);
            EXPECT_EQ(journal->alpha, c.journalShown ? 1.0f : 0.0f) << step;
            if (const Pausing* after = named(c.after)) after->close();
            ExpectPaused(false, step + ", closed");
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
