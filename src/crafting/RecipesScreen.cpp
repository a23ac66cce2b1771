/*
 * Opens and closes one panel from the "Craft" input or the registered methods, and takes the
 * panel's own active state as the record of being open.
 */
#include "crafting/RecipesScreen.h"

#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"

namespace crafting {

ENGINE_COMPONENT(RecipesScreen, "RecipesScreen") {
    c.Field("panel", &RecipesScreen::panel);
    c.Method("Toggle", &RecipesScreen::Toggle);
    c.Method("Open", &RecipesScreen::Open);
    c.Method("Close", &RecipesScreen::Close);
}

void RecipesScreen::OnFrame() {
    if (engine::Input::ButtonDown("Craft")) Toggle();
}

bool RecipesScreen::IsShown() const { return panel && panel->ActiveSelf(); }

void RecipesScreen::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Open();
    }
}

void RecipesScreen::Open() {
    // An already shown panel stops here, so one opening asks for one pause.
    if (!panel || IsShown()) return;
    // Passing Close keeps every way of closing on the same guarded path.
    core::OpenPausingPanel(*panel, core::PauseReason::Panel, [this] { Close(); });
}

void RecipesScreen::Close() {
    if (!IsShown()) return;
    core::ClosePausingPanel(*panel);
}

}  // namespace crafting
