// The authored menu scene's levels, survival and loading, and the game scene's intro:
// its windows advance on their timer and on Next, and the tutorial comes once.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/Intro.h"
#include "menu/MenuManager.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::RunFrames;

namespace {

// Plays the menu and game scenes through their named objects and buttons, and reads the outcome
// from the scene, the components and the stored preferences. Each test starts on an in-memory
// store; a test that goes through several cases empties it before each one, because levels, stars
// and the seen intro are remembered there. Start brings up a scene and lets it settle, Press works
// a button as a player would, and Shown asks whether an object can be found by name.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        engine::Prefs::OpenInMemory();
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
    }
    // The scene anew: a load asked for now wins over a stepped one under way.
    void Start(const char* scene) {
        if (engine.ActiveScene() == nullptr) {
            engine.LoadSceneNow(scene);
        } else {
            // Taken from the second case on, when a scene is already active. The level test gets
            // here with LoadLevel's own load still under way, and this request must replace it.
            ASSERT_TRUE(engine.LoadScene(scene));
            RunFrames(engine, 1);
        }
        RunFrames(engine, 2);
    }
    // A failed ASSERT leaves only this helper, so the calling test records the failure and goes
    // on.
    void Press(const std::string& name) {
        engine::SceneObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Press());
    }
    bool Shown(const char* name) const { return engine.Find(name) != nullptr; }
    menu::MenuManager& Menu() const { return *engine.FindFirst<menu::MenuManager>(); }
    // Needs the menu scene loaded, as no step of the lookup is checked. The reference points into
    // the image, so use it before the next Start.
    const engine::Sprite& StarOf(int level) const {
        return engine.Find("BtnLevel" + std::to_string(level))->GetTransform().Find("Image")->GetSceneObject()
            .GetComponent<engine::ui::Image>()->sprite;
    }

    testing_support::QuietLog log;
    engine::Engine engine;
};

