#include "core/PauseMenu.h"

#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"

namespace core {

ENGINE_COMPONENT(PauseMenu, "PauseMenu") {
    c.Field("panel", &PauseMenu::panel);
    c.Method("Toggle", &PauseMenu::Toggle);
}

void PauseMenu::OnFrame() {
    if (engine::Input::ButtonDown("Pause")) Toggle();
}

void PauseMenu::Toggle() {
    if (!panel) return;
    if (IsShown()) {
        ClosePausingPanel(*panel, PauseReason::Menu);
    } else {
        OpenPausingPanel(*panel, PauseReason::Menu);
    }
}

}  // namespace core
