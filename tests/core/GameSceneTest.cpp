// The authored game scene: a first game opens on the intro, and the player can
// leave it for the tutorial and then play.
#include "core/GameController.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using testing_support::RunFrames;

namespace {

// Walks the authored game scene through its opening, from intro to tutorial to play, by pressing
// its buttons. The store in memory has no intro flag set, which makes the first load a first game.
// The same store stays open over the second load, so what the first game recorded there decides
// that neither screen returns. The time scale shows whether play is held: 0 behind a screen, 1 in
// play.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        engine::Prefs::OpenInMemory();
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
    }
    void Press(const char* name) {
        engine::SceneObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Press());
    }
    bool Shown(const char* name) const { return engine.Find(name) != nullptr; }
    // The joystick counts as on only when both its canvas and its image are enabled. Its alpha is
    // read separately because the two can differ: during the tutorial the image is already opaque
    // while the joystick is still off.
    bool JoystickOn() const {
        auto* gc = core::GameController::Instance();
        return gc->joy->GetComponent<engine::ui::Canvas>()->Enabled() && gc->joystickImage->Enabled();
    }
    float JoystickAlpha() const { return core::GameController::Instance()->joystickImage->color.a; }

    testing_support::QuietLog log;
    engine::Engine engine;
};

TEST_F(GameSceneTest, FirstGameGoesFromIntroThroughTutorialIntoPlay) {
    engine::LastInputDevice::Note(engine::InputDevice::Touch);  // a phone
    RunFrames(engine, 3);
    EXPECT_TRUE(Shown("Intro"));
    EXPECT_FALSE(Shown("GameGUI"));
    EXPECT_FALSE(Shown("Tutor"));
    EXPECT_EQ(engine::Time::Scale(), 0.0f);  // the intro holds play: nothing drains behind it
    EXPECT_FALSE(JoystickOn());
    EXPECT_FLOAT_EQ(JoystickAlpha(), 0.0f);

    Press("BtnSkipIntro");
    EXPECT_FALSE(Shown("Intro"));
    EXPECT_TRUE(Shown("GameGUI"));
    EXPECT_TRUE(Shown("Tutor"));
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_FALSE(JoystickOn());
    EXPECT_FLOAT_EQ(JoystickAlpha(), 1.0f);
    RunFrames(engine, 3);

    Press("BtnCloseTutor");
    EXPECT_FALSE(Shown("Tutor"));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(JoystickOn());
    RunFrames(engine, 3);
    EXPECT_EQ(log.Errors(), 0);

    // A key or the mouse hides the joystick and the touch buttons, which still answer
    // their keys and a press by name; a touch brings them back.
    const char* touchButtons[] = {"BtnFire", "JumpButton", "BtnInventory", "BtnCraft", "BtnPause"};
    auto touchControlsShown = [&] {
        int shown = 0;
        for (const char* name : touchButtons) shown += engine.Find(name)->GetComponent<engine::ui::Canvas>()->Enabled();
        return shown;
    };
    EXPECT_EQ(touchControlsShown(), 5);
    engine::LastInputDevice::Note(engine::InputDevice::Keyboard);
    RunFrames(engine, 1);
    EXPECT_FALSE(JoystickOn());
    EXPECT_EQ(touchControlsShown(), 0);
    for (const char* name : touchButtons) EXPECT_TRUE(engine.Find(name)->ActiveInHierarchy()) << name;
    engine::LastInputDevice::Note(engine::InputDevice::Touch);
    RunFrames(engine, 1);
    EXPECT_TRUE(JoystickOn());
    EXPECT_EQ(touchControlsShown(), 5);

    // The next game of this save shows neither.
    ASSERT_TRUE(engine.LoadScene("game"));
    RunFrames(engine, 3);
    EXPECT_FALSE(Shown("Intro"));
    EXPECT_FALSE(Shown("Tutor"));
    EXPECT_TRUE(Shown("GameGUI"));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
