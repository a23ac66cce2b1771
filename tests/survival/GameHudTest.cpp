// The game scene's status display: the vitals' bars, the flash on a hit and
// the progress texts, as authored; the information grid of the pause panel, the
// tree bar; and the labels that name the controls in use.
#include "engine/core/Engine.h"
#include "core/GameController.h"
#include "core/PlayerProgress.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"
#include "records/StatBar.h"
#include "services/GameServices.h"
#include "world/HealthBarResources.h"
#include "world/TreeController.h"

#include <gtest/gtest.h>

using testing_support::RunFrames;

namespace {

// Loads the game scene for each test, changes the player's state directly or through queued input,
// runs a few frames and then reads the widgets found by name in the scene. The frames matter:
// bars, flash and labels are checked only after the engine has had a chance to pass the change on.
// Each test builds its own engine, so nothing carries over through the scene, and each ends by
// requiring that no error was logged.
TEST(GameHudTest, BarsFlashAndTextsFollowThePlayer) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    const testing_support::QuietLog& log = game.log;

    survival::PlayerData* vitals = survival::PlayerData::Instance();
    ASSERT_NE(vitals, nullptr);
    // The fill is the vital's share of its maximum, so 50 of 100 reads as 0.5.
    auto fill = [](const engine::Ref<records::StatBar>& bar) { return bar->indicatorImage->fillAmount; };
    for (auto* bar : {&vitals->barHealth, &vitals->barEnergy, &vitals->barFulness, &vitals->barOxygen,
                      &vitals->barWater}) {
        ASSERT_TRUE(*bar);
        EXPECT_EQ((*bar)->pmax, 100);
    }
    EXPECT_FLOAT_EQ(fill(vitals->barHealth), 1.0f);
    EXPECT_FALSE(vitals->barHPobj->GetSceneObject().ActiveSelf());  // until something is hit

    engine::SceneObject* flash = engine.Find("DamageFlash");
    ASSERT_NE(flash, nullptr);
    auto* flashImage = flash->GetComponent<engine::ui::Image>();
    EXPECT_EQ(flashImage->color.a, 0.0f);
    // Health goes from 100 to 50, which must both halve the bar and start a flash.
    vitals->ChangeHealth(-50);
    RunFrames(engine, 2);
    EXPECT_FLOAT_EQ(fill(vitals->barHealth), 0.5f);
    // The flash fades with time, so its strength is checked against a lower bound and its hue by
    // comparing channels.
    EXPECT_GT(flashImage->color.a, 0.2f);
    EXPECT_GT(flashImage->color.r, flashImage->color.g);
    // Long enough for the red flash to run out, so the next colour can come only from the gain.
    RunFrames(engine, 60);
    EXPECT_EQ(flashImage->color.a, 0.0f);
    vitals->ChangeHealth(10);
    RunFrames(engine, 2);
    EXPECT_GT(flashImage->color.g, flashImage->color.r);

    EXPECT_EQ(engine.Find("Experience")->GetTransform().Find("Text")->GetSceneObject().GetComponent<engine::ui::Text>()->text,
              "0/75");
    EXPECT_EQ(engine.Find("Level")->GetComponent<engine::ui::Text>()->text, "1");
    EXPECT_EQ(engine.Find("Score")->GetComponent<engine::ui::Text>()->text, "0");
    EXPECT_EQ(log.Errors(), 0);
}

TEST(GameHudTest, ThePausePanelShowsTheVitalsAndScoreAsTheyWereWhenItOpened) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    // Looks the panel up afresh on each call and doesn't check the result, so it may be used only
    // while the panel is open.
    auto shown = [&](const char* name) {
        return engine.Find("PausePanel")->GetTransform().Find("Info")->Find(name)->GetSceneObject().GetComponent<engine::ui::Text>()->text;
    };
    // Two rounds with different values show that the panel is filled at each opening: a panel
    // filled once would still read 12/100 and 120 in the second.
    for (int score : {120, 340}) {
        vitals->healthCurrent = 87.6f;
        vitals->energyCurrent = static_cast<float>(score / 10);
        services::Get<core::PlayerProgress>()->scores = score;
        engine::Input::Get().QueueButtonTap("Pause");  // the II button, Escape
        RunFrames(engine, 2);
        ASSERT_NE(engine.Find("PausePanel"), nullptr) << "the pause panel opened";
        // The fraction is cut, not rounded: 87.6 gives 87, where rounding would give 88.
        EXPECT_EQ(shown("Health"), "87/100");
        EXPECT_EQ(shown("Energy"), std::to_string(score / 10) + "/100");
        EXPECT_EQ(shown("Gold"), std::to_string(score));
        engine::Input::Get().QueueButtonTap("Pause");
        RunFrames(engine, 2);
        EXPECT_EQ(engine.Find("PausePanel"), nullptr);
    }
    EXPECT_EQ(game.log.Errors(), 0);
}

