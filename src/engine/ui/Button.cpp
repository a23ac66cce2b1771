/*
 * Turns a pointer click into a call of Press(), which invokes onClick only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/log/Log.h"

namespace engine::ui {

ENGINE_COMPONENT(Button, "Button") {
    Control::DescribeFields(c);
    c.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEvent& e) {
    // A refused press leaves the event unmarked.
    if (Press()) e.Use();
}

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        Log::WarningAt(this, "Button {0} cannot be used now", DebugName());
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace engine::ui
