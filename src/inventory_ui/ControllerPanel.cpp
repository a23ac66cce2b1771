/*
 * Resolves a pointer to member into one of the game controller's panel objects, afresh on each
 * call, and builds the shown test, opening and closing on that lookup.
 */
#include "inventory_ui/ControllerPanel.h"

#include "core/GamePause.h"
#include "services/GameServices.h"

#include <utility>

namespace inventory_ui {
namespace {
engine::SceneObject* Of(ControllerPanel panel) {
    const core::GameController* gc = services::Get<core::GameController>();
    return gc != nullptr ? (gc->*panel).Get() : nullptr;
}
}  // namespace

bool IsPanelShown(ControllerPanel panel) {
    const engine::SceneObject* o = Of(panel);
    return o != nullptr && o->ActiveSelf();
}

// The playing panel hides and shows with the pause (the game controller follows it).
bool OpenPanel(ControllerPanel panel, std::function<void()> close) {
    engine::SceneObject* o = Of(panel);
    if (o == nullptr || o->ActiveSelf()) return false;
    return core::OpenPausingPanel(*o, core::PauseReason::Panel, std::move(close));
}

void ClosePanel(ControllerPanel panel) {
    // The shown test also proves that Of returns an object, so the dereference holds, and closing
    // a hidden or absent panel does nothing.
    if (IsPanelShown(panel)) core::ClosePausingPanel(*Of(panel));
}

}  // namespace inventory_ui
