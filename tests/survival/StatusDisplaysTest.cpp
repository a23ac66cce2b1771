// The bars and texts of the player's state.
#include "core/PlayerProgress.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/InfoGrid.h"
#include "records/StatBar.h"
#include "survival/StatusTexts.h"

#include <gtest/gtest.h>

using records::StatBar;
using testing_support::RunFrames;

namespace {

// Drives the status bars and texts through a real engine and reads back what the player would see:
// fill amounts, strings and whether the object is active. Tests of a single bar build it with
// MakeBar, which also sets the indicator pointer they check. The text tests change the progress
// record, run a frame and expect the displays to have followed.
class StatusDisplaysTest : public ::testing::Test {
protected:
    // A bar with its indicator image, woken as a loaded scene wakes it.
    StatBar* MakeBar(int max) {
        engine::SceneObject* o = engine.CreateObject("Bar");
        // Kept inactive while it is put together, so the indicator, colour and maximum are already
        // in place when the bar wakes.
        o->SetActive(false);
        engine::SceneObject* fill = engine.CreateObject("Fill");
        fill->GetTransform().SetParent(&o->GetTransform(), false);
        indicator = fill->AddComponent<engine::ui::Image>();
        auto* bar = o->AddComponent<StatBar>();
        bar->BarIndicator.Reset(fill);
        bar->barColor = {1, 0, 0, 1};
        bar->SetMax(max);
        o->SetActive(true);
        return bar;
    }
    engine::Engine engine;
    engine::ui::Image* indicator = nullptr;
};

TEST_F(StatusDisplaysTest, BarsKeepTheirValueWithinTheMaximum) {
    StatBar* bar = MakeBar(100);
    EXPECT_EQ(indicator->color, glm::vec4(1, 0, 0, 1));
    for (int refused : {0, -5}) {
        bar->SetMax(refused);
        EXPECT_EQ(bar->pmax, 100);
    }
    // Values past either end are clamped before the fill is worked out: 150 is stored as 100 and
    // fills 1, -3 is stored as 0, and 40 of 100 fills 0.4.
    struct Case {
        int set, stored;
        float fill;
    } cases[] = {{150, 100, 1.0f}, {-3, 0, 0.0f}, {40, 40, 0.4f}};
    for (const Case& c : cases) {
        bar->SetCurrent(c.set);
        EXPECT_EQ(bar->pcur, c.stored);
        EXPECT_FLOAT_EQ(indicator->fillAmount, c.fill);
    }
    // The last case left pcur at 40, so a maximum of 80 gives 40 / 80 = 0.5. Reordering the cases
    // changes this result.
    bar->pmax = 80;  // a direct write shows on the next frame
    engine.Frame(0.02);
    EXPECT_FLOAT_EQ(indicator->fillAmount, 0.5f);
}

TEST_F(StatusDisplaysTest, ABarWithoutAMaximumShowsEmpty) {
    StatBar* bar = MakeBar(0);
    bar->SetCurrent(10);
    EXPECT_EQ(bar->pcur, 0);
    // An exact comparison, so a NaN from dividing by a zero maximum would fail here too.
    EXPECT_EQ(indicator->fillAmount, 0.0f);
}

TEST_F(StatusDisplaysTest, AnActivatedBarHidesItselfAfterItsTime) {
    StatBar* bar = MakeBar(100);
    bar->obj = true;
    bar->Activebar(4);
    RunFrames(engine, 195, 0.02);  // 3.9 s
    EXPECT_TRUE(bar->GetSceneObject().ActiveSelf());
    bar->Activebar(4);  // restarts the four seconds
    // Now 7.8 s after the first call but only 3.9 s after the second, so a bar still on its first
    // timer would be hidden by now. The ten frames that follow bring the second to 4.1 s.
    RunFrames(engine, 195, 0.02);
    EXPECT_TRUE(bar->GetSceneObject().ActiveSelf());
    RunFrames(engine, 10, 0.02);
    EXPECT_FALSE(bar->GetSceneObject().ActiveSelf());
}

TEST_F(StatusDisplaysTest, ExperienceLevelAndScoreFollowTheProgress) {
    testing_support::GameRig rig(engine);
    core::PlayerProgress* progress = rig.Add<core::PlayerProgress>();
    rig.Start();
    engine::SceneObject* o = engine.CreateObject("XP");
    auto* xpText = o->AddComponent<engine::ui::Text>();
    auto* xpBar = engine.CreateObject("XPBar")->AddComponent<engine::ui::Image>();
    o->AddComponent<survival::TextXP>()->ind.Reset(xpBar);
    engine::SceneObject* level = engine.CreateObject("Level");
    auto* levelText = level->AddComponent<engine::ui::Text>();
    level->AddComponent<survival::TextLevel>();
    engine::SceneObject* score = engine.CreateObject("Score");
    auto* scoreText = score->AddComponent<engine::ui::Text>();
    score->AddComponent<survival::ScoresText>();
    // A frame passes with the starting values, so the displays have to pick up a later change.
    engine.Frame(0.02);

    progress->playerXP = 160;
    progress->playerLVL = 3;
    progress->playerXPtogetLVL = 375;
    progress->playerXPtogetLVLprev = 150;
    progress->scores = 1234;
    engine.Frame(0.02);
    // The bar fills over the current level only, (160 - 150) / (375 - 150), while the text shows
    // the full 160/375.
    EXPECT_NEAR(xpBar->fillAmount, 10.0f / 225.0f, 1e-6f);
    EXPECT_EQ(xpText->text, "160/375");
    EXPECT_EQ(levelText->text, "3");
    EXPECT_EQ(scoreText->text, "1234");

    // Both thresholds are equal, so the level's span is zero and the result must still be 0.
    EXPECT_EQ(survival::TextXP::Fraction(0, 0, 0), 0.0f);  // before any level is known
}

TEST_F(StatusDisplaysTest, InfoGridWritesValueOverShortestMaximum) {
    // The current value loses its fraction without rounding up, 87.9 giving 87, while the maximum
    // keeps one only if it has it: 100 but 100.5.
    struct Case {
        float current, max;
        const char* text;
    } cases[] = {{87.9f, 100.0f, "87/100"}, {87.0f, 100.5f, "87/100.5"}, {0.0f, 100.0f, "0/100"}};
    for (const Case& c : cases) EXPECT_EQ(survival::InfoGrid::FormatStat("Health", c.current, c.max), c.text);
}

}  // namespace