TEST(GameHudTest, AStruckTreeShowsItsStrikesLeftUnderTheCrosshairUntilItFalls) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    world::TreeController* tree = nullptr;
    // With several matches the last one is kept. A maximum of 5 makes the first strike read 4/5.
    for (world::TreeController* t : engine.FindAll<world::TreeController>(false)) {
        if (!t->isWater && t->treeHealthMax == 5) tree = t;
    }
    ASSERT_NE(tree, nullptr);
    world::HealthBarResources* bar = services::Get<world::HealthBarResources>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->bar->ActiveSelf());
    tree->ChangeHealth(-1);
    RunFrames(engine, 1);
    // Checks the parents too, since an active bar under an inactive parent would not be seen.
    EXPECT_TRUE(bar->bar->ActiveInHierarchy());
    EXPECT_EQ(bar->text->text, "4/5");
    EXPECT_FLOAT_EQ(bar->ind->fillAmount, 0.8f);
    EXPECT_FALSE(services::Get<survival::PlayerData>()->barHPobj->GetSceneObject().ActiveSelf())
        << "the animals' target bar is not the trees'";
    // Four more strikes take the remaining 4 to 0. The tree is not touched after this, as it may
    // no longer exist.
    for (int i = 0; i < 4; ++i) tree->ChangeHealth(-1);
    RunFrames(engine, 3);
    EXPECT_FALSE(bar->bar->ActiveSelf()) << "gone with the tree";
    EXPECT_EQ(game.log.Errors(), 0);
}

TEST(GameHudTest, TheButtonsAndTheTutorialNameTheControlsInUse) {
    // Created before the scene loads, so errors during loading count as well.
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Prefs::DeleteKey("tutor");  // the intro seen, the tutorial not yet
    engine::Engine engine;
    engine.LoadSceneNow("game");
    RunFrames(engine, 2);
    auto text = [&](engine::SceneObject& o) { return o.GetComponentInChildren<engine::ui::Text>()->text; };
    auto label = [&](const char* button) { return text(*engine.Find(button)); };
    core::GameController* gc = core::GameController::Instance();
    engine::SceneObject& tutorial = gc->tutor->GetTransform().Find("Body")->GetSceneObject();

    // Touch comes twice to cover the switch in both directions, including back from the keyboard.
    for (const auto device : {engine::InputDevice::Touch, engine::InputDevice::Keyboard, engine::InputDevice::Touch}) {
        const bool keys = device == engine::InputDevice::Keyboard;
        engine::LastInputDevice::Note(device);
        RunFrames(engine, 1);
        EXPECT_EQ(label("JumpButton"), keys ? "Jump\nSpace" : "Jump");
        EXPECT_EQ(label("BtnInventory"), keys ? "Inventory\nI" : "Inventory");
        EXPECT_EQ(label("BtnCraft"), keys ? "Craft\nK" : "Craft");
        // Here the key's name replaces the label, while the other buttons add it on a second line.
        EXPECT_EQ(label("BtnPause"), keys ? "Esc" : "II");
        // A screen opened afterwards shows the controls in use from its first frame.
        gc->OpenTutor();
        // No frame runs between opening and reading, so the text must already be right when the
        // opening call returns.
        EXPECT_NE(text(tutorial).find(keys ? "W A S D" : "joystick"), std::string::npos) << text(tutorial);
        gc->CloseTutor();
        // Puts the saved state back as it was before loading, so each pass opens the tutorial from
        // the same start.
        engine::Prefs::DeleteKey("tutor");
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
