#pragma once
// The screens that are one of the game controller's panels (the inventory, the
// box screen): shown over a paused game, the back key closing them.

#include "core/GameController.h"

#include <functional>

namespace inventory_ui {

using ControllerPanel = engine::Ref<engine::SceneObject> core::GameController::*;

bool IsPanelShown(ControllerPanel panel);
// False, with nothing changed, when the scene has no such panel, it shows already or play is held.
bool OpenPanel(ControllerPanel panel, std::function<void()> close);
void ClosePanel(ControllerPanel panel);

}  // namespace inventory_ui
