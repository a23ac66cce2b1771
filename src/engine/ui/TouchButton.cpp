/*
 * Turns a touch into a held Input button. OnReleased sends false only if held_ shows that
 * OnPointerDown sent true.
 */
#include "engine/ui/TouchButton.h"

#include "engine/input/Input.h"

namespace engine::ui {

ENGINE_COMPONENT(TouchButton, "TouchButton") {
    Control::DescribeFields(c);
    c.Field("buttonName", &TouchButton::buttonName);
}

void TouchButton::OnPointerDown(PointerEvent& e) {
    Control::OnPointerDown(e);
    // Another finger's press, a repeat press or an empty name changes nothing.
    if (PressedBy() != e.pointerId || held_ || buttonName.empty()) return;
    held_ = true;
    Input::Get().SetButton(buttonName, true);
}

void TouchButton::OnReleased() {
    if (!held_) return;
    held_ = false;
    Input::Get().SetButton(buttonName, false);
}

}  // namespace engine::ui
