// The pause key and its panel.
#include "core/GamePause.h"
#include "core/GameController.h"
#include "core/PauseMenu.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "survival/PlayerData.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

// Drives the pause menu in a small rigged engine, both by the queued Pause key and by a direct
// call to Toggle. Panel, time scale and game state have to change together. A hold placed through
// GamePause for another reason then has to win over the key, leaving the panel hidden and time
// stopped.
TEST(PauseMenu, PausesARunningGameAndLeavesOtherPausesAlone) {
    testing_support::QuietLog log;
    engine::Engine e;
    testing_support::GameRig rig(e);
    rig.Add<core::GameController>();
    rig.Add<core::GamePause>();
    rig.Add<survival::PlayerData>();
    rig.Start();
    engine::SceneObject* panel = e.CreateObject("PausePanel");
    panel->SetActive(false);
    auto* menu = e.CreateObject("Pause")->AddComponent<core::PauseMenu>();
    menu->panel = panel;
    // The components get their first frames before the tap is queued, and time must be running, or
    // the zero expected later would prove nothing.
    testing_support::RunFrames(e, 3);
    ASSERT_EQ(engine::Time::Scale(), 1.0f);

    engine::Input::Get().QueueButtonTap("Pause");
    e.Frame(1.0 / 60.0);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_EQ(survival::PlayerData::Instance()->gameState(), records::GameState::Pause);
    menu->Toggle();  // the panel's resume button
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    // Paused by something else (a tutorial, a lose screen): the key does nothing.
    services::Get<core::GamePause>()->Hold(core::PauseReason::Outcome);
    engine::Input::Get().QueueButtonTap("Pause");
    testing_support::RunFrames(e, 2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
