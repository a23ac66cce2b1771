/*
 * Turns the back key and the pause button into one action per press. Back tries its steps from the
 * topmost panel down to the pause panel and stops at the first that applies, so their order
 * decides what a press does. Toggle leaves showing and pausing to the shared panel functions.
 */
#include "services/GameServices.h"
#include "core/PauseMenu.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"

namespace core {

ENGINE_COMPONENT(PauseMenu, "PauseMenu") {
    c.Field("panel", &PauseMenu::panel);
    c.Field("onShown", &PauseMenu::onShown);
    c.Method("Toggle", &PauseMenu::Toggle);
    c.Method("Back", &PauseMenu::Back);
}

void PauseMenu::OnFrame() {
    if (engine::Input::ButtonDown("Pause") || engine::Input::KeyDown(kBackKey)) Back();
}

void PauseMenu::Back() {
    if (GamePause* pause = services::Get<GamePause>(); pause != nullptr && pause->CloseTopPanel()) return;
    GameController* gc = GameController::Instance();
    if (gc == nullptr) return;
    if (gc->intro && gc->intro->ActiveSelf()) {
        gc->LeaveIntro();
        return;
    }
    if (gc->tutor && gc->tutor->ActiveSelf()) {
        gc->CloseTutor();
        return;
    }
    if (GameIsRunning()) Toggle();
}

void PauseMenu::Toggle() {
    if (!panel) return;
    if (IsShown()) {
        ClosePausingPanel(*panel, PauseReason::Menu);
    } else {
        OpenPausingPanel(*panel, PauseReason::Menu);
        // Asked again because opening may be refused; listeners run only when the panel really
        // came up.
        if (IsShown()) onShown.Invoke();
    }
}

}  // namespace core
