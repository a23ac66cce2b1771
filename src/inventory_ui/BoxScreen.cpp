/*
 * Forwards opening, closing and the shown test to the shared panel helpers, naming the
 * controller's boxpanel; Open also hands over a callback into Close, so that callback and the
 * bound method run the same code.
 */
#include "inventory_ui/BoxScreen.h"

#include "engine/core/ClassRegistry.h"
#include "inventory_ui/ControllerPanel.h"
#include "services/GameServices.h"

namespace inventory_ui {

ENGINE_COMPONENT(BoxScreen, "BoxScreen") {
    c.Method("Close", &BoxScreen::Close);
}

BoxScreen* BoxScreen::Instance() { return services::Get<BoxScreen>(); }

bool BoxScreen::IsShown() const { return IsPanelShown(&core::GameController::boxpanel); }

bool BoxScreen::Open() { return OpenPanel(&core::GameController::boxpanel, [this] { Close(); }); }

void BoxScreen::Close() { ClosePanel(&core::GameController::boxpanel); }

}  // namespace inventory_ui
