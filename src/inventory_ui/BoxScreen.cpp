/*
 * Opens and closes the game controller's box panel through the shared pausing-panel calls. It
 * stores no open flag: the panel's own active state is the answer.
 */
#include "inventory_ui/BoxScreen.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "records/SingleInstance.h"

namespace inventory_ui {

ENGINE_COMPONENT(BoxScreen, "BoxScreen") {
    c.Method("Close", &BoxScreen::Close);
}

BoxScreen* BoxScreen::Instance() {
    static engine::Ref<BoxScreen> cached;
    return records::FindInstance(cached);
}

bool BoxScreen::IsShown() const {
    const core::GameController* gc = core::GameController::Instance();
    return gc->boxpanel && gc->boxpanel->ActiveSelf();
}

// The playing panel hides and shows with the pause (the game controller follows it).
bool BoxScreen::Open() {
    core::GameController* gc = core::GameController::Instance();
    // An open panel is refused here, so one showing is paired with one pause.
    if (!gc->boxpanel || IsShown()) return false;
    // Close is handed over as the callback so that the panel can be closed from outside this
    // class.
    return core::OpenPausingPanel(*gc->boxpanel, core::PauseReason::Panel, [this] { Close(); });
}

void BoxScreen::Close() {
    core::GameController* gc = core::GameController::Instance();
    // IsShown also proves that boxpanel is set before it is dereferenced below.
    if (!IsShown()) return;
    core::ClosePausingPanel(*gc->boxpanel);
}

}  // namespace inventory_ui