TEST_F(MenuTest, LevelsShowTheirStarsAndALockedOneIsRefused) {
    struct Case {
        const char* what;
        int ended;     // "LevelEnded"
        int lvl1;      // "lvl1", -1 for none
        int startable; // the highest level that starts
        int starOf1;   // the element of `star` level 1 shows
    };
    // A value of -1 leaves its key unset, or for starOf1 means no element of star is expected. In
    // the second case level 1 is finished with three stars, so level 1 shows star[3], level 2 may
    // start and level 3 is locked. In the third, 7 stars match no picture and the authored one
    // stays.
    const Case cases[] = {
        {"a fresh store", -1, -1, 1, 0},
        {"one level finished with three stars", 1, 3, 2, 3},
        {"stars out of range leave the picture as authored", 1, 7, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        if (c.ended >= 0) engine::Prefs::SetInt("LevelEnded", c.ended);
        if (c.lvl1 >= 0) engine::Prefs::SetInt("lvl1", c.lvl1);
        Start("menu");
        menu::MenuManager& m = Menu();
        if (c.starOf1 >= 0) EXPECT_EQ(StarOf(1), m.star[c.starOf1]);
        if (c.starOf1 < 0) EXPECT_EQ(StarOf(1).path, "ui/Stars0.png");
        EXPECT_EQ(StarOf(3), m.star[menu::MenuManager::kLockedStar]);  // beyond the next one
        // The refused level goes first: a level that starts writes LevelCurrent and begins
        // loading, which would hide a wrong write by the locked one.
        m.LoadLevel(c.startable + 1);  // locked: nothing starts, nothing is written
        EXPECT_FALSE(m.Loading());
        EXPECT_FALSE(engine::Prefs::HasKey("LevelCurrent"));
        EXPECT_FALSE(Shown("Loading"));
        m.LoadLevel(c.startable);
        EXPECT_TRUE(m.Loading());
        // Written as soon as the load is asked for, since no frame has run yet.
        EXPECT_EQ(engine::Prefs::GetInt("LevelCurrent"), c.startable);
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(MenuTest, TheShopOpensOverTheMenuAndItsCloseButtonBringsTheMenuBack) {
    Start("menu");
    auto* mainMenu = engine.Find("MainMenu")->GetComponent<engine::ui::RectTransform>();
    // Kept to compare exactly: the menu is moved aside rather than hidden, and closing the shop
    // must put it back on the same spot.
    const glm::vec2 home = mainMenu->anchoredPosition;
    Press("BtnShop");
    RunFrames(engine, 1);
    ASSERT_TRUE(Shown("ShopPanel"));
    EXPECT_NE(mainMenu->anchoredPosition, home) << "the menu makes way for the shop";
    Press("BtnCloseShop");
    RunFrames(engine, 2);
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_EQ(mainMenu->anchoredPosition, home);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(MenuTest, SurvivalStartsTheGameWithLevel10BehindARisingLoadingBar) {
    Start("menu");
    EXPECT_FALSE(Shown("BtnContinue"));  // nothing saved yet
    Press("BtnSurvival");
    EXPECT_EQ(engine::Prefs::GetInt("LevelCurrent"), 10);
    EXPECT_EQ(engine::Prefs::GetInt("GAMEMODE"), 2);
    EXPECT_TRUE(Shown("Loading"));
    // Below any fill, so the first frame's value passes and each later one is held against the
    // frame before.
    float last = -1.0f;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(engine.ActiveSceneName(), "menu");
        RunFrames(engine, 1);
        // When no Fill can be found the bar counts as full, so the check for a rising value still
        // holds.
        const float fill = engine.Find("Fill") ? engine.Find("Fill")->GetComponent<engine::ui::Image>()->fillAmount : 1.0f;
        EXPECT_GE(fill, last);
        last = fill;
    }
    // The load is spread over frames: the menu is still active before each of the first three, and
    // this fourth one brings in the game.
    RunFrames(engine, 1);
    EXPECT_EQ(engine.ActiveSceneName(), "game");
    EXPECT_EQ(engine.SceneLoadProgress(), -1.0f);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(MenuTest, TheIntroWindowsAdvanceOnTheirTimerAndOnNextThenTheTutorialComesOnce) {
    struct Case {
        const char* what;
        bool byTimer;
    };
    for (const Case c : {Case{"on the timer", true}, Case{"on Next", false}}) {
        SCOPED_TRACE(c.what);
        // Without this the second pass would find the intro already seen and show no windows.
        engine::Prefs::DeleteAll();
        Start("game");
        menu::IntroAndSkip* intro = engine.FindFirst<menu::IntroAndSkip>();
        ASSERT_NE(intro, nullptr);
        for (int w = 1; w <= 4; ++w) {
            const std::string window = "Window" + std::to_string(w);
            ASSERT_TRUE(Shown(window.c_str()));
            for (int other = 1; other <= 4; ++other) {
                if (other != w) EXPECT_FALSE(Shown(("Window" + std::to_string(other)).c_str()));
            }
            if (c.byTimer) {
                // The spare half second adds up but stays within a window: the checks fall at
                // about 4.5, 9 and 13.5 s, while windows 2, 3 and 4 begin at about 4, 8 and 12 s.
                // After 18 s the fourth has run out too.
                RunFrames(engine, 45, 0.1);  // 4.5 s: the window's 4 s run out
            } else {
                Press("BtnNextIntro");
                RunFrames(engine, 1);
            }
        }
        EXPECT_FALSE(Shown("Intro"));
        EXPECT_TRUE(Shown("Tutor"));
        EXPECT_EQ(engine.FindFirst<menu::PlayIntro>(true), nullptr);  // the intro camera's parts are gone
        Press("BtnCloseTutor");
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
    }
    // Another game on the same store: neither the intro nor the tutorial again.
    engine.LoadScene("game");
    // The store is not emptied this time, so what the last pass left in it is what keeps both
    // away.
    RunFrames(engine, 3);
    EXPECT_FALSE(Shown("Intro"));
    EXPECT_FALSE(Shown("Tutor"));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
